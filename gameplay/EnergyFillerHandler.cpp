/*
 * Plays one change of the in-game energy meter and then passes the game on. StartEnergyFill grows
 * the hidden meter into view, AnimEnergyFill changes curFill and animates the bar, and OnFillDone
 * decides who continues before the meter shrinks away. The steps are chained by tween completions,
 * so tmpAnswer holds the answer until the card sequence needs it at the end.
 */
#include "gameplay/EnergyFillerHandler.h"

#include "core/AudioManager.h"
#include "core/HomeManager.h"
#include "gameplay/GameLoopManager.h"
#include "gameplay/ViewParts.h"
#include "platform/engine/Tween.h"
#include "platform/ui/Image.h"

namespace veredicto {

namespace {

constexpr float kScaleSecs = 0.35f;

void TintTo(Image* image, const Color& to, float secs, float delay, bool realTime) {
    if (image == nullptr) return;
    Tween::Tint(*image, to, secs).SetDelay(delay).SetIgnoreTimeScale(realTime);
}

}  // namespace

void EnergyFillerHandler::BindParts() {
    FindPart(*this, StarBg, "./StarBg");
    FindPart(*this, StarBgGlow, "./StarBgGlow");
    FindPart(*this, EnergyBg, "./EnergyBg");
    FindPart(*this, EnergyFiller, "./EnergyBg/EnergyFiller");
    DefaultArt(StarBg, kStarSprite);
    DefaultArt(StarBgGlow, kStarGlowSprite);
}

void EnergyFillerHandler::InitFiller() {
    if (EnergyFiller != nullptr) EnergyFiller->fillAmount = 1.0f;
    curFill = kUnits;
}

void EnergyFillerHandler::SetColors(bool correct) {
    if (StarBg != nullptr) StarBg->color = correct ? StarBGCorrectColor : StarBGIncorrectColor;
    if (StarBgGlow != nullptr)
        StarBgGlow->color = correct ? StarBGCorrectColorOuterGlowClear : StarBGIncorrectColorOuterGlowClear;
}

// The unit count is still the old one here; it changes once the meter has grown to full size. The
// object is made active before the tweens start on it.
void EnergyFillerHandler::StartEnergyFill(bool answer, bool fillUp) {
    tmpAnswer = answer;
    gameObject().SetActive(true);
    SetColors(fillUp);
    if (EnergyFiller != nullptr) EnergyFiller->fillAmount = static_cast<float>(curFill) / kUnits;
    if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayEnergyChangeSFX(fillUp, 0.0f);
    transform().SetLocalScale(Vector3{0.0f, 0.0f, 0.0f});
    Tween::Scale(gameObject(), 1.0f, kScaleSecs).SetEase(Ease::OutQuart).SetOnComplete([this, fillUp] {
        AnimEnergyFill(fillUp);
    });
}

void EnergyFillerHandler::AnimEnergyFill(bool fillUp) {
    const float from = static_cast<float>(curFill) / kUnits;
    // Moves by exactly one unit without clamping, so a caller may fill up only below 3 and take
    // away only above 0. Losing the first unit runs the bar from 3/3 to 2/3.
    curFill += fillUp ? 1 : -1;
    const float to = static_cast<float>(curFill) / kUnits;

    TintTo(StarBg, fillUp ? StarBGCorrectColorGlow : StarBGIncorrectColorGlow, 0.15f, 0.0f, false);
    TintTo(StarBgGlow, fillUp ? StarBGCorrectColorOuterGlow : StarBGIncorrectColorOuterGlow, 0.15f, 0.0f,
           false);
    TintTo(EnergyFiller, EnergyFillerColorGlow, 0.15f, 0.0f, false);
    // The glow fades back from 0.4 seconds on, about when the fill ends at 0.45. These second
    // tints ignore the time scale, so they finish even if game time is stopped meanwhile.
    TintTo(StarBg, fillUp ? StarBGCorrectColor : StarBGIncorrectColor, 0.15f, 0.4f, true);
    TintTo(StarBgGlow, fillUp ? StarBGCorrectColorOuterGlowClear : StarBGIncorrectColorOuterGlowClear, 0.15f,
           0.4f, true);
    TintTo(EnergyFiller, EnergyFillerColor, 0.15f, 0.4f, true);
    if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayShopUISFX(0.0f);

    // Without a bar there is no tween to wait for, so the chain is continued directly and the game
    // does not stall.
    if (EnergyFiller == nullptr) {
        OnFillDone(fillUp);
        return;
    }
    EnergyFiller->fillAmount = from;
    Tween::Fill(*EnergyFiller, to, 0.4f)
        .SetDelay(0.05f)
        .SetEase(Ease::InOutQuart)
        .SetOnComplete([this, fillUp] { OnFillDone(fillUp); });
}

// The next card is started from here only if nobody else took over. News games leave that to the
// explanation, and an empty meter (1 unit down to 0) hands over to OnGameEnergyDepleted. The
// energy introduction runs until the player's record marks it as done, and does not count as
// taking over.
void EnergyFillerHandler::OnFillDone(bool fillUp) {
    GameLoopManager* loop = GameLoopManager::Instance;
    const bool news = loop != nullptr && loop->curGameMode == GameMode::News;
    bool tookOver = news;  // in a news game the explanation carries the game on
    if (!news && loop != nullptr) {
        const HomeManager* hub = HomeManager::Instance;
        if (hub != nullptr && !hub->CurUserData.EnergyFillOnboarded)
            loop->StartEnergyFillOnboard(tmpAnswer, fillUp);
        if (curFill < 1) {
            loop->OnGameEnergyDepleted();
            tookOver = true;
        }
    }
    if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayTxtBoxInSFX(0.12f);
    Tween::Scale(gameObject(), 0.0f, kScaleSecs)
        .SetEase(Ease::InQuart)
        .SetOnComplete([this, tookOver, fillUp] {
            gameObject().SetActive(false);
            GameLoopManager* loop = GameLoopManager::Instance;
            if (curFill > 0 && !tookOver && loop != nullptr) loop->AnimCardSequence(tmpAnswer, fillUp, false);
        });
}

}  // namespace veredicto
