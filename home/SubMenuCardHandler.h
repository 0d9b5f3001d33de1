#pragma once
// The deck sub-menu: the large card shown after a deck is picked, with the deck's title, the
// knowledge pips and the column of mode buttons. The daily and news decks use a reduced variant;
// the tournament and challenges decks are handed to their own screens.

#include <functional>

#include "core/DeckTheme.h"
#include "core/KnowledgeTier.h"
#include "platform/engine/Component.h"

namespace veredicto {

class EditAliasBtnHandler;
class RazBarHandler;
class SpriteRenderer;
class Text;

class SubMenuCardHandler : public Component {
  public:
    DeckTheme curTheme = DeckTheme::None;
    bool onGuardianMode = false;
    bool OnGuardianUnlockAnim = false;
    bool maxRetasReached = false;

    RazBarHandler* razBarHandler = nullptr;
    EditAliasBtnHandler* EditAliasBtn = nullptr;  // the edit-alias tab beside the card

    // Parts, found by name below the card (see BindParts).
    SceneObject* Card = nullptr;
    SceneObject* CardCover = nullptr;
    SpriteRenderer* TopSquare = nullptr;
    SpriteRenderer* CornerTriangleL = nullptr;
    SpriteRenderer* CornerTriangleR = nullptr;
    Text* TopTitle = nullptr;
    Text* TopLvlTxt = nullptr;
    SceneObject* LvlTxtBg = nullptr;  // the level caption's background
    SceneObject* LvlsGroup = nullptr;
    SpriteRenderer* LvlBG[10] = {};
    Text* LvlTxt[10] = {};
    Text* RecordGuardianVal = nullptr;
    SceneObject* ClassicModeBtn = nullptr;
    SceneObject* GuardianModeBtn = nullptr;
    SceneObject* GuardianModeLock = nullptr;
    SceneObject* LeaderboardModeBtn = nullptr;
    SceneObject* RetaModeBtn = nullptr;
    SceneObject* TournamentModeBtn = nullptr;
    Text* NuevoJuegoBtnTxt = nullptr;
    Text* GuardianBtnTxt = nullptr;
    Text* DailyDeckTxt = nullptr;
    SceneObject* NewsDaysGroup = nullptr;
    Text* NewsDaysVal = nullptr;
    SceneObject* NewsPlayBtn = nullptr;
    SceneObject* NewsResultsBtn = nullptr;
    SceneObject* TemporalDeckBanner = nullptr;
    Text* TemporalDeckBannerTxt = nullptr;
    SpriteRenderer* BottomBrandLogo = nullptr;
    SceneObject* RulesCardGroup = nullptr;

    void Awake() override;
    // Finds the parts and wires the buttons, once: the hub builds the card for its deck before
    // the sub-menu is first shown, so before its Awake.
    void BindParts();

    void SetMenuForCurTheme();
    void OnMenuAnimIn();
    void OnMenuAnimBackOut(std::function<void()> A);
    void OnMenuAnimOut(std::function<void()> A);
    void OnRulesCardAnimOut(std::function<void()> A);

    void OnPlayBtnPressed(bool guardianMode);
    void OnGuardianRulesCardBtnPressed();
    void OnPlayNewsBtnPressed();
    void OnGoToPlayAfterNewsLoaded();
    // Today's news answers, opened from the news sub-menu, and the way back from them.
    void OnSeeNewsResultBtnPressed();
    void OnBackFromNewsSubmenuResults(std::function<void()> a);
    void OnRetaBtnPressed();
    void OnTournamentBtnPressed();
    void OnLeaderboardBtnPressed();
    // Offline, without an alias on the account but with one cached from before: the guardian
    // screens go ahead without asking for an alias.
    static bool WillBypassMissingAlias();

    void UpdateLvlBarUI(KnowledgeTier tier);
    void SetSubmenuBtnsLayout(bool withTournament, bool guardianMode);
    void StartUnlockAnim(bool showTournamentBtn);

    // The card's out pose, where the slide animations send it.
    Vector3 OutPose() const;
    static constexpr Vector2 kCoverRest{0.0f, 0.4f};
    static constexpr const char* kCardFaceSprite = "SubmenuCardFace";
    static constexpr const char* kPlainSprite = "SubmenuPlainSquare";
    static constexpr float kOutY = 3.8f;
    static constexpr float kOutAngle = 20.0f;
    static constexpr float kEditAliasTabDelay = 0.5f;  // the tab follows the card in

  private:
    bool partsBound_ = false;
    void SetGuardianLayout(bool withTournament);
    void SetDeckLogo(DeckTheme theme);
};

}  // namespace veredicto
