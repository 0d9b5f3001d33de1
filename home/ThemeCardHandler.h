#pragma once
// One deck card of the home carousel: the deck's icon and title, the player's knowledge level
// for it (the date, on the daily deck), the guardian look from level 10 and the seasonal marker;
// and the level rise played after a finished classic game. The carousel places, scales and
// selects the cards; this only draws them.

#include <cstdint>

#include "core/DeckTheme.h"
#include "core/KnowledgeTier.h"
#include "platform/engine/Component.h"

namespace veredicto {

class Image;
class ParticleSystem;
class Text;

class ThemeCardHandler : public Component {
  public:
    // Drawing-order range reserved per card.
    static constexpr int32_t SortDepth = 15;

    DeckTheme myTheme = DeckTheme::None;
    KnowledgeTier mytier = KnowledgeTier::Nivel_00;  // the level as last drawn; 0 on the daily deck
    float myCarouselNormVal = 0.0f;                   // the card's slot, written by the carousel
    int32_t mySortBase = 0;

    // Parts, set in the template (each may be missing).
    Image* MainBG = nullptr;
    Image* RefBG = nullptr;  // its rect gives the card's width to the carousel
    Image* TopBG = nullptr;
    SceneObject* CardCover = nullptr;
    Image* TopRankBar = nullptr;
    Text* TopRankTxt = nullptr;
    SceneObject* TopTemporalDeckIcon = nullptr;
    SceneObject* TopTournamentTimerBanner = nullptr;
    Text* TopTournamentTimerBannerTxt = nullptr;
    Text* TopTitleTxt = nullptr;
    Text* LegalNoticeTxt = nullptr;
    Image* TopIconSpriteBG = nullptr;
    Image* TopIconSprite = nullptr;
    Image* TopSubIconSprite = nullptr;
    Text* TopEntrarTxt = nullptr;
    ParticleSystem* GuardianParticles = nullptr;
    ParticleSystem* LvlUpParticles = nullptr;

    void RemapReferences(const CloneMap& map) override;

    void Init(DeckTheme theme);
    void SetSortBase(int32_t orderNum);
    void SetCardData();
    void UpdateExpOnCard();
    void SetGuardianMode();
    void AnimNewTierTxt(float delay);

  private:
    void SetGuardianParticles(bool on);
};

}  // namespace veredicto
