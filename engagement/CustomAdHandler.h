#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/DeckTheme.h"
#include "platform/engine/Vector3.h"
#include "platform/scene/SceneBinding.h"

namespace veredicto {

class CanvasGroup;
class Image;
class Text;
class Transform;
class VideoPlayer;

// A sponsor's own video, played in place of a network advert during sponsor campaigns: the clip
// with the sponsor's logo, name, description and link, a countdown of the clip's seconds and a
// mute button. The close button opens when the countdown ends; following the link closes at once.
// Closing always grants: the requester hears true.
class CustomAdHandler : public SceneComponent {
  public:
    static inline CustomAdHandler* Instance = nullptr;
    // The sprite name the playing clip is drawn under.
    static constexpr const char* kRenderTextureName = "CustomAdVideoRenderTexture";

    // The clips, streaming assets made by scripts/make-clips (resources/StreamingAssets/Clips).
    std::string DeckMusicaVideoClip = "Clips/DeckMusicaVideoClip.webm";
    std::string DeckGalvornVideoClip = "Clips/DeckGalvornVideoClip.webm";
    std::string DeckGraspoVideoClip01 = "Clips/DeckGraspoVideoClip01.webm";
    std::string DeckGraspoVideoClip02 = "Clips/DeckGraspoVideoClip02.webm";
    std::string DeckGraspoVideoClip03 = "Clips/DeckGraspoVideoClip03.webm";
    std::string DeckVimmetClip = "Clips/DeckVimmetClip.webm";
    std::string DeckTrevoClip = "Clips/DeckTrevoClip.webm";
    std::string DeckOmbriClipEN = "Clips/DeckOmbriClipEN.webm";
    std::string DeckOmbriClipES = "Clips/DeckOmbriClipES.webm";
    std::string DeckPelkoClip = "Clips/DeckPelkoClip.webm";
    std::string DeckCDMXClip01 = "Clips/DeckCDMXClip01.webm";
    std::string DeckCDMXClip02 = "Clips/DeckCDMXClip02.webm";
    std::string DeckCDMXClip03 = "Clips/DeckCDMXClip03.webm";
    std::string DeckOlveniaClip01 = "Clips/DeckOlveniaClip01.webm";
    std::string DeckOlveniaClip02 = "Clips/DeckOlveniaClip02.webm";
    std::string DeckZefraClip = "Clips/DeckZefraClip.webm";
    std::string DeckBrontalClip = "Clips/DeckBrontalClip.webm";
    std::string SeleccionMexicanaClip = "Clips/SeleccionMexicanaClip.webm";
    std::string Nerilo01Clip = "Clips/Nerilo01Clip.webm";
    std::string Nerilo02Clip = "Clips/Nerilo02Clip.webm";
    std::string KalveroClip = "Clips/KalveroClip.webm";
    std::string Quimbal01Clip = "Clips/Quimbal01Clip.webm";
    std::string Quimbal02Clip = "Clips/Quimbal02Clip.webm";
    std::string Quimbal03Clip = "Clips/Quimbal03Clip.webm";

    Transform* MyCanvasRect = nullptr;
    CanvasGroup* MyCanvasGroup = nullptr;
    std::unique_ptr<VideoPlayer> videoPlayer;
    Image* VideoRenderTextureRect = nullptr;
    Image* TopAudioIcon = nullptr;
    Image* TopCloseIcon = nullptr;
    Image* BrandLogoIcon = nullptr;
    Text* TopProgressTxt = nullptr;
    Text* BrandNameTxt = nullptr;
    Text* BrandDescTxt = nullptr;
    Text* BottomBtnTxt = nullptr;

    Vector3 CamPos{};
    int32_t VideoLen = 0;
    int32_t curVideoCountdown = 0;
    bool muted = false;
    bool finishedVideo = false;
    bool closing = false;
    DeckTheme curAdTheme = DeckTheme::None;
    std::function<void(bool)> AdCallback;

    CustomAdHandler();
    ~CustomAdHandler() override;

    void Awake() override;
    void Update() override;

    void TryShowCustomAd(std::function<void(bool)> callback);
    DeckTheme GetCurAdTheme() const;
    // From the opening until the requester has heard.
    bool IsShowing() const { return showing_; }
    // The link the current video's button opens; empty for none.
    const std::string& CurLink() const { return curLink_; }

    void OnAudioIconPressed();
    void OnCloseAdBtnPressed();
    void OnCTABtnPressed();

    // One step of the countdown; false once it has ended.
    bool CountdownStep();

  private:
    void ResetLayout();
    void ApplyRow();
    void DrawCountdown();
    void SetPanel(float value);
    void Close();

    bool showing_ = false;
    std::string curLink_;
    const char* ctaEvent_ = nullptr;
    const char* shownEvent_ = nullptr;
    Transform* logoRect_ = nullptr;
    Transform* nameRect_ = nullptr;
    Transform* videoRect_ = nullptr;
    int32_t tweenId_ = -1;
};

}  // namespace veredicto
