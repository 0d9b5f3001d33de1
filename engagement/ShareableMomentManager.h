#pragma once
// Sends a picture with a text through the share sheet. Two kinds of picture: a screenshot of the
// frame being made (captured after it is drawn, as "shared_img.png" in the cache folder) and a
// picture stored in the data folder (the collection murals, the challenge invitations). Each
// sharing screen calls one operation, which picks the text; the screens lay out their own capture
// and put it back afterwards.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "core/GameSection.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/engine/RoutineRunner.h"

namespace veredicto {

class SceneObject;
class Text;

class ShareableMomentManager : public Component {
  public:
    static inline ShareableMomentManager* Instance = nullptr;
    static constexpr const char* kScreenshotFile = "shared_img.png";

    SceneObject* HomeShareGroup = nullptr;  // over a home-screen screenshot
    SceneObject* GameShareGroup = nullptr;  // over an in-game screenshot
    Text* HomeShareTxt = nullptr;
    bool homeShare = false;  // the last screenshot share was the home screen's

    void Awake() override;

    void StartShareHomescreenMoment();
    void StartShareGameMoment();
    void StartGreatGameShareMoment(int32_t tier, bool guardianMode, bool daily);
    // `curCollection` is the book's page in front, 1 to 6.
    void StartCollectionShareMoment(int32_t curCollection);
    void StartTrophyShareMoment(const std::string& ShareTxt);
    void StartLeaderboardShareMoment(GameSection mode);
    void StartRetaPuestosDestacadosShareMoment();
    // The caller waits on the returned routine until the picture is with the sheet.
    RoutineHandle StartRetaRankingGeneralShareMoment();
    void Start1v1ResultsShare(const std::string& text);
    void StartShareRetaLink(const std::string& retaLink, bool isRematch, std::function<void()> callback);

    // The texts and stored pictures the operations choose.
    static std::string GreatGameShareKey(int32_t tier, bool guardianMode, bool daily);
    static std::string LeaderboardShareKey(GameSection mode);
    static std::string CollectionMuralFile(int32_t curCollection);  // empty: no page
    static std::string RetaLinkFile(bool isRematch);

    // The file a screenshot share writes.
    static std::filesystem::path ScreenshotPath();

  private:
    void TakeScreenshotAndShare(const std::string& textToSet);
    void GetImgAndShare(const std::filesystem::path& path, const std::string& textToSet,
                        std::function<void()> callbackAfterShare);
    void OnScreenshotShareClosed();
};

}  // namespace veredicto
