// The mascot's reaction box on the home screen: every notice there is a numeric code. Short
// reactions shrink away by themselves; the no-energy box and the challenge notices stay until a
// button. Sections: showing, filling per code, hiding, buttons.

#include <string>

#include "challenges/RetasManager.h"
#include "core/AnalyticsManager.h"
#include "core/AudioManager.h"
#include "core/GlobalVars.h"
#include "core/HomeManager.h"
#include "core/LangDataManager.h"
#include "core/SpriteRefs.h"
#include "engagement/AdManager.h"
#include "engagement/CustomSurveyHandler.h"
#include "home/AndroidBackBtnManager.h"
#include "online/TournamentManager.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Tween.h"
#include "platform/services/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

namespace veredicto {

namespace {

constexpr float kGrowSecs = 0.35f;
constexpr float kGrowDelay = 0.2f;  // codes above 0 wait for the mascot's glance first
constexpr float kRequeueShrinkSecs = 0.3f;
constexpr float kShortReactionStay = 4.0f;
constexpr int32_t kNoEnergyPrice = 100;
constexpr Color kGreyBtn = Color::FromBytes(169, 169, 169);
// About 0.38 on the 0 to 1 scale of the colour's alpha; used for the icon of a button that cannot
// be used.
constexpr float kDimIconAlpha = 96.0f / 255.0f;
constexpr float kDisabledGroupAlpha = 0.3f;

// Codes 16 to 20 raise showingRetaPanel when asked for. Code 22 is laid out by the same filler but
// is not counted here, so it does not raise that flag.
bool IsChallengeNotice(int32_t code) { return code >= 16 && code <= 20; }

// These helpers take null for a part the scene does not have and do nothing, which lets the
// fillers below list their layout without a test on every line.
void Show(SceneObject* object, bool show) {
    if (object != nullptr) object->SetActive(show);
}
void Show(Component* component, bool show) {
    if (component != nullptr) component->gameObject().SetActive(show);
}
void Place(Component* element, Vector2 position) {
    if (element != nullptr) element->transform().SetAnchoredPosition(position);
}
void Place(SceneObject* object, Vector2 position) {
    if (object != nullptr) object->transform().SetAnchoredPosition(position);
}
void Resize(Component* element, Vector2 size) {
    if (element != nullptr) element->transform().SetSizeDelta(size);
}
void Mirror(SceneObject* object, bool mirrored) {
    // Flips around the horizontal axis by a y scale of -1. Passing false restores the full scale
    // of 1, so it also serves as the reset.
    if (object != nullptr) object->transform().SetLocalScale(Vector3{1.0f, mirrored ? -1.0f : 1.0f, 1.0f});
}
void Mirror(Component* element, bool mirrored) {
    if (element != nullptr) Mirror(&element->gameObject(), mirrored);
}
void SetAlpha(Image* image, float alpha) {
    if (image != nullptr) image->color.a = alpha;
}
void Paint(Image* image, const std::string& sprite, const Color& color) {
    if (image == nullptr) return;
    image->sprite = sprite;
    image->color = color;
}
// Takes a pointer to member so that callers can choose the sprite without touching the instance;
// without an instance the name is empty.
std::string Sprite(std::string SpriteRefs::*field) {
    return SpriteRefs::Instance ? SpriteRefs::Instance->*field : std::string{};
}

}  // namespace

// --- Showing ---

void HomeManager::ShowRazTxtBox(int32_t mode) {
    Log::Info("raz reaction called with code " + std::to_string(mode));
    // Recorded before the checks, so it holds the last code asked for even when the box is then
    // refused.
    lastRazReactionCode = mode;
    const GameSection section = AndroidBackBtnManager::curGameSection;
    // Refused outside the two main menu sections. Each refusal also frees the lock, because a
    // caller such as OnTopEnergyBarBtnPressed sets it and leaves the release to the end of the
    // growth, which will not come.
    if (section != GameSection::MainMenu && section != GameSection::MainMenuNoEnergy) {
        Log::Info("Raz reaction cant be shown, not on main menu, cur section: " + std::string(EnumNameOrEmpty(section)));
        GlobalVars::OnAnimLock = false;
        return;
    }
    if (RazTxtBoxGroup == nullptr) {
        GlobalVars::OnAnimLock = false;
        return;
    }
    // Must come before the animation test below: the flag is what lets a challenge notice take
    // over a box that is still moving.
    if (IsChallengeNotice(mode)) showingRetaPanel = true;

    // The challenge's name is taken now, so a re-queued notice still names the one it was asked for.
    std::string retaName;
    if (mode == 17 && RetasManager::Instance && RetasManager::Instance->CurActiveReta)
        retaName = RetasManager::Instance->CurActiveReta->name;

    if (Tween::IsTweening(RazBoxInID) || Tween::IsTweening(RazBoxOutID)) {
        Log::Info("raz reaction called while already on a prev anim");
        // While the box is moving, a code below 0, or any code while showingRetaPanel is set,
        // shrinks it and fills it again. Another reaction is dropped: code 4 asked for during the
        // growth of code 6 just frees the lock.
        if (mode < 0 || showingRetaPanel) {
            Tween::Cancel(RazBoxInID);
            Tween::Cancel(RazBoxOutID);
            // The shrink is kept in RazBoxInID, so a further request finds it running and can
            // cancel it along with its pending fill; the last accepted code wins. The contents
            // change at scale 0, where the swap is not seen.
            RazBoxInID = Tween::Scale(*RazTxtBoxGroup, 0.0f, kRequeueShrinkSecs)
                             .SetEase(Ease::InQuart)
                             .SetOnComplete([this, mode, retaName] { FillAndGrowRazTxtBox(mode, retaName); })
                             .id();
        } else {
            GlobalVars::OnAnimLock = false;
        }
        return;
    }
    FillAndGrowRazTxtBox(mode, retaName);
}

void HomeManager::FillAndGrowRazTxtBox(int32_t mode, const std::string& retaName) {
    Log::Info("raz reaction can be shown");
    // The box is one set of parts shared by all codes, so what an earlier code may have shown,
    // flipped, moved or titled is undone first. The fillers then switch on just what they need.
    for (SceneObject* button : {RazTxtBoxEsperarBtn, RazTxtBoxShareBtn, RazTxtBoxRetasEntendidoBtn,
                                RazTxtBoxRetasMejorDespuesBtn, RazTxtBoxRetasJugarBtn})
        Show(button, false);
    Show(RazTxtBoxPagarBtn, false);
    Show(RazTxtBoxVerVideoBtn, false);
    Mirror(RazTxtBoxDesc, false);
    Mirror(RazTxtBoxRetasEntendidoBtn, false);
    Place(RazTxtBoxTitle, Vector2{0.0f, -171.0f});
    if (RazTxtBoxTitle != nullptr) RazTxtBoxTitle->text.clear();

    // Below 0 is the no-energy box, 16 to 20 and 22 are the challenge notices, and the rest, 0
    // included, are short reactions. Only that last filler schedules its own closing.
    if (mode < 0)
        FillNoEnergyBox();
    else if (IsChallengeNotice(mode) || mode == 22)
        FillRetaNotice(mode, retaName);
    else
        FillShortReaction(mode);

    RazTxtBoxGroup->SetActive(true);
    // Codes 9 and 22 turn the whole box upside down. Their fillers flip the text once more, so its
    // y scale is -1 times -1, which is 1, and it reads upright.
    const bool mirrored = mode == 9 || mode == 22;
    // The lock is freed when the growth ends: after 0.2 + 0.35 = 0.55 seconds for a code above 0,
    // after 0.35 for the others.
    RazBoxInID = Tween::Scale(*RazTxtBoxGroup, Vector3{1.0f, mirrored ? -1.0f : 1.0f, 1.0f}, kGrowSecs)
                     .SetEase(Ease::OutQuart)
                     .SetDelay(mode > 0 ? kGrowDelay : 0.0f)
                     .SetOnComplete([] { GlobalVars::OnAnimLock = false; })
                     .id();
}

// --- Filling per code ---

void HomeManager::FillNoEnergyBox() {
    if (AudioManager::Instance) AudioManager::Instance->PlayTxtBoxWarningSFX(0.0f);
    Place(RazTxtBoxGroup, Vector2{0.0f, -45.0f});
    Resize(RazTxtBoxBg, Vector2{986.0f, 1009.0f});
    Place(RazTxtBoxDesc, Vector2{0.0f, -156.0f});
    // The description's width follows the box of each code, while its height stays at 50 in all
    // three fillers.
    Resize(RazTxtBoxDesc, Vector2{900.0f, 50.0f});
    if (RazTxtBoxDesc != nullptr) RazTxtBoxDesc->alignment = Text::Alignment::Top;
    Show(RazTxtBoxEsperarBtn, true);
    Show(RazTxtBoxPagarBtn, true);
    Show(RazTxtBoxVerVideoBtn, true);

    // A sponsor survey of the deck takes the video's place, in its own look.
    const std::string clock = EnergyRefillTxt ? EnergyRefillTxt->text : std::string{};
    const bool survey = CustomSurveyHandler::Instance && CustomSurveyHandler::Instance->IsSurveyActiveAndAvailableForCurTheme();
    const bool videoReady = AdManager::Instance && AdManager::Instance->RewardedAdIsLoaded(AdSpace::NoLivesMainMenu);
    if (RazTxtBoxDesc != nullptr)
        RazTxtBoxDesc->text =
            LangDataManager::GetLangTxt(survey ? "Encuesta_Energia_Insuficiente" : "Energia_Insuficiente") + clock;
    if (RazTxtBoxVerVideoBtnTxt != nullptr)
        RazTxtBoxVerVideoBtnTxt->text = LangDataManager::GetLangTxt(survey ? "Ad_Encuesta" : "Ad_Ver_video");
    if (survey) {
        Paint(RazTxtBoxVerVideoBtn, Sprite(&SpriteRefs::GenericBtnPink), Color::White());
        Paint(RazTxtBoxVerVideoIcon, Sprite(&SpriteRefs::SurveyIcon), Color::White());
    } else {
        Paint(RazTxtBoxVerVideoBtn, Sprite(videoReady ? &SpriteRefs::GenericBtnPink : &SpriteRefs::GenericBtnGray),
              videoReady ? Color::White() : kGreyBtn);
        Paint(RazTxtBoxVerVideoIcon, Sprite(&SpriteRefs::AdIcon), Color::White());
        // Has to follow Paint, which writes the whole colour and would put the alpha back to 1.
        SetAlpha(RazTxtBoxVerVideoIcon, videoReady ? 1.0f : kDimIconAlpha);
    }
    if (RazTxtBoxVerVideoCanvasGroup != nullptr)
        RazTxtBoxVerVideoCanvasGroup->alpha = videoReady ? 1.0f : kDisabledGroupAlpha;

    // Exactly 100 coins are enough; 99 turn the button grey and faint. This sets the look alone
    // and does not stop a tap.
    const bool canPay = CurUserData.Pigcoins >= kNoEnergyPrice;
    Paint(RazTxtBoxPagarBtn, Sprite(canPay ? &SpriteRefs::GenericBtnBlue : &SpriteRefs::GenericBtnGray),
          canPay ? Color::White() : kGreyBtn);
    SetAlpha(RazTxtBoxPagarIcon, canPay ? 1.0f : kDimIconAlpha);
    if (RazTxtBoxPagarCanvasGroup != nullptr) RazTxtBoxPagarCanvasGroup->alpha = canPay ? 1.0f : kDisabledGroupAlpha;

    // Read by OnHideRazTxtBoxBtnPressed to tell whether a dismissal has to be reported.
    showingNoEnergyPanel = true;
}

void HomeManager::FillRetaNotice(int32_t mode, const std::string& retaName) {
    if (AudioManager::Instance) AudioManager::Instance->PlayTxtBoxInSFX(kGrowDelay);
    // A notice replaces whatever was up, the no-energy box included: the energy countdown must
    // no longer rewrite the message.
    showingNoEnergyPanel = false;
    // The common layout for challenge notices; the cases below override the sizes and places that
    // differ, so they must stay after it.
    Place(RazTxtBoxGroup, Vector2{0.0f, -58.0f});
    Resize(RazTxtBoxBg, Vector2{980.0f, 750.0f});
    Place(RazTxtBoxDesc, Vector2{0.0f, -220.0f});
    Resize(RazTxtBoxDesc, Vector2{980.0f, 50.0f});
    if (RazTxtBoxDesc != nullptr) RazTxtBoxDesc->alignment = Text::Alignment::Top;
    auto txt = [](const char* key) { return LangDataManager::GetLangTxt(key); };
    std::string message;
    switch (mode) {
        case 16:
            message = txt("RetasRetaExpirada");
            Show(RazTxtBoxRetasEntendidoBtn, true);
            Place(RazTxtBoxRetasEntendidoBtn, Vector2{0.0f, -632.0f});
            break;
        case 17:
            // The name is the players' own text: shown as it stands, never read as markup.
            message = txt("RetasRetaQuemadaA") + "\n<b>" + RichText::Escape(retaName) + "</b>\n" +
                      txt("RetasRetaQuemadaB");
            Show(RazTxtBoxRetasEntendidoBtn, true);
            Place(RazTxtBoxRetasEntendidoBtn, Vector2{0.0f, -632.0f});
            break;
        case 18:
        case 20:
            message = txt(mode == 18 ? "RetasRetaIncompleta" : "RetasRetaPostOnboarding");
            // Dropped as soon as the notice is filled in, before the player has chosen either
            // button.
            if (mode == 20 && RetasManager::Instance) RetasManager::Instance->WillReprocessJoinedRetaAfterOnboarding = false;
            // Codes 18 and 20 offer two buttons instead of one, in a box 65 units taller than the
            // common 750.
            Resize(RazTxtBoxBg, Vector2{980.0f, 815.0f});
            Place(RazTxtBoxDesc, Vector2{0.0f, -175.0f});
            Show(RazTxtBoxRetasMejorDespuesBtn, true);
            Show(RazTxtBoxRetasJugarBtn, true);
            break;
        case 19:
            if (RazTxtBoxTitle != nullptr) RazTxtBoxTitle->text = txt("RetasLimiteMaxSubtitle");
            Place(RazTxtBoxTitle, Vector2{0.0f, -216.0f});
            message = txt("RetasLimiteMaxTxt");
            Resize(RazTxtBoxBg, Vector2{980.0f, 880.0f});
            Place(RazTxtBoxDesc, Vector2{0.0f, -350.0f});
            Show(RazTxtBoxRetasEntendidoBtn, true);
            Place(RazTxtBoxRetasEntendidoBtn, Vector2{0.0f, -762.0f});
            break;
        default:  // 22, drawn inside the mirrored box
            message = txt("Reaccion_AtajoRetaReminder");
            // Inside the flipped box a lower y appears higher up, so the text at -580 shows above
            // the button at -219. Both are mirrored again below to stay readable.
            Place(RazTxtBoxGroup, Vector2{0.0f, 350.0f});
            Resize(RazTxtBoxBg, Vector2{980.0f, 634.0f});
            Place(RazTxtBoxDesc, Vector2{0.0f, -580.0f});
            Show(RazTxtBoxRetasEntendidoBtn, true);
            Place(RazTxtBoxRetasEntendidoBtn, Vector2{0.0f, -219.0f});
            Mirror(RazTxtBoxDesc, true);
            Mirror(RazTxtBoxRetasEntendidoBtn, true);
            break;
    }
    if (RazTxtBoxDesc != nullptr) RazTxtBoxDesc->text = message;
}

void HomeManager::FillShortReaction(int32_t mode) {
    if (AudioManager::Instance) AudioManager::Instance->PlayTxtBoxInSFX(mode > 0 ? kGrowDelay : 0.0f);
    Place(RazTxtBoxDesc, Vector2{0.0f, -156.0f});
    showingNoEnergyPanel = false;
    // Heights by code: 300 for 12 and 14, 470 for 4, 5 and 10, and 385 for the rest.
    float height = 385.0f;
    if (mode == 12 || mode == 14) height = 300.0f;
    if (mode == 4 || mode == 5 || mode == 10) height = 470.0f;
    Resize(RazTxtBoxBg, Vector2{924.0f, height});
    Place(RazTxtBoxGroup, Vector2{0.0f, 5.0f});
    Resize(RazTxtBoxDesc, Vector2{913.0f, 50.0f});
    // Code 9 keeps the height of 385 but narrows the box, moves it up and flips it. These calls
    // replace the common placement made just before.
    if (mode == 9) {
        Mirror(RazTxtBoxDesc, true);
        Place(RazTxtBoxDesc, Vector2{0.0f, -325.0f});
        Resize(RazTxtBoxBg, Vector2{801.0f, height});
        Place(RazTxtBoxGroup, Vector2{0.0f, 441.0f});
    }
    // Codes 1 to 3 are the ones whose text comes from GetRandRazReaction; they sit lower and are
    // centred, the others hang from the top.
    const bool centred = mode >= 1 && mode <= 3;
    if (centred) Place(RazTxtBoxDesc, Vector2{0.0f, -245.0f});
    if (RazTxtBoxDesc != nullptr) RazTxtBoxDesc->alignment = centred ? Text::Alignment::Center : Text::Alignment::Top;

    auto txt = [](const char* key) { return LangDataManager::GetLangTxt(key); };
    std::string message;
    switch (mode) {
        case 1:
        case 2:
        case 3: message = GetRandRazReaction(mode); break;
        case 4: message = txt("Reaccion_Tarjeta"); break;
        case 5: message = txt("Reaccion_Medalla"); break;
        case 6: message = txt("Reaccion_Primer_Juego_Completo"); break;
        case 7: message = txt("Reaccion_Lvl_Max"); break;
        case 8: message = txt("Reaccion_Lvl_GuardianNuevo"); break;
        case 9: message = txt("Energia_more_info"); break;
        case 10: message = txt("Reaccion_Decks_Completados"); break;
        case 11: message = txt("Reaccion_RetoDiaJugado"); break;
        case 12: message = txt("Reaccion_RetoDiaCompletado"); break;
        case 13: message = txt("Torneo_Bloqueado"); break;
        case 14: {
            static constexpr const char* kKeys[] = {"Reaccion_TorneoJugado1", "Reaccion_TorneoJugado2",
                                                    "Reaccion_TorneoJugado3"};
            // The draw indexes three keys, so it relies on the upper bound of Range being
            // excluded: 0, 1 or 2.
            message = txt(kKeys[Random::Shared().Range(0, 3)]);
            break;
        }
        case 15: {
            // The closed text needs a tournament manager that reports the closed state. A missing
            // manager or another state gives the no-internet text.
            const bool closed = TournamentManager::Instance &&
                                TournamentManager::Instance->curTournamentState ==
                                    TournamentManager::TournamentState::TournamentClosed;
            message = txt(closed ? "TorneoComingSoon" : "TorneoSinInternet");
            break;
        }
        case 21: message = txt("Reaccion_Reta1"); break;
        case 23: message = txt("Reaccion_Reta1vs1PrimerJugador"); break;
        default: break;
    }
    if (RazTxtBoxDesc != nullptr) RazTxtBoxDesc->text = message;

    SceneObject* box = RazTxtBoxGroup;
    // Scheduled together with the growth that follows the filling. For a code above 0 the box is
    // full size at 0.55 seconds, starts to shrink at 4.0 and is switched off at 4.35.
    RazBoxOutID = Tween::Scale(*box, 0.0f, kGrowSecs)
                      .SetEase(Ease::InQuart)
                      .SetDelay(kShortReactionStay)
                      .SetOnComplete([box] { box->SetActive(false); })
                      .id();
}

std::string HomeManager::GetRandRazReaction(int32_t type) {
    // Type 1 draws from ten texts, the other types from five. The first key carries no number and
    // the rest start at 2: a draw of 0 gives "Reaccion_Buen_Juego", a draw of 4 gives
    // "Reaccion_Buen_Juego5".
    const int32_t n = Random::Shared().Range(0, type == 1 ? 10 : 5);
    const char* base = type == 1 ? "Reaccion_Buen_Juego" : type == 2 ? "Reaccion_Mal_Juego" : "Reaccion_Lvl_JuegoGuardian";
    std::string key = base;
    if (n > 0) key += std::to_string(n + 1);
    return LangDataManager::GetLangTxt(key);
}

// --- Hiding ---

void HomeManager::HideRazTxtBox(float hideTime, std::function<void()> a) {
    // With no box, or one already switched off, nothing happens and the callback is not run. A
    // caller that leaves the release of the lock to it must know that the box is up.
    if (RazTxtBoxGroup == nullptr || !RazTxtBoxGroup->activeSelf()) return;
    if (AudioManager::Instance) AudioManager::Instance->PlayTxtBoxInSFX(0.1f);
    // Both animations drive the same scale as the shrink below. A cancelled growth also no longer
    // frees the lock, which may by now belong to the caller, as when a side page opens.
    Tween::Cancel(RazBoxInID);
    Tween::Cancel(RazBoxOutID);
    SceneObject* box = RazTxtBoxGroup;
    // The flags stay set while the box shrinks and are cleared at its end, just before the
    // callback.
    Tween::Scale(*box, 0.0f, hideTime).SetEase(Ease::InQuart).SetOnComplete([this, box, a = std::move(a)] {
        box->SetActive(false);
        showingNoEnergyPanel = false;
        showingRetaPanel = false;
        if (a) a();
    });
}

// --- Buttons ---

void HomeManager::OnHideRazTxtBoxBtnPressed() {
    if (AudioManager::Instance) AudioManager::Instance->PlayBackBtnSFX(0.0f);
    // Taken before the hide, whose end clears the flag.
    const bool wasNoEnergy = showingNoEnergyPanel;
    HideRazTxtBox(0.35f);
    // Leaves the no-energy section too, so the home screen counts as the plain main menu again.
    AndroidBackBtnManager::curGameSection = GameSection::MainMenu;
    if (wasNoEnergy && AnalyticsManager::Instance)
        AnalyticsManager::Instance->SendCustomEvent("Seleccion_Panel_No_Energia", {{"Opcion_Seleccionada", "Descartar"}});
}

void HomeManager::OnPlayPendingRetaBtnPressed() {
    if (GlobalVars::OnAnimLock) return;
    // The lock is held for the whole shrink and handed back by the callback; the box is up here,
    // since the button belongs to it.
    GlobalVars::OnAnimLock = true;
    // The challenge rules card comes with the challenge screens; until then the box just closes.
    HideRazTxtBox(0.35f, [] { GlobalVars::OnAnimLock = false; });
}

void HomeManager::OnTopEnergyBarBtnPressed() {
    // The box releases the lock when it has grown, so opening it during a transition would hand
    // that transition's lock back early.
    if (GlobalVars::OnAnimLock) return;
    GlobalVars::OnAnimLock = true;
    ShowRazTxtBox(9);
}

}  // namespace veredicto
