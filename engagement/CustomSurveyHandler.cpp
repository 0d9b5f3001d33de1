/*
 * Runs the survey screen from request to reply: ShowSurvey stores the requester's callback, covers
 * the screen with a fade, lays out one row per answer and uncovers it; EndSurvey plays the same
 * fades to close and passes the callback whether an answer was given. GlobalVars::OnAnimLock is
 * set when a transition starts and cleared by the completion of its last tween, and the back,
 * submit and popup buttons do nothing while it is set. The active campaign is not kept but asked
 * of TimeStepManager at each step. The completion flags are loaded from the key-value store in
 * Awake and set in CompleteSurvey.
 */
#include "engagement/CustomSurveyHandler.h"

#include <string>

#include "core/AnalyticsManager.h"
#include "core/AudioManager.h"
#include "core/GlobalVars.h"
#include "core/HomeManager.h"
#include "core/LangDataManager.h"
#include "core/SpriteRefs.h"
#include "core/TimeStepManager.h"
#include "engagement/SurveyEntryHandler.h"
#include "platform/engine/ClaimInstance.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Tween.h"
#include "platform/engine/TweenBuilder.h"
#include "platform/services/KeyValueStore.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace veredicto {

namespace {

constexpr float kFadeSecs = 0.3f;
constexpr float kPopupSecs = 0.3f;
constexpr float kPopupSoundDelay = 0.1f;
constexpr float kHandSecs = 1.3f;
constexpr float kHandRestY = -56.0f;
constexpr float kHandLowY = -68.0f;
constexpr float kHandRDelay = 0.18f;
constexpr Vector2 kHandLPos{-335.0f, kHandRestY};
constexpr Vector2 kHandRPos{345.0f, kHandRestY};
constexpr float kPanelWidth = 1006.0f;

// Ties a campaign to the store key of its completion flag and to the analytics events sent when it
// is shown and when it is answered.
struct SurveyRow {
    SurveyCampaign survey;
    const char* key;
    const char* shownEvent;
    const char* answeredEvent;
};

// A campaign needs both a row here and a case in Flag. Awake writes through Flag for each row
// without a null check, and CompleteSurvey reads the row of any campaign that has a flag.
constexpr SurveyRow kSurveys[] = {
    {SurveyCampaign::PelkoSurvey, "PelkoSurveyCompleted", "Encuesta_Pelko_Mostrada", "Encuesta_Pelko_Completada"},
    {SurveyCampaign::CDMXSurvey, "CDMXSurveyCompleted", "Encuesta_CDMX_Mostrada", "Encuesta_CDMX_Completada"},
    {SurveyCampaign::ZefraSurvey, "ZefraSurveyCompleted", "Encuesta_Zefra_Mostrada", "Encuesta_Zefra_Completada"},
    {SurveyCampaign::BrontalSurvey, "BrontalSurveyCompleted", "Encuesta_Brontal_Mostrada",
     "Encuesta_Brontal_Completada"},
    {SurveyCampaign::SeleccionMexicanaSurvey, "SeleccionMexicanaSurveyCompleted",
     "Encuesta_Seleccion_Mexicana_Mostrada", "Encuesta_Seleccion_Mexicana_Completada"},
    {SurveyCampaign::KalveroSurvey, "KalveroSurveyCompleted", "Encuesta_Kalvero_Mostrada",
     "Encuesta_Kalvero_Completada"},
};

// The result points into the static table, so it stays valid; it is null for None, which has no
// row.
const SurveyRow* FindRow(SurveyCampaign survey) {
    for (const SurveyRow& row : kSurveys)
        if (row.survey == survey) return &row;
    return nullptr;
}

// The panel and its rows, by the number of answers.
struct PanelLayout {
    Vector2 position;
    float height;
    // Vertical position of each answer, top first. Entries past the answer count are left at zero
    // by the initialiser and are not read, because SetUpPanel places only the rows it shows.
    std::array<float, 6> rows;
};

const PanelLayout* LayoutFor(int32_t n) {
    static const PanelLayout kLayouts[] = {
        {{0.0f, -1001.0f}, 1450.0f, {-145.0f, -291.0f}},
        {{0.0f, -1001.0f}, 1649.0f, {-71.0f, -218.0f, -364.0f}},
        {{0.0f, -1001.0f}, 1649.0f, {-1.0f, -144.0f, -290.0f, -437.0f}},
        {{0.0f, -1152.0f}, 1902.0f, {75.0f, -70.0f, -217.0f, -362.0f, -509.0f}},
        {{0.0f, -1152.0f}, 1902.0f, {149.0f, 2.0f, -143.0f, -291.0f, -437.0f, -583.0f}},
    };
    // The table starts at two answers, hence the offset: four answers take kLayouts[2], the
    // 1649-high panel with rows from -1 down to -437. Any count outside 2 to 6 gives null, and
    // SetUpPanel then leaves panel and rows where they are.
    return n >= 2 && n <= 6 ? &kLayouts[n - 2] : nullptr;
}

// The films and city decks ask the second question of the table.
bool AsksQuestionB() {
    const DeckTheme theme = HomeManager::Instance ? HomeManager::Instance->curThemeSelected : DeckTheme::None;
    return theme == DeckTheme::Peliculas || theme == DeckTheme::CDMX;
}

// Options count from zero, so 0 becomes "A" and 5 becomes "F"; anything else, such as the -1 of no
// choice, becomes "-".
std::string AnswerLetter(int32_t option) {
    return option >= 0 && option <= 5 ? std::string(1, static_cast<char>('A' + option)) : std::string("-");
}

// Takes a pointer to member so that the caller can name a field before it is known whether the
// SpriteRefs instance exists.
std::string Sprite(std::string SpriteRefs::*field) {
    return SpriteRefs::Instance ? SpriteRefs::Instance->*field : std::string{};
}

AudioManager* Sound() {
    return AudioManager::Instance;
}

void Send(const char* name, const AnalyticsManager::Params& params = {}) {
    if (AnalyticsManager::Instance) AnalyticsManager::Instance->SendCustomEvent(name, params);
}

}  // namespace

const char* CustomSurveyHandler::CompletedKey(SurveyCampaign survey) {
    const SurveyRow* row = FindRow(survey);
    return row ? row->key : "";
}

void CustomSurveyHandler::Awake() {
    // When the claim fails the object is destroyed before anything is bound or subscribed, so a
    // second handler never reacts to the buttons.
    if (!ClaimInstance(Instance, this)) {
        scene().Destroy(&gameObject());
        return;
    }
    Bind(SurveyCanvas, "./Screen");
    Bind(SurveyCanvasGroup, "./Screen/Content");
    Bind(FadeTransitionObj, "./Screen/FadeCover");
    Bind(SurveyPanelGroup, "./Screen/Content/Panel");
    Bind(SurveyEntryPrefab, "./Screen/Content/Panel/EntryTemplate");
    Bind(SurveyQuestionTxt, "./Screen/Content/Panel/Question");
    Bind(SurveyBtn, "./Screen/Content/Panel/SubmitBtn");
    Bind(SurveyPopupGroup, "./Screen/Content/Panel/Popup");
    Bind(RazHandL, "./Screen/Content/Panel/RazHandL");
    Bind(RazHandR, "./Screen/Content/Panel/RazHandR");
    Button* back = nullptr;
    Button* submit = nullptr;
    Button* popupBtn = nullptr;
    Bind(back, "./Screen/Content/BackBtn");
    // The same object as SurveyBtn above: there it is bound as the Image that gets repainted, here
    // as the Button that gets clicked.
    Bind(submit, "./Screen/Content/Panel/SubmitBtn");
    Bind(popupBtn, "./Screen/Content/Panel/Popup/Card/OkBtn");
    back->onClick.Subscribe([this] { OnBackBtnPressed(); });
    submit->onClick.Subscribe([this] { OnSurveyBtnPressed(); });
    popupBtn->onClick.Subscribe([this] { OnPopupBtnPressed(); });

    KeyValueStore* store = Services::TryGet<KeyValueStore>();
    // Without a store every flag is false, so each survey counts as not yet answered. Any stored
    // value other than zero counts as completed.
    for (const SurveyRow& row : kSurveys) *Flag(row.survey) = store && store->GetInt(row.key, 0) != 0;
}

// Hands out the address of the flag so that loading, testing and marking share one mapping. Null
// means the campaign has no flag, as with None.
bool* CustomSurveyHandler::Flag(SurveyCampaign survey) {
    switch (survey) {
        case SurveyCampaign::PelkoSurvey:
            return &PelkoSurveyCompleted;
        case SurveyCampaign::CDMXSurvey:
            return &CDMXSurveyCompleted;
        case SurveyCampaign::ZefraSurvey:
            return &ZefraSurveyCompleted;
        case SurveyCampaign::BrontalSurvey:
            return &BrontalSurveyCompleted;
        case SurveyCampaign::SeleccionMexicanaSurvey:
            return &SeleccionMexicanaSurveyCompleted;
        case SurveyCampaign::KalveroSurvey:
            return &KalveroSurveyCompleted;
        default:
            return nullptr;
    }
}

bool CustomSurveyHandler::SurveyHasBeenCompleted(SurveyCampaign survey) const {
    const bool* flag = const_cast<CustomSurveyHandler*>(this)->Flag(survey);
    // A campaign without a flag reads as completed, so it is not offered.
    return flag == nullptr || *flag;
}

bool CustomSurveyHandler::IsSurveyActiveAndAvailableForCurTheme() const {
    const SurveyCampaign survey = TimeStepManager::GetCurActiveSurveyForCurTheme();
    return survey != SurveyCampaign::None && !SurveyHasBeenCompleted(survey);
}

// --- Showing ---

void CustomSurveyHandler::ShowSurvey(std::function<void(bool)> cb) {
    if (!cb) return;
    // One survey at a time: the one open keeps its requester, the newcomer hears no at once.
    if (callback) {
        cb(false);
        return;
    }
    // From here until EndSurvey clears it, a non-empty callback is what marks a survey as open.
    // That is why a request without one is turned away above.
    callback = std::move(cb);
    curOptionSelected = -1;
    // The content stays invisible until the cover is opaque, so the panel is never seen being
    // rebuilt.
    SurveyCanvasGroup->alpha = 0.0f;
    FadeTransitionObj->alpha = 0.0f;
    SurveyPopupGroup->transform().SetLocalScale(Vector3{0.0f, 0.0f, 1.0f});
    SurveyPopupGroup->SetActive(false);
    SurveyCanvas->SetActive(true);
    StartHands();
    GlobalVars::OnAnimLock = true;
    if (Sound()) Sound()->PlayCardTurnSFX(0.0f);

    // Two fades of 0.3 s each: the first covers the screen, its completion reveals and fills the
    // panel, and the second uncovers it. The lock spans both, about 0.6 s. Ignoring the time scale
    // lets them finish even while game time is stopped, which would otherwise leave the lock set.
    Tween::Alpha(*FadeTransitionObj, 1.0f, kFadeSecs).SetIgnoreTimeScale().SetOnComplete([this] {
        SurveyCanvasGroup->alpha = 1.0f;
        SetUpPanel();
        Tween::Alpha(*FadeTransitionObj, 0.0f, kFadeSecs).SetIgnoreTimeScale().SetOnComplete([] {
            if (const SurveyRow* row = FindRow(TimeStepManager::GetCurActiveSurveyForCurTheme())) Send(row->shownEvent);
            GlobalVars::OnAnimLock = false;
        });
    });
}

// Rows are kept between surveys. Only the shortfall is instantiated and the surplus is hidden:
// after a survey with six answers, one with four reuses rows 0 to 3 and deactivates 4 and 5.
void CustomSurveyHandler::SetUpPanel() {
    const int32_t n = TimeStepManager::GetEntryCountForCurSurvey();
    bool added = false;
    while (static_cast<int32_t>(SurveyEntries.size()) < n) {
        SceneObject* row = scene().Instantiate(*SurveyEntryPrefab, SurveyPanelGroup);
        row->SetActive(true);
        SurveyEntries.push_back(row->GetComponent<SurveyEntryHandler>());
        added = true;
    }
    // Drawn over the rows.
    if (added) SurveyPopupGroup->SetAsLastSibling();

    const bool b = AsksQuestionB();
    const PanelLayout* layout = LayoutFor(n);
    if (layout) {
        SurveyPanelGroup->transform().SetAnchoredPosition(layout->position);
        SurveyPanelGroup->transform().SetSizeDelta(Vector2{kPanelWidth, layout->height});
    }
    for (size_t i = 0; i < SurveyEntries.size(); ++i) {
        SurveyEntryHandler* entry = SurveyEntries[i];
        const bool shown = static_cast<int32_t>(i) < n;
        entry->gameObject().SetActive(shown);
        // Text keys count from one while the index handed to the entry counts from zero: row 0 of
        // the first question reads "EncuestaA_OpcionA1".
        const std::string key = std::string(b ? "EncuestaB_OpcionA" : "EncuestaA_OpcionA") + std::to_string(i + 1);
        entry->InitEntry(static_cast<int32_t>(i), LangDataManager::GetLangTxt(key));
        if (shown && layout) entry->SetEntryPos(0.0f, layout->rows[i]);
    }
    SurveyQuestionTxt->text = LangDataManager::GetLangTxt(b ? "EncuestaB_PreguntaA" : "EncuestaA_PreguntaA");
    PaintSubmitBtn();
}

// The grey look does not disable the button: pressing it without a choice opens the popup.
void CustomSurveyHandler::PaintSubmitBtn() {
    const bool chosen = curOptionSelected >= 0;
    SurveyBtn->sprite = Sprite(chosen ? &SpriteRefs::GenericBtnBlue : &SpriteRefs::GenericBtnWhite);
    SurveyBtn->color = chosen ? Color::FromBytes(255, 255, 255) : Color::FromBytes(177, 177, 177);
}

// --- Choosing and submitting ---

void CustomSurveyHandler::OnNewOptionSelected(int32_t numSelected) {
    // Choosing the current option again clears it: with 2 selected, another 2 gives -1, while a 3
    // gives 3. Every row then receives the resulting index, not just the one that was pressed.
    curOptionSelected = numSelected == curOptionSelected ? -1 : numSelected;
    for (SurveyEntryHandler* entry : SurveyEntries) entry->OnNewOptionSelected(curOptionSelected);
    PaintSubmitBtn();
}

void CustomSurveyHandler::OnSurveyBtnPressed() {
    if (GlobalVars::OnAnimLock) return;
    if (curOptionSelected < 0) {
        AnimPopup(true);
        return;
    }
    if (Sound()) Sound()->PlayContinueBtnSFX(0.0f);
    EndSurvey();
}

void CustomSurveyHandler::OnPopupBtnPressed() {
    if (GlobalVars::OnAnimLock) return;
    AnimPopup(false);
}

// Growing needs the popup active before the tween starts, while shrinking deactivates it only once
// the scale has reached zero, so both directions are visible. The lock keeps a second press from
// starting the opposite tween halfway.
void CustomSurveyHandler::AnimPopup(bool show) {
    GlobalVars::OnAnimLock = true;
    if (show) {
        if (Sound()) Sound()->PlayTxtBoxWarningSFX(0.0f);
        SurveyPopupGroup->SetActive(true);
    } else if (Sound()) {
        Sound()->PlayTxtBoxInSFX(kPopupSoundDelay);
    }
    SceneObject* popup = SurveyPopupGroup;
    Tween::Scale(*popup, show ? 1.0f : 0.0f, kPopupSecs)
        .SetEase(show ? Ease::OutQuart : Ease::InQuart)
        .SetIgnoreTimeScale()
        .SetOnComplete([popup, show] {
            if (!show) popup->SetActive(false);
            GlobalVars::OnAnimLock = false;
        });
}

void CustomSurveyHandler::OnBackBtnPressed() {
    if (GlobalVars::OnAnimLock) return;
    if (Sound()) Sound()->PlayBackBtnSFX(0.0f);
    // Dropping the choice is what makes this a refusal: EndSurvey then skips CompleteSurvey and
    // reports false.
    curOptionSelected = -1;
    EndSurvey();
}

// --- Ending ---

void CustomSurveyHandler::CompleteSurvey() {
    // Asked again: the campaign may have ended while the screen was open, and then there is no
    // survey to mark, though the player still earned the reward.
    const SurveyCampaign survey = TimeStepManager::GetCurActiveSurveyForCurTheme();
    bool* flag = Flag(survey);
    if (flag == nullptr) return;
    *flag = true;
    if (KeyValueStore* store = Services::TryGet<KeyValueStore>()) store->SetInt(CompletedKey(survey), 1);
    // The row cannot be null here, since each campaign with a case in Flag also has a row in
    // kSurveys.
    Send(FindRow(survey)->answeredEvent, {{"Encuesta_Opcion_Seleccionada", AnswerLetter(curOptionSelected)}});
}

void CustomSurveyHandler::EndSurvey() {
    if (GlobalVars::OnAnimLock) return;
    GlobalVars::OnAnimLock = true;
    // Fixed now and captured by value, so the reply given after the fades matches what was
    // recorded before them.
    const bool answered = curOptionSelected >= 0;
    if (answered) CompleteSurvey();
    if (Sound()) Sound()->PlayCardTurnSFX(0.0f);
    Tween::Alpha(*FadeTransitionObj, 1.0f, kFadeSecs).SetIgnoreTimeScale().SetOnComplete([this, answered] {
        SurveyCanvasGroup->alpha = 0.0f;
        Tween::Alpha(*FadeTransitionObj, 0.0f, kFadeSecs).SetIgnoreTimeScale().SetOnComplete([this, answered] {
            Tween::Cancel(RazHandLAnimID);
            Tween::Cancel(RazHandRAnimID);
            RazHandLAnimID = RazHandRAnimID = -1;
            SurveyCanvas->SetActive(false);
            GlobalVars::OnAnimLock = false;
            // The callback is moved out and cleared, and the lock released, before the call. The
            // requester may therefore open another survey from inside it; with the old callback
            // still in place ShowSurvey would refuse.
            std::function<void(bool)> done = std::move(callback);
            callback = nullptr;
            if (done) done(answered);
        });
    });
}

// --- Mascot hands ---

void CustomSurveyHandler::StartHands() {
    RazHandL->transform().SetAnchoredPosition(kHandLPos);
    RazHandR->transform().SetAnchoredPosition(kHandRPos);
    // Ends any earlier loop before new ids overwrite the old ones, after which it could no longer
    // be cancelled.
    Tween::Cancel(RazHandLAnimID);
    Tween::Cancel(RazHandRAnimID);
    AnimHand(RazHandL, RazHandLAnimID, 0.0f);
    razHandRDelayed = true;
    // The right hand starts 0.18 s after the left, so the two do not move in step.
    AnimHand(RazHandR, RazHandRAnimID, kHandRDelay);
}

// Down and back up, for as long as the survey is up (the tweens end with the hidden screen).
void CustomSurveyHandler::AnimHand(SceneObject* hand, int32_t& animId, float delay) {
    // animId refers to the handler's own field for that hand, which is how EndSurvey finds the
    // tween to cancel. The hand travels 12 units, from its rest at -56 to -68.
    animId = Tween::MoveAnchoredY(*hand, kHandLowY, kHandSecs)
                 .SetEase(Ease::InOutQuad)
                 .SetDelay(delay)
                 .SetPingPong()
                 .SetIgnoreTimeScale()
                 .id();
}

}  // namespace veredicto
