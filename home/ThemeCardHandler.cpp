/*
 * Draws one deck card and plays its level rise. Init stores the deck, reads the player's level,
 * places the card among its siblings and paints it in two passes: SetCardData for what depends on
 * the deck, UpdateExpOnCard for what depends on the level. The daily deck has no level look, so
 * its UpdateExpOnCard goes back through SetCardData, where its colours and date are chosen.
 * AnimNewTierTxt runs UpdateExpOnCard between growing and shrinking the card, holding the global
 * animation lock meanwhile.
 */
#include "home/ThemeCardHandler.h"

#include "core/AudioManager.h"
#include "core/EnumNames.h"
#include "core/GlobalVars.h"
#include "core/HomeManager.h"
#include "core/LangDataManager.h"
#include "core/SpriteRefs.h"
#include "core/TimeStepManager.h"
#include "platform/engine/CloneMap.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Tween.h"
#include "platform/engine/TweenBuilder.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/Text.h"

namespace veredicto {

namespace {

constexpr Color kIconDisc = Color::FromBytes(126, 154, 246);
constexpr Color kLevelZeroTxt = Color::FromBytes(126, 154, 246);
// The daily deck, played today and not yet.
constexpr Color kPlayedTopBg = Color::FromBytes(90, 87, 185);
constexpr Color kPlayedDisc = Color::FromBytes(45, 46, 131);
constexpr Color kPlayedBar = Color::FromBytes(90, 87, 185);
constexpr Color kPlayedTxt = Color::FromBytes(45, 46, 131);
constexpr Color kOpenTopBg = Color::FromBytes(233, 155, 60);
constexpr Color kOpenDisc = Color::FromBytes(233, 184, 77);
constexpr Color kOpenBar = Color::FromBytes(229, 119, 51);
constexpr Color kGuardianDisc = Color::FromBytes(232, 183, 77);

// The card grows to 1.25 in a quarter of a second and shrinks back in the same time, so a rise
// takes half a second after its delay.
constexpr float kRiseScale = 1.25f;
constexpr float kRiseSecs = 0.25f;
// Decks numbered from here on are the special decks (daily, tournament, news, challenges).
constexpr int32_t kFirstSpecialDeck = 900;

// Needs only a color member, so it serves Image and Text alike.
template <class T>
void Paint(T* element, const Color& color) {
    if (element != nullptr) element->color = color;
}
void SetSprite(Image* image, const std::string& sprite) {
    if (image != nullptr) image->sprite = sprite;
}
void SetText(Text* text, const std::string& value) {
    if (text != nullptr) text->text = value;
}
void Show(SceneObject* object, bool show) {
    if (object != nullptr) object->SetActive(show);
}
// For a SceneObject pointer the plain overload above wins; this one takes components and switches
// the object that carries them.
template <class T>
void Show(T* component, bool show) {
    if (component != nullptr) component->gameObject().SetActive(show);
}

// A picture of the art catalogue by its field, or the field's own name before the catalogue is up.
std::string SpriteFor(std::string_view field) {
    if (SpriteRefs::Instance == nullptr) return std::string(field);
    // A field the catalogue does not know comes back null and also falls back to its own name.
    const std::string* name = SpriteRefs::Instance->Field(field);
    return name != nullptr ? *name : std::string(field);
}

}  // namespace

// Lists each part pointer declared in the header. A part added there needs a line here too, or it
// is left out of the remapping when a card is cloned.
void ThemeCardHandler::RemapReferences(const CloneMap& map) {
    map.Remap(MainBG);
    map.Remap(RefBG);
    map.Remap(TopBG);
    map.Remap(CardCover);
    map.Remap(TopRankBar);
    map.Remap(TopRankTxt);
    map.Remap(TopTemporalDeckIcon);
    map.Remap(TopTournamentTimerBanner);
    map.Remap(TopTournamentTimerBannerTxt);
    map.Remap(TopTitleTxt);
    map.Remap(LegalNoticeTxt);
    map.Remap(TopIconSpriteBG);
    map.Remap(TopIconSprite);
    map.Remap(TopSubIconSprite);
    map.Remap(TopEntrarTxt);
    map.Remap(GuardianParticles);
    map.Remap(LvlUpParticles);
}

// A deck value of zero or below is only stored: the card is neither placed nor painted. The level
// has to be read before SetCardData, which tests it for the guardian look.
void ThemeCardHandler::Init(DeckTheme theme) {
    myTheme = theme;
    if (EnumValue(theme) <= 0) return;
    mytier = HomeManager::Instance ? HomeManager::Instance->CurUserData.GetKnowledgeTierForTheme(theme)
                                   : KnowledgeTier::Nivel_00;
    SetSortBase(EnumValue(theme));
    SetCardData();
    UpdateExpOnCard();
}

// An order number of 3 gives a base of 3 * 15 = 45. The card then goes in front of the first
// sibling card with a higher base, which gives the right place only while the other cards already
// stand in ascending order.
void ThemeCardHandler::SetSortBase(int32_t orderNum) {
    // The template lists its parts in drawing order (body, band, texts and icons, cover, seasonal
    // marker), so within a card the hierarchy draws them; between cards the higher base draws
    // over the lower one, which the holder's sibling order carries.
    mySortBase = orderNum * SortDepth;
    SceneObject* holder = gameObject().parent();
    if (holder == nullptr) return;
    // Starts as the end of the list, which stays the target when no sibling has a higher base.
    size_t index = holder->childCount();
    for (size_t i = 0; i < holder->childCount(); ++i) {
        SceneObject* sibling = holder->child(i);
        // Skipped siblings, and those that are not cards, are not compared but still count as
        // positions, because the index runs over all children.
        if (sibling == &gameObject() || sibling->isDestroyed()) continue;
        auto* other = sibling->GetComponent<ThemeCardHandler>();
        if (other != nullptr && other->mySortBase > mySortBase) {
            index = i;
            break;
        }
    }
    const size_t mine = gameObject().siblingIndex();
    // Example: the card has base 45 at position 0, followed by bases 30 and 60. The search stops
    // at 2, the step down makes it 1, and the order becomes 30, 45, 60.
    if (index > mine) --index;  // taking the card out moves the later siblings down by one
    gameObject().SetSiblingIndex(index);
}

// Later steps paint over earlier ones: the common look first, then the guardian look, then the
// daily deck's, so the order of the blocks matters.
void ThemeCardHandler::SetCardData() {
    Paint(TopIconSpriteBG, kIconDisc);
    if (SpriteRefs::Instance != nullptr) SetSprite(TopIconSprite, SpriteRefs::Instance->GetThemeDeckIcon(myTheme));
    std::string title = GlobalVars::GetThemeTitleTxt(myTheme);
    if (myTheme == DeckTheme::Videojuegos || myTheme == DeckTheme::SeriesAnimadas)
        title = "<size=6.6>" + title;
    else if (myTheme == DeckTheme::Galvorn)
        title = "<size=7.7>" + title;
    SetText(TopTitleTxt, title);
    Show(TopTemporalDeckIcon, GlobalVars::IsThemeSeasonal(myTheme));
    if (mytier == KnowledgeTier::Nivel_10) SetGuardianMode();

    if (myTheme == DeckTheme::DailyDeck) {
        // Without a home manager the deck counts as not yet played.
        const bool played = HomeManager::Instance != nullptr && HomeManager::Instance->PlayedDailyToday;
        if (played) {
            SetSprite(MainBG, SpriteFor("ThemeCardBgDefault"));
            Paint(TopBG, kPlayedTopBg);
            Paint(TopIconSpriteBG, kPlayedDisc);
            Paint(TopRankBar, kPlayedBar);
            SetSprite(TopIconSprite, SpriteFor("DailyDeckOffIcon"));
            Paint(TopTitleTxt, kPlayedTxt);
            Paint(TopRankTxt, kPlayedTxt);
            SetGuardianParticles(false);
        } else {
            SetSprite(MainBG, SpriteFor("DailyDeckOnBg"));
            Paint(TopBG, kOpenTopBg);
            Paint(TopIconSpriteBG, kOpenDisc);
            Paint(TopRankBar, kOpenBar);
            SetSprite(TopIconSprite, SpriteFor("DailyDeckOnIcon"));
            Paint(TopTitleTxt, Color::White());
            Paint(TopRankTxt, Color::White());
        }
        // With the level at zero, the next SetCardData skips the guardian look for this deck.
        mytier = KnowledgeTier::Nivel_00;
        const CivilDate today = TimeStepManager::LocalToday();
        SetText(TopRankTxt, std::to_string(today.Day) + " " + GlobalVars::GetMonthString(today.Month));
    }
    Show(LegalNoticeTxt, myTheme == DeckTheme::Galvorn);
}

// Decks from 900 up leave early, and of those only the daily one is redrawn. For the others the
// level is read again rather than reused, as a game may have raised it since Init.
void ThemeCardHandler::UpdateExpOnCard() {
    if (EnumValue(myTheme) >= kFirstSpecialDeck) {
        if (myTheme != DeckTheme::DailyDeck) return;
        if (HomeManager::Instance != nullptr && HomeManager::Instance->CurUserData.ShowCalendarNotif)
            HomeManager::Instance->AnimCalendarNotif(true);
        SetCardData();
        return;
    }
    mytier = HomeManager::Instance ? HomeManager::Instance->CurUserData.GetKnowledgeTierForTheme(myTheme)
                                   : KnowledgeTier::Nivel_00;
    Paint(TopRankBar, GlobalVars::GetKnowledgeBgColor(mytier));
    SetText(TopRankTxt, GlobalVars::KnowledgeTierToString(mytier));
    Paint(TopRankTxt, mytier == KnowledgeTier::Nivel_00 ? kLevelZeroTxt : Color::White());
    // Comes last because it replaces the bar colour and level caption set just above.
    if (mytier == KnowledgeTier::Nivel_10) SetGuardianMode();
}

// Reached from both painting passes, so it may run several times on one card; repeating it gives
// the same look.
void ThemeCardHandler::SetGuardianMode() {
    SetSprite(MainBG, SpriteFor("ThemeCardBgGuardian"));
    Paint(TopBG, GlobalVars::Nivel10BgColor);
    Paint(TopRankBar, GlobalVars::Nivel10BgColor);
    Paint(TopIconSpriteBG, kGuardianDisc);
    SetText(TopRankTxt, LangDataManager::GetLangTxt("Modo_Juego_GuardianSubtitle"));
    Paint(TopRankTxt, Color::White());
    SetGuardianParticles(true);
}

void ThemeCardHandler::AnimNewTierTxt(float delay) {
    // mytier is still the level last drawn, so a card that has just reached level 10 plays its
    // rise, while one already drawn at 10 does not.
    if (mytier == KnowledgeTier::Nivel_10 && myTheme != DeckTheme::DailyDeck) return;
    // Held through the delay and both tweens: with a delay of 1 second it is released after 1 +
    // 0.25 + 0.25 = 1.5 seconds, by the second tween's completion.
    GlobalVars::OnAnimLock = true;
    if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayLvlUpSFX(delay);
    Tween::Scale(gameObject(), kRiseScale, kRiseSecs)
        .SetDelay(delay)
        .SetEase(Ease::InOutQuart)
        .SetOnComplete([this] {
            if (LvlUpParticles != nullptr) {
                LvlUpParticles->gameObject().SetActive(true);
                LvlUpParticles->Play();
            }
            // Switched on whatever the new level; the daily deck's redraw switches it off again.
            SetGuardianParticles(true);
            // The redraw happens at full size and reads the level from the user data, which must
            // hold the new value by then.
            UpdateExpOnCard();
            Tween::Scale(gameObject(), 1.0f, kRiseSecs).SetEase(Ease::InOutQuart).SetOnComplete([] {
                GlobalVars::OnAnimLock = false;
            });
        });
}

void ThemeCardHandler::SetGuardianParticles(bool on) {
    if (GuardianParticles == nullptr) return;
    GuardianParticles->gameObject().SetActive(on);
    // The playing test keeps a repaint from restarting an effect that is already running.
    if (on && !GuardianParticles->isPlaying()) GuardianParticles->Play();
}

}  // namespace veredicto
