// The mascot bar's message box and the continue offer it carries.
//
// Sections: parts; the step table; showing and painting; openers; buttons; the continue offer.

#include <string>

#include "challenges/RetasManager.h"
#include "challenges/RetasUIHandler.h"
#include "core/AnalyticsManager.h"
#include "core/AudioManager.h"
#include "core/GlobalVars.h"
#include "core/HomeManager.h"
#include "core/LangDataManager.h"
#include "core/ScreenManager.h"
#include "core/SpriteRefs.h"
#include "engagement/AdManager.h"
#include "engagement/CollectionCardHandlerV2.h"
#include "engagement/CustomSurveyHandler.h"
#include "engagement/ShareableMomentManager.h"
#include "gameplay/GameLoopManager.h"
#include "gameplay/RazBarHandler.h"
#include "gameplay/ViewParts.h"
#include "home/HomeMenuHandler.h"
#include "home/OnboardManager.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Tween.h"
#include "platform/services/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace veredicto {

namespace {

// Shows the mascot bar's messages: a numeric code picks a row of texts and a layout, the box
// shrinks, is repainted while it has no size, and grows back. Openers raise a flag and hand their
// code to ShowTutoBoxStep; a press is answered by the raised flag, or by the remembered code when
// no flag is up. Presses and animations share GlobalVars::OnAnimLock, which a press takes and the
// end of the box's animation gives back. Codes 205 and 206 turn the box into the continue offer,
// whose outcome reaches the game loop once the box has had time to close. The buttons answer only
// after BindMessageParts has subscribed them.
constexpr int32_t kEnergyFillLesson = 204;
constexpr int32_t kFreeOffer = 205;
constexpr int32_t kOffer = 206;
constexpr int32_t kBarOrder = 60;
// One step above kBarOrder, for openers that need the bar drawn over the page they explain. The
// raise lasts for one message: the hiding path of ShowTutoBoxStep puts kBarOrder back.
constexpr int32_t kBarOrderOverPages = 61;
constexpr float kBarOutSecs = 0.36f;
constexpr float kSubmenuRetasDelay = 0.36f;
constexpr float kShareThenCloseSecs = 0.3f;
constexpr Color kGreyBtn = Color::FromBytes(169, 169, 169, 255);
constexpr Color kEndRetaRed = Color::FromBytes(253, 88, 107, 255);
// 96 of 255 is an alpha of about 0.38, used for the icon of an offer button that cannot be used at
// the moment.
constexpr float kDimAlpha = 96.0f / 255.0f;

// What a code shows: title and text keys (empty: none), the two buttons' label keys (null: the
// button is hidden), the share button, the continue offer's own buttons.
struct StepContent {
    // Matched against the step passed to ShowTutoBoxStep. ContentFor takes the first row that
    // matches, so a second row with the same code would never be shown.
    int32_t code;
    // Must not be null: RepaintTutoBox reads its first character to tell an empty title from a
    // key.
    const char* title;
    const char* text;
    const char* btn1;
    const char* btn2;
    bool share;
};
// Adding a message takes a row here, a case in LayoutFor unless the default fits, and a case in
// SetFlagForStep if its button has to work when the message is shown by code alone. Codes 311 and
// 312 have no labelled button, so sharing is their way out of the box.
constexpr StepContent kSteps[] = {
    {-1, "", "", "Entendido", nullptr, false},  // text built from two keys
    {3, "", "Tutorial_04", nullptr, nullptr, false},
    {4, "", "Tutorial_05", nullptr, nullptr, false},
    {100, "", "Onboarding_03", "Como", nullptr, false},
    {102, "", "Tutorial_03", nullptr, nullptr, false},
    {204, "", "Onboarding_Primer_Error", "Oh_No", nullptr, false},
    {205, "", "Onboarding_Sin_Energia_Gratis", nullptr, nullptr, false},
    {206, "", "Onboarding_Sin_Energia", nullptr, nullptr, false},
    {300, "", "Onboarding_Trofeos", "Cool", nullptr, false},
    {301, "", "Onboarding_TrofeosEspeciales", "Entendido_Sin_Exclamacion", nullptr, false},
    {310, "", "Onboarding_Coleccion", "Cool", nullptr, false},
    {311, "", "Reaccion_MuralConocimientoCompletado", nullptr, nullptr, true},
    {312, "", "Reaccion_FondoPantallaCompletado", nullptr, nullptr, true},
    {500, "", "Onboarding_RetoDiaCalendario", "Cool", nullptr, false},
    {600, "", "TorneoTicketsAgotadosRaz", "Entendido_Sin_Exclamacion", nullptr, false},
    {700, "RetasOnboardingSubtitle", "RetasOnboardingTxt", "Entendido_Sin_Exclamacion", nullptr, false},
    {701, "", "RetasLimiteMaxTxt", "Entendido_Sin_Exclamacion", nullptr, false},
    {702, "", "RetasLinkOnboardingTxt", "Entendido_Sin_Exclamacion", nullptr, false},
    {703, "", "RetasConcluidasOnboarding", "Entendido_Sin_Exclamacion", nullptr, false},
    {704, "", "RetasFinalizarConfirm", "RetasFinalizarAhora", "RateMe_RecordarDespues", false},
    {705, "RetasLimiteMaxSubtitle", "RetasLimiteMaxTxt", "Entendido_Sin_Exclamacion", "Submenu_IrARetas", false},
    {800, "News_DiaJugadoTitle", "News_DiaJugadoInfo", "Entendido_Sin_Exclamacion", nullptr, false},
};

// Where a code places its parts, in box units from the box's bottom edge.
struct StepLayout {
    // These three have no defaults and are given for each code. The button fields below them do
    // have defaults, so a layout overrides only what differs, and values for a button that is
    // hidden have no visible effect.
    float height, titleY, textY;
    Vector2 btn1Pos{0.0f, 219.4f}, btn1Size{498.0f, 150.0f};
    float btn1LabelY = 213.0f;
    Vector2 btn2Pos{0.0f, 219.4f}, btn2Size{498.0f, 150.0f};
    float btn2LabelY = 213.0f;
};

// Heights follow the length of the message. In 700, 705 and 800, which carry a title, it sits 145
// units above the text, for example 615 over 470 in 700. A titleY of 0 goes with codes whose title
// is empty.
StepLayout LayoutFor(int32_t code) {
    switch (code) {
        case -1: {
            StepLayout l{727.0f, 744.0f, 589.0f};
            l.btn1Size = Vector2{398.0f, 150.0f};
            return l;
        }
        case 3:
        case 102:
            return StepLayout{327.6f, 0.0f, 241.0f};
        case 4:
            return StepLayout{416.0f, 410.9f, 325.0f};
        case 100: {
            StepLayout l{636.0f, 0.0f, 566.0f};
            l.btn1Size = Vector2{496.0f, 150.0f};
            return l;
        }
        case 204:
        case 205:
        case 600:
            return StepLayout{639.0f, 0.0f, 559.0f};
        case 206:
            return StepLayout{998.0f, 0.0f, 915.0f};
        case 700:
            return StepLayout{718.0f, 615.0f, 470.0f};
        // Two stacked buttons: the first is raised to 412 while the second keeps its default
        // 219.4. That puts them 192.6 apart, so with heights of 150 a gap of 42.6 remains between
        // them.
        case 704: {
            StepLayout l{918.0f, 0.0f, 821.0f};
            l.btn1Pos = Vector2{0.0f, 412.0f};
            l.btn1Size = Vector2{460.0f, 150.0f};
            l.btn1LabelY = 405.0f;
            return l;
        }
        // Two buttons side by side. They stand 468 apart and are 395 wide, which leaves 73 units
        // between them; the default width of 498 would make them overlap.
        case 705: {
            StepLayout l{833.0f, 762.0f, 617.0f};
            l.btn1Pos = Vector2{-234.0f, 220.0f};
            l.btn2Pos = Vector2{234.0f, 220.0f};
            l.btn1Size = l.btn2Size = Vector2{395.0f, 150.0f};
            l.btn1LabelY = l.btn2LabelY = 215.0f;
            return l;
        }
        case 800:
            return StepLayout{788.0f, 672.0f, 527.0f};
        default:  // 300, 301, 310, 311, 312, 500, 701, 702, 703
            return StepLayout{718.0f, 0.0f, 634.0f};
    }
}

// Null means the code has no row, which RepaintTutoBox takes as an order to leave the texts and
// layout alone. The result points into the constant table, so it stays valid and needs no freeing.
const StepContent* ContentFor(int32_t code) {
    for (const StepContent& s : kSteps)
        if (s.code == code) return &s;
    return nullptr;
}

std::string T(const char* key) {
    return LangDataManager::GetLangTxt(key);
}

void SetY(Text* text, float y) {
    if (text != nullptr) text->transform().SetAnchoredPosition(Vector2{text->transform().anchoredPosition().x, y});
}

template <class Part>
void ShowPart(Part* part, bool show) {
    if (part != nullptr) part->gameObject().SetActive(show);
}

void Analytics(const char* name) {
    if (AnalyticsManager::Instance != nullptr) AnalyticsManager::Instance->SendCustomEvent(name);
}

void Analytics(const char* name, const char* option) {
    if (AnalyticsManager::Instance == nullptr) return;
    AnalyticsManager::Params p;
    p["Opcion_Seleccionada"] = std::string(option);
    AnalyticsManager::Instance->SendCustomEvent(name, p);
}

// Looks the book up on each call instead of keeping a pointer, so it gives null while there is no
// home hub or collection group. Callers have to test the result.
CollectionCardHandlerV2* Book() {
    const HomeManager* hub = HomeManager::Instance;
    if (hub == nullptr || hub->HomeCollectionGroup == nullptr) return nullptr;
    return hub->HomeCollectionGroup->GetComponent<CollectionCardHandlerV2>();
}

// Points at the hub's own record, not a copy, so setting an onboarding mark through it changes the
// live player data at once. Null when there is no hub, and each caller has its own way to go on
// without it.
UserData* Record() {
    return HomeManager::Instance != nullptr ? &HomeManager::Instance->CurUserData : nullptr;
}

bool InGameVideoLoaded() {
    const AdManager* ads = AdManager::Instance;
    return ads != nullptr && ads->RewardedAdIsLoaded(AdSpace::InGame);
}

bool SurveyStandsIn() {
    const CustomSurveyHandler* surveys = CustomSurveyHandler::Instance;
    return surveys != nullptr && surveys->IsSurveyActiveAndAvailableForCurTheme();
}

}  // namespace

// ---------------------------------------------------------------- parts

void RazBarHandler::BindMessageParts() {
    // The paths start at the bar's own object, so renaming or moving a child in the scene breaks
    // its lookup here.
    FindPart(*this, TutoBoxBG, "./TutoBoxGroup/TutoBoxBG");
    FindPart(*this, TutoBoxTitleTxt, "./TutoBoxGroup/TutoBoxTitleTxt");
    FindPart(*this, TutoBoxSubtitleTxt, "./TutoBoxGroup/TutoBoxSubtitleTxt");
    FindPart(*this, TutoBoxBtn01, "./TutoBoxGroup/TutoBoxBtn01");
    FindPart(*this, TutoBoxBtn01Txt, "./TutoBoxGroup/TutoBoxBtn01Txt");
    FindPart(*this, TutoBoxBtn02, "./TutoBoxGroup/TutoBoxBtn02");
    FindPart(*this, TutoBoxBtn02Txt, "./TutoBoxGroup/TutoBoxBtn02Txt");
    FindPart(*this, ShareBtnRect, "./TutoBoxGroup/ShareBtnRect");
    FindPart(*this, EnergyDepletedBtnsGroup, "./TutoBoxGroup/EnergyDepletedBtnsGroup");
    FindPart(*this, EnergyDepletedFreeBtn, "./TutoBoxGroup/EnergyDepletedBtnsGroup/EnergyDepletedFreeBtn");
    FindPart(*this, EnergyDepletedAdBtn, "./TutoBoxGroup/EnergyDepletedBtnsGroup/EnergyDepletedAdBtn");
    FindPart(*this, EnergyDepletedAdIcon, "./TutoBoxGroup/EnergyDepletedBtnsGroup/EnergyDepletedAdBtn/Icon");
    FindPart(*this, EnergyDepletedAdBtnTxt, "./TutoBoxGroup/EnergyDepletedBtnsGroup/EnergyDepletedAdBtn/Label");
    // Same path as EnergyDepletedAdBtn: the image and the canvas group are two components of one
    // object. The pay button is looked up twice in the same way.
    FindPart(*this, EnergyDepletedAdCanvasGroup, "./TutoBoxGroup/EnergyDepletedBtnsGroup/EnergyDepletedAdBtn");
    FindPart(*this, EnergyDepletedPayBtn, "./TutoBoxGroup/EnergyDepletedBtnsGroup/EnergyDepletedPayBtn");
    FindPart(*this, EnergyDepletedPayIcon, "./TutoBoxGroup/EnergyDepletedBtnsGroup/EnergyDepletedPayBtn/Icon");
    FindPart(*this, EnergyDepletedPayCanvasGroup, "./TutoBoxGroup/EnergyDepletedBtnsGroup/EnergyDepletedPayBtn");
    FindPart(*this, EnergyDepletedGiveUpBtn, "./TutoBoxGroup/EnergyDepletedBtnsGroup/EnergyDepletedGiveUpBtn");

    auto bind = [](Image* image, std::function<void()> fn) {
        if (image == nullptr) return;
        if (auto* button = image->GetComponent<Button>()) button->onClick.Subscribe(std::move(fn));
    };
    // Subscribing adds a handler, so a second call must not reach this block: one tap on the pay
    // button would then run its handler twice and could take the price twice. The flag is raised
    // once for all buttons, so they have to be in place on the first call.
    if (!buttonsBound_) {
        buttonsBound_ = true;
        bind(TutoBoxBtn01, [this] { OnTutoBoxBtnPressed(false); });
        bind(TutoBoxBtn02, [this] { OnTutoBoxBtn02Pressed(); });
        if (ShareBtnRect != nullptr)
            if (auto* button = ShareBtnRect->gameObject().GetComponent<Button>())
                button->onClick.Subscribe([this] { OnShareCollectionBtnPressed(); });
        bind(EnergyDepletedFreeBtn, [this] { OnNoEnergyPayBtnPressed(true); });
        bind(EnergyDepletedPayBtn, [this] { OnNoEnergyPayBtnPressed(false); });
        bind(EnergyDepletedAdBtn, [this] { OnNoEnergyWatchAdBtnPressed(); });
        bind(EnergyDepletedGiveUpBtn, [this] { OnNoEnergyGiveUpBtnPressed(); });
    }
}

// Switches only whether the button receives touches, not how it looks. The offer's handlers turn
// it off at the first press, so a second tap while the box closes is not counted;
// PaintContinueOffer turns it on again.
void RazBarHandler::TakeTouches(Image* button, bool on) {
    if (button != nullptr) button->raycastTarget = on;
}

// ---------------------------------------------------------------- showing and painting

void RazBarHandler::ShowTutoBoxStep(int32_t step, bool willHide, bool skipHideTransition) {
    // Remembered even when the call is hiding the box, because OnTutoBoxBtnPressed uses the latest
    // code to decide how to answer.
    tmpStep = step;
    if (TutoBoxGroup == nullptr) {
        // No box in this scene: nothing to wait for, so the caller's lock is released now.
        GlobalVars::OnAnimLock = false;
        return;
    }
    // A message for a bar that is not up brings the bar up: on a hidden bar its animations would
    // never run, and the caller's lock would never be released.
    if (!willHide && !gameObject().activeInHierarchy() && gameObject().parent() != nullptr &&
        gameObject().parent()->activeInHierarchy())
        AnimIn();
    // The reference is to the scene object itself, so the completion callbacks below may keep it
    // after this method returns, as long as the object outlives the animation.
    SceneObject& box = TutoBoxGroup->gameObject();
    if (willHide && !gameObject().activeInHierarchy()) {
        // Nothing on screen to shrink: closed at once.
        if (myCanvas != nullptr) myCanvas->sortingOrder = kBarOrder;
        // The offer's group goes off here and in the animated close too, so that its buttons are
        // not still on when the box next opens with another message.
        if (EnergyDepletedBtnsGroup != nullptr) EnergyDepletedBtnsGroup->SetActive(false);
        box.SetActive(false);
        GlobalVars::OnAnimLock = false;
        return;
    }
    // Activated before anything is animated, and also when hiding, since the close still has to
    // play on a visible box. The object goes off only when the shrink has ended.
    box.SetActive(true);
    AudioManager* sound = AudioManager::Instance;
    // Only a box at nearly full size counts as open. One that is closed or still growing, say at
    // scale 0.5, makes no closing sound.
    const bool open = TutoBoxGroup->localScale().x > 0.95f;
    if (open && sound != nullptr) sound->PlayTxtBoxInSFX(step <= 0 ? 0.1f : 0.0f);
    // A new message normally takes kBoxSecs to shrink the old one and kBoxSecs to grow. With
    // skipHideTransition the first part takes no time, and codes of 0 or below wait 0.1 seconds
    // and then collapse at once.
    const float shrinkSecs = step <= 0 || skipHideTransition ? 0.0f : kBoxSecs;
    // No message is queued: whatever the box was doing gives way to this one.
    Tween::CancelAll(box);
    // Shrink and growth are chained through the completion callback, with boxTweenID_ holding
    // whichever runs. Both ignore the time scale because a message can be up while the game clock
    // is stopped, as in the energy lesson; on game time the box would stand still and the lock
    // would stay taken.
    boxTweenID_ = Tween::Scale(box, 0.0f, shrinkSecs)
                      .SetDelay(step <= 0 ? 0.1f : 0.0f)
                      .SetEase(Ease::InQuart)
                      .SetIgnoreTimeScale()
                      .SetOnComplete([this, step, willHide, &box] {
                          // The new content goes in while the box has no size, so texts, buttons
                          // and height change unseen.
                          RepaintTutoBox(step);
                          if (willHide) {
                              if (myCanvas != nullptr) myCanvas->sortingOrder = kBarOrder;
                              if (EnergyDepletedBtnsGroup != nullptr) EnergyDepletedBtnsGroup->SetActive(false);
                              box.SetActive(false);
                              GlobalVars::OnAnimLock = false;
                              return;
                          }
                          if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayTxtBoxInSFX(0.1f);
                          boxTweenID_ = Tween::Scale(box, 1.0f, kBoxSecs)
                                            .SetEase(Ease::OutQuart)
                                            .SetIgnoreTimeScale()
                                            .SetOnComplete([] { GlobalVars::OnAnimLock = false; })
                                            .id();
                      })
                      .id();
}

void RazBarHandler::RepaintTutoBox(int32_t step) {
    const SpriteRefs* art = SpriteRefs::Instance;
    // Undoes the tints and sprites that 704 and 705 give their buttons, before the code is looked
    // up. Without it the red of 704 would still be on the first button of the next message.
    for (Image* btn : {TutoBoxBtn01, TutoBoxBtn02}) {
        if (btn == nullptr) continue;
        if (art != nullptr) btn->sprite = art->GenericBtnBlue;
        btn->color = Color::White();
    }
    const StepContent* content = ContentFor(step);
    if (content == nullptr) return;  // 5 and unknown codes keep what the box showed

    const StepLayout layout = LayoutFor(step);
    if (TutoBoxBG != nullptr) TutoBoxBG->transform().SetSizeDelta(Vector2{kBoxWidth, layout.height});
    SetY(TutoBoxTitleTxt, layout.titleY);
    SetY(TutoBoxSubtitleTxt, layout.textY);
    // The label is a separate object, not a child of the button, so it has to be moved along: it
    // takes the button's x and a height of its own. For the first button of 705 that is the button
    // at (-234, 220) and the label at (-234, 215).
    auto place = [](Image* btn, Text* label, Vector2 pos, Vector2 size, float labelY) {
        if (btn != nullptr) {
            btn->transform().SetAnchoredPosition(pos);
            btn->transform().SetSizeDelta(size);
        }
        if (label != nullptr) label->transform().SetAnchoredPosition(Vector2{pos.x, labelY});
    };
    place(TutoBoxBtn01, TutoBoxBtn01Txt, layout.btn1Pos, layout.btn1Size, layout.btn1LabelY);
    place(TutoBoxBtn02, TutoBoxBtn02Txt, layout.btn2Pos, layout.btn2Size, layout.btn2LabelY);

    // A null label key hides the button and its label together. Both calls are needed because
    // hiding one does not hide the other.
    ShowPart(TutoBoxBtn01, content->btn1 != nullptr);
    ShowPart(TutoBoxBtn01Txt, content->btn1 != nullptr);
    ShowPart(TutoBoxBtn02, content->btn2 != nullptr);
    ShowPart(TutoBoxBtn02Txt, content->btn2 != nullptr);
    if (ShareBtnRect != nullptr) ShareBtnRect->gameObject().SetActive(content->share);
    if (TutoBoxBtn01Txt != nullptr) TutoBoxBtn01Txt->text = content->btn1 != nullptr ? T(content->btn1) : "";
    if (TutoBoxBtn02Txt != nullptr && content->btn2 != nullptr) TutoBoxBtn02Txt->text = T(content->btn2);

    if (TutoBoxTitleTxt != nullptr) {
        TutoBoxTitleTxt->text = content->title[0] != '\0' ? T(content->title) : "";
        if (art != nullptr && step == 700) TutoBoxTitleTxt->font = art->EpilogueBoldFont;
    }
    if (TutoBoxSubtitleTxt != nullptr) {
        if (step == -1)
            TutoBoxSubtitleTxt->text = "<size=72><b>" + T("Modo_Bloqueado_01") + "</b></size>\n" + T("Modo_Bloqueado_02");
        else
            TutoBoxSubtitleTxt->text = T(content->text);
    }
    // Comes after the general reset to blue, which would otherwise wipe it. The white sprite is
    // there to be tinted: the colour multiplies the image.
    if (step == 704 && TutoBoxBtn01 != nullptr) {
        if (art != nullptr) TutoBoxBtn01->sprite = art->GenericBtnWhite;
        TutoBoxBtn01->color = kEndRetaRed;
    }
    if (step == 705 && TutoBoxBtn02 != nullptr && art != nullptr) TutoBoxBtn02->sprite = art->GenericBtnPink;

    const bool offer = step == kFreeOffer || step == kOffer;
    if (EnergyDepletedBtnsGroup != nullptr) EnergyDepletedBtnsGroup->SetActive(offer);
    // Runs last because it replaces part of what was just painted: it empties the title and may
    // swap the text of 206 for the survey's.
    if (offer) PaintContinueOffer(step);
}

// ---------------------------------------------------------------- openers

void RazBarHandler::OpenOnHomePage(float x, bool moveToCamera, int32_t canvasOrder, bool delayed, int32_t step,
                                   bool skipShrink) {
    // Made active before ShowTutoBoxStep is called below. With an active parent, that call then
    // finds the bar up and does not start AnimIn, which would be a second entrance on top of the
    // slide set here.
    gameObject().SetActive(true);
    SetCompactRazBar();
    // The home pages lie side by side in the world; a bar drawn on the screen's own canvas is
    // already over the page the camera shows.
    const Canvas* root = Canvas::RootCanvasOf(gameObject());
    // On such a canvas the page offset would push the bar off the screen. A call with x of one
    // canvas width, say 1080, is therefore brought back to 0 and the camera is left out of it.
    const bool onScreen = root == nullptr || root->renderMode == Canvas::RenderMode::Screen;
    if (onScreen) {
        x = 0.0f;
        moveToCamera = false;
    }
    if (moveToCamera) {
        if (Camera* cam = Camera::Main(scene())) {
            const Vector3 c = cam->transform().position();
            transform().SetPosition(Vector3{c.x, c.y, 0.0f});
        }
    }
    // After a move to the camera the x just obtained is kept and the given x is ignored. The
    // height is set to kHiddenY either way, so the slide starts from the hidden position.
    myRect->SetAnchoredPosition(Vector2{moveToCamera ? myRect->anchoredPosition().x : x, kHiddenY});
    // An order of 0 means leave the canvas as it is.
    if (canvasOrder > 0 && myCanvas != nullptr) myCanvas->sortingOrder = canvasOrder;
    // A slide still running from an earlier opening would drive the same height as the new one, so
    // it is stopped first.
    Tween::Cancel(animInTweenID);
    animInTweenID = Tween::MoveAnchoredY(gameObject(), kShownY, kSlideSecs)
                        .SetDelay(delayed ? 0.35f : 0.0f)
                        .SetEase(Ease::OutQuart)
                        .id();
    ShowTutoBoxStep(step, false, skipShrink);
}

// The flag set here is what the box's button will act on, so each opener raises its own before
// showing its code. The offset is in canvas widths: this page lies one to the left, the seasonal
// one two to the left, the calendar one to the right.
void RazBarHandler::ShowTrophyOnboardTxt() {
    OnTrophyOnboarding = true;
    OpenOnHomePage(-ScreenManager::CanvasPixelSize.x, false, kBarOrderOverPages, true, 300, false);
}

void RazBarHandler::ShowSeasonalTrophyOnboardTxt() {
    OnSeasonalTrophyOnboarding = true;
    OpenOnHomePage(-2.0f * ScreenManager::CanvasPixelSize.x, false, 0, true, 301, false);
}

void RazBarHandler::ShowCalendarOnboardTxt() {
    OnCalendarOnboarding = true;
    OpenOnHomePage(ScreenManager::CanvasPixelSize.x, false, 0, true, 500, false);
}

void RazBarHandler::ShowCollectionOnboardTxt(bool collectionComplete, int32_t curCollection) {
    if (collectionComplete)
        OnCollectionComplete = true;
    else
        OnCollectionOnboarding = true;
    // An unfinished collection gives 310 whatever its number. A finished one gives 311 for
    // collection 1 or lower and 312 from 2 on.
    const int32_t step = !collectionComplete ? 310 : curCollection <= 1 ? 311 : 312;
    OpenOnHomePage(0.0f, false, 0, true, step, false);
}

void RazBarHandler::ShowRetasOnboardTxt() {
    OnRetasOnboarding = true;
    OpenOnHomePage(0.0f, true, kBarOrderOverPages, true, 700, false);
}

void RazBarHandler::ShowRetasLinkShareOnboardTxt() {
    OnRetaLinkShareOnboarding = true;
    OpenOnHomePage(0.0f, true, kBarOrderOverPages, true, 702, false);
}

void RazBarHandler::ShowRetaResultsOnboarding() {
    OnRetaResultsOnboarding = true;
    OpenOnHomePage(ScreenManager::CanvasPixelSize.x, false, kBarOrderOverPages, true, 703, false);
}

void RazBarHandler::ShowTooManyActiveRetas() {
    OnTooManyActiveRetas = true;
    OpenOnHomePage(0.0f, true, kBarOrderOverPages, false, 701, true);
}

void RazBarHandler::ShowEndRetaPanel() {
    OnEndRetaPanel = true;
    OpenOnHomePage(ScreenManager::CanvasPixelSize.x, false, kBarOrderOverPages, false, 704, true);
}

// Unlike the openers above, this one and the two after it leave the bar where it stands and change
// only the box. ShowTutoBoxStep brings the bar up if it is down.
void RazBarHandler::ShowTooManyActiveRetasForSubmenu() {
    OnTooManyActiveRetasSubmenu = true;
    ShowTutoBoxStep(705, false, true);
}

void RazBarHandler::ShowNewsDeckPlayedTodayPanel() {
    OnNewsDeckPlayedPanel = true;
    ShowTutoBoxStep(800, false, true);
}

void RazBarHandler::ShowNoTicketsPanel() {
    OnNoTickets = true;
    ShowTutoBoxStep(600, false, false);
}

void RazBarHandler::OnDisable() {
    // A bar that leaves the screen forgets what it was showing; the sub-menu's notice survives,
    // since leaving the challenge sub-menu still has to dismiss it.
    OnTrophyOnboarding = OnSeasonalTrophyOnboarding = OnCalendarOnboarding = false;
    OnCollectionOnboarding = OnCollectionComplete = OnNoTickets = false;
    // Lowering OnEnergyDepletedPanel also means that a rewarded video finishing after the bar has
    // gone no longer continues the game, since OnAdFinished tests this flag.
    OnEnergyDepletedPanel = OnTooManyActiveRetas = false;
    OnRetaLinkShareOnboarding = OnRetaResultsOnboarding = OnNewsDeckPlayedPanel = false;
    OnEndRetaPanel = OnRetasOnboarding = false;
}

// ---------------------------------------------------------------- buttons

void RazBarHandler::OnTutoBoxBtnPressed(bool bypassAnimLock) {
    if (GlobalVars::OnAnimLock && !bypassAnimLock) return;
    // Taken before any work so that a second tap finds it held. Each way out must lead to its
    // release: the end of a box animation does it, and the branches that start none clear it
    // themselves.
    GlobalVars::OnAnimLock = true;
    // While onboarding runs, the guide decides what follows, so neither the codes nor the flags
    // below are looked at. With no guide to move on, the lock is given back here.
    if (GlobalVars::OnOnboarding) {
        if (tmpStep == 100) Analytics("Distinguir_La_Verdad");
        if (OnboardManager::Instance != nullptr)
            OnboardManager::Instance->GoToNextOnboardStep();
        else
            GlobalVars::OnAnimLock = false;
        return;
    }
    if (tmpStep < 0) {
        CloseBox();
        return;
    }
    if (tmpStep == kEnergyFillLesson) {
        CloseBox();
        if (UserData* record = Record()) record->EnergyFillOnboarded = true;
        // The game resumes once the box has gone, on real time: the game's own clock is frozen.
        Tween::DelayedCall(&gameObject(), kBoxSecs, [this] {
            scene().time().SetTimeScale(1.0f);
            if (GameLoopManager* loop = GameLoopManager::Instance)
                if (loop->SwipeZoneImg != nullptr && !loop->OnNewsExplanation) loop->SwipeZoneImg->raycastTarget = true;
        }).SetIgnoreTimeScale();
        return;
    }
    UserData* record = Record();
    // A message shown by its code alone (not through its opener) is answered by its code.
    if (!(OnTrophyOnboarding || OnSeasonalTrophyOnboarding || OnCalendarOnboarding || OnCollectionOnboarding ||
          OnRetasOnboarding || OnRetaLinkShareOnboarding || OnRetaResultsOnboarding || OnTooManyActiveRetas ||
          OnTooManyActiveRetasSubmenu || OnEndRetaPanel || OnNewsDeckPlayedPanel || OnCollectionComplete || OnNoTickets))
        SetFlagForStep(tmpStep);
    // One flag is answered per press, in the order tested, and its branch lowers it again. If two
    // were up, say trophies and calendar, the first press would settle trophies and the second the
    // calendar.
    if (OnTrophyOnboarding) {
        if (record != nullptr) record->TrophyOnboarded = true;
        if (HomeManager::Instance != nullptr && HomeManager::Instance->homeMenuHandlerRef != nullptr)
            HomeManager::Instance->homeMenuHandlerRef->OnTrophiesOnboarded();
        CloseBox();
        AnimOut(kBarOutSecs);
        OnTrophyOnboarding = false;
    } else if (OnSeasonalTrophyOnboarding) {
        if (record != nullptr) record->SeasonalTrophyOnboarded = true;
        CloseBox();
        AnimOut(kBarOutSecs);
        OnSeasonalTrophyOnboarding = false;
    } else if (OnCalendarOnboarding) {
        if (record != nullptr) record->CalendarOnboarded = true;
        CloseBox();
        AnimOut(kBarOutSecs);
        OnCalendarOnboarding = false;
    } else if (OnCollectionOnboarding) {
        if (OnboardManager::Instance != nullptr) OnboardManager::Instance->GoToNextOnboardStep();
        CloseBox();
        AnimOut(kBarOutSecs);
        OnCollectionOnboarding = false;
    } else if (OnRetasOnboarding) {
        if (record != nullptr) record->RetasOnboarded = true;
        CloseBox();
        AnimOut(kBarOutSecs);
        if (RetasUIHandler* screens = RetasManager::Instance ? RetasManager::Instance->retasUIHandler : nullptr) {
            screens->OnRetasOnboarded();
            screens->SetSubmenuInputBlocker(false);
        }
        OnRetasOnboarding = false;
    } else if (OnRetaLinkShareOnboarding) {
        if (record != nullptr) record->RetasLinkShareOnboarded = true;
        CloseBox();
        if (RetasUIHandler* screens = RetasManager::Instance ? RetasManager::Instance->retasUIHandler : nullptr)
            screens->OnRetaLinkShareOnboarded();
        OnRetaLinkShareOnboarding = false;
    } else if (OnRetaResultsOnboarding) {
        if (record != nullptr) record->RetaResultsOnboarded = true;
        CloseBox();
        AnimOut(kBarOutSecs);
        if (RetasUIHandler* screens = RetasManager::Instance ? RetasManager::Instance->retasUIHandler : nullptr)
            screens->SetSubmenuInputBlocker(false);
        OnRetaResultsOnboarding = false;
    } else if (OnTooManyActiveRetas) {
        CloseBox();
        AnimOut(kBarOutSecs);
        OnTooManyActiveRetas = false;
    } else if (OnTooManyActiveRetasSubmenu) {
        CloseBox();
        OnTooManyActiveRetasSubmenu = false;
    } else if (OnEndRetaPanel) {
        CloseBox();
        AnimOut(kBarOutSecs);
        // The close starts once the bar has gone.
        if (RetasUIHandler* screens = RetasManager::Instance ? RetasManager::Instance->retasUIHandler : nullptr)
            screens->OnTryEndRetaConfirm();
        OnEndRetaPanel = false;
    } else if (OnNewsDeckPlayedPanel) {
        CloseBox();
        OnNewsDeckPlayedPanel = false;
    } else if (OnCollectionComplete) {
        CloseBox();
        AnimOut(kBarOutSecs);
        OnCollectionComplete = false;
        if (CollectionCardHandlerV2* book = Book()) book->OnCollectionCompletePanelDismissed();
    } else if (OnNoTickets) {
        CloseBox();
        OnNoTickets = false;
    } else {
        // Nothing answers this press: the lock it took is not kept.
        GlobalVars::OnAnimLock = false;
    }
}

// Turns a code back into the flag its opener would have raised. It is called only when none of the
// answerable flags is up, so it does not add a second one. Codes without a case, such as 3 or 206,
// raise nothing, and the press then just gives its lock back.
void RazBarHandler::SetFlagForStep(int32_t step) {
    switch (step) {
        case 300: OnTrophyOnboarding = true; break;
        case 301: OnSeasonalTrophyOnboarding = true; break;
        case 310: OnCollectionOnboarding = true; break;
        case 311:
        case 312: OnCollectionComplete = true; break;
        case 500: OnCalendarOnboarding = true; break;
        case 600: OnNoTickets = true; break;
        case 700: OnRetasOnboarding = true; break;
        case 701: OnTooManyActiveRetas = true; break;
        case 702: OnRetaLinkShareOnboarding = true; break;
        case 703: OnRetaResultsOnboarding = true; break;
        case 704: OnEndRetaPanel = true; break;
        case 705: OnTooManyActiveRetasSubmenu = true; break;
        case 800: OnNewsDeckPlayedPanel = true; break;
        default: break;
    }
}

void RazBarHandler::OnTutoBoxBtn02Pressed() {
    // For 704 this is the refusal: the box and bar go away and the flag drops without
    // OnTryEndRetaConfirm being called. The method reads the flags only, not the remembered code.
    if (OnEndRetaPanel) {
        CloseBox();
        AnimOut(kBarOutSecs);
        OnEndRetaPanel = false;
    } else if (OnTooManyActiveRetasSubmenu) {
        CloseBox();
        Log::Info("Caja de Raz: al submenu de retas en " + std::to_string(kSubmenuRetasDelay) + " s");
        OnTooManyActiveRetasSubmenu = false;
    }
}

void RazBarHandler::OnShareCollectionBtnPressed() {
    if (GlobalVars::OnAnimLock) return;
    if (CollectionCardHandlerV2* book = Book(); book != nullptr && ShareableMomentManager::Instance != nullptr)
        ShareableMomentManager::Instance->StartCollectionShareMoment(book->CurCollection);
    // The share screen is given 0.3 seconds to start, then the box is closed as if its main button
    // had been pressed. Codes 311 and 312 show no such button, so this is what reaches the
    // OnCollectionComplete branch.
    Invoke("PressTutoBtnAfterCollectionShared", kShareThenCloseSecs, [this] { PressTutoBtnAfterCollectionShared(); });
}

void RazBarHandler::PressTutoBtnAfterCollectionShared() {
    // Passing false keeps the lock in force: if an animation took it during the wait, this press
    // is dropped like a player's own.
    OnTutoBoxBtnPressed(false);
}

// ---------------------------------------------------------------- the continue offer

void RazBarHandler::ShowEnergyDepletedPanel() {
    OnEnergyDepletedPanel = true;
    const UserData* record = Record();
    // Without a record the count is taken as 0, which leads to the free offer. Counts of 0 and 1
    // give 205, and from 2 on the player gets 206 with its video, coin and give-up buttons.
    const int32_t gameCount = record != nullptr ? record->GameCount : 0;
    ShowTutoBoxStep(gameCount > 1 ? kOffer : kFreeOffer, false, false);
}

// Paints one of two forms inside the same group, setting every button's visibility both ways,
// because the group may still hold the other form from an earlier game. Touches are turned on
// again here, after the last press turned them off.
void RazBarHandler::PaintContinueOffer(int32_t step) {
    const SpriteRefs* art = SpriteRefs::Instance;
    if (TutoBoxTitleTxt != nullptr) TutoBoxTitleTxt->text = "";
    for (Transform* hidden : {TutoBoxBtn01 ? &TutoBoxBtn01->transform() : nullptr,
                              TutoBoxBtn01Txt ? &TutoBoxBtn01Txt->transform() : nullptr,
                              TutoBoxBtn02 ? &TutoBoxBtn02->transform() : nullptr,
                              TutoBoxBtn02Txt ? &TutoBoxBtn02Txt->transform() : nullptr, ShareBtnRect})
        if (hidden != nullptr) hidden->gameObject().SetActive(false);

    if (step == kFreeOffer) {
        ShowPart(EnergyDepletedFreeBtn, true);
        TakeTouches(EnergyDepletedFreeBtn, true);
        for (Image* other : {EnergyDepletedAdBtn, EnergyDepletedPayBtn, EnergyDepletedGiveUpBtn}) ShowPart(other, false);
        if (TutoBoxSubtitleTxt != nullptr) TutoBoxSubtitleTxt->text = T("Onboarding_Sin_Energia_Gratis");
        return;
    }

    ShowPart(EnergyDepletedFreeBtn, false);
    for (Image* btn : {EnergyDepletedAdBtn, EnergyDepletedPayBtn, EnergyDepletedGiveUpBtn}) {
        ShowPart(btn, true);
        TakeTouches(btn, true);
    }
    const UserData* record = Record();
    // A balance exactly equal to the price is enough, matching the test made when the button is
    // pressed.
    const bool canPay = record != nullptr && record->Pigcoins >= kContinuePrice;
    if (EnergyDepletedPayBtn != nullptr) {
        // The grey look is only a sign: the button still takes touches, and
        // OnNoEnergyPayBtnPressed checks the balance again before charging.
        if (art != nullptr) EnergyDepletedPayBtn->sprite = canPay ? art->GenericBtnBlue : art->GenericBtnGray;
        EnergyDepletedPayBtn->color = canPay ? Color::White() : kGreyBtn;
    }
    if (EnergyDepletedPayIcon != nullptr) EnergyDepletedPayIcon->color.a = canPay ? 1.0f : kDimAlpha;
    if (EnergyDepletedPayCanvasGroup != nullptr) EnergyDepletedPayCanvasGroup->alpha = canPay ? 1.0f : 0.3f;

    const bool loaded = InGameVideoLoaded();
    // When a survey is available it takes the video's place on the same button, with its own text,
    // label and icon. The button keeps its handler, so the press still goes through AdManager.
    if (SurveyStandsIn()) {
        if (TutoBoxSubtitleTxt != nullptr) TutoBoxSubtitleTxt->text = T("Encuesta_Sin_Energia");
        if (EnergyDepletedAdBtnTxt != nullptr) EnergyDepletedAdBtnTxt->text = T("Ad_Encuesta");
        if (EnergyDepletedAdIcon != nullptr) {
            if (art != nullptr) EnergyDepletedAdIcon->sprite = art->SurveyIcon;
            EnergyDepletedAdIcon->color = Color::White();
        }
        if (EnergyDepletedAdBtn != nullptr) {
            if (art != nullptr) EnergyDepletedAdBtn->sprite = art->GenericBtnPink;
            EnergyDepletedAdBtn->color = Color::White();
        }
    } else {
        if (TutoBoxSubtitleTxt != nullptr) TutoBoxSubtitleTxt->text = T("Onboarding_Sin_Energia");
        if (EnergyDepletedAdBtnTxt != nullptr) EnergyDepletedAdBtnTxt->text = T("Ad_Ver_video");
        if (EnergyDepletedAdIcon != nullptr) {
            if (art != nullptr) EnergyDepletedAdIcon->sprite = art->AdIcon;
            EnergyDepletedAdIcon->color = Color{1.0f, 1.0f, 1.0f, loaded ? 1.0f : kDimAlpha};
        }
        if (EnergyDepletedAdBtn != nullptr) {
            if (art != nullptr) EnergyDepletedAdBtn->sprite = loaded ? art->GenericBtnPink : art->GenericBtnGray;
            EnergyDepletedAdBtn->color = loaded ? Color::White() : kGreyBtn;
        }
    }
    if (EnergyDepletedAdCanvasGroup != nullptr) EnergyDepletedAdCanvasGroup->alpha = loaded ? 1.0f : 0.3f;
}

void RazBarHandler::OnNoEnergyPayBtnPressed(bool free) {
    if (free) {
        TakeTouches(EnergyDepletedFreeBtn, false);
        // The free continue passes the same arguments to ContinueGame as a bought one, so this
        // flag is what tells the two apart afterwards.
        lastContinueWasFree = true;
        ContinueGame(true, true);
        return;
    }
    HomeManager* hub = HomeManager::Instance;
    // Checked before touches are turned off, so a press the player cannot afford changes nothing
    // and the button stays usable.
    if (hub == nullptr || hub->CurUserData.Pigcoins < kContinuePrice) return;
    TakeTouches(EnergyDepletedPayBtn, false);
    hub->AddCoins(-kContinuePrice, false);
    lastContinueWasFree = false;
    ContinueGame(true, true);
    Analytics("Seleccion_Panel_Continuar", "Hexacoins");
}

void RazBarHandler::OnNoEnergyWatchAdBtnPressed() {
    TakeTouches(EnergyDepletedAdBtn, false);
    if (AdManager* ads = AdManager::Instance)
        ads->OnRewardedAdBtnPressed([this](bool success) { OnAdFinished(success); }, AdSpace::InGame);
}

void RazBarHandler::OnAdFinished(bool success) {
    // The result arrives later, when the offer may already be gone. Requiring the flag keeps a
    // late success from continuing a game that has moved on, and since ContinueGame lowers it, a
    // repeated success does nothing.
    if (success && OnEnergyDepletedPanel) {
        lastContinueWasFree = false;
        ContinueGame(true, false);
        Analytics("Seleccion_Panel_Continuar", "Anuncio");
    }
    // Reached after success and failure alike, so a video that was not completed can be tried
    // again.
    TakeTouches(EnergyDepletedAdBtn, true);
}

void RazBarHandler::OnNoEnergyGiveUpBtnPressed() {
    TakeTouches(EnergyDepletedGiveUpBtn, false);
    lastContinueWasFree = false;
    ContinueGame(false, false);
    Analytics("Seleccion_Panel_Continuar", "Descartar");
}

// Common end of every choice in the offer. canContinue is false only for giving up; paid is true
// for the coin and free buttons and false for the video.
void RazBarHandler::ContinueGame(bool canContinue, bool paid) {
    CloseBox();
    // Lowered at once, not after the wait, so a video result arriving while the box closes is
    // ignored.
    OnEnergyDepletedPanel = false;
    // An empty animation used as a timer: it changes nothing and only holds the answer back for
    // kBoxSecs, so the game does not resume behind a closing box. It ignores the time scale, so a
    // stopped game clock cannot hold it up. The callback copies both values and looks the loop up
    // when it fires.
    Tween::Value(&gameObject(), 0.0f, 1.0f, kBoxSecs, [](float) {})
        .SetIgnoreTimeScale()
        .SetOnComplete([canContinue, paid] {
            if (GameLoopManager* loop = GameLoopManager::Instance) loop->OnEnergyDepletedPanelHidden(canContinue, paid);
        });
}

}  // namespace veredicto
