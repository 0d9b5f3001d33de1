#pragma once

#include "core/DeckTheme.h"
#include "platform/engine/Component.h"

namespace veredicto {

class CanvasGroup;
class SceneObject;

// The modal announcement of a new or seasonal deck (or of the collection book) over the home
// screen; the same component, with IsUpdateAppPanel set, asks for an app update.
class NewDeckPanelHandler : public Component {
  public:
    // The compiled-in announcement.
    static inline bool lastIsTemporal = true;
    static inline DeckTheme LastDeckAdded = DeckTheme::Anime;
    static inline DeckTheme LastTemporalDeckAddedIsEnabled = DeckTheme::SeleccionMexicana;
    static inline DeckTheme LastTemporalDeckAdded = DeckTheme::SeleccionMexicana;

    // Where the panel rests and where it waits off screen (anchored y).
    static constexpr float kRestY = 0.0f;
    static constexpr float kTemporalRestY = 98.0f;
    static constexpr float kOutY = -2100.0f;
    static constexpr float kBackBtnOutX = -200.0f;
    static constexpr float kHandsPeriod = 2.6f;
    // The store id of the app when the settings name none.
    static constexpr const char* kDefaultStoreId = "com.veredicto.game";

    bool IsTemporalDeckPanel = false;
    bool IsCollectionPanel = false;
    bool IsUpdateAppPanel = false;
    CanvasGroup* BackPanel = nullptr;
    SceneObject* NewDeckPanelGroup = nullptr;
    SceneObject* HandL = nullptr;
    SceneObject* HandR = nullptr;
    SceneObject* BackBtn = nullptr;
    SceneObject* MainBtn = nullptr;

    void Awake() override;
    void OnDestroy() override;

    static DeckTheme GetLastDeckAdded();
    // The panel that came in last and has not left: the one the back key closes.
    static NewDeckPanelHandler* PanelInFront() { return inFront_; }

    // Ignored during any transition; the panel is the back-key section once it has come in.
    void ShowNewDeckPanel();
    void AnimHands();
    // Ignored during any transition; with goToDeck the announced deck (or the book) follows.
    void DismissNewDeckPanel(bool goToDeck);
    void OnGoToNewDeckBtnPressed();

  private:
    float RestY() const { return IsTemporalDeckPanel ? kTemporalRestY : kRestY; }
    static inline NewDeckPanelHandler* inFront_ = nullptr;
    int handsTweenL_ = -1, handsTweenR_ = -1;
};

}  // namespace veredicto
