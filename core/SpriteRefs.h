/*
 * Holds one string per image and offers look-ups from game values to those strings. The X-list is
 * expanded twice: here it declares the fields, and in the source file it fills the table that
 * pairs each field's name with its member. Look-ups either return a field directly or build a name
 * and search that table. An image added to the list is therefore findable at once, while renaming
 * a field can break a built name without a compile error. Field gives write access to the same
 * strings, and a changed value is what later look-ups return.
 */
#pragma once
// The catalogue of the game's images and fonts: one named reference per picture (its sprite name,
// which the presenter resolves under resources/sprites) and the look-ups that turn a theme, trophy,
// mode and tier, collection number or band into the right one. A look-up answers the empty name
// (no image) for a key it does not know; callers hide the image then. Read-only after creation.
//
// Sections: the fields (one X-list, so every field is declared, named and listed once); fonts;
// look-ups.

#include <string>
#include <string_view>
#include <vector>

#include "core/BadgeTier.h"
#include "core/DeckTheme.h"
#include "core/GameMode.h"
#include "core/RadivoPercentile.h"
#include "core/RadivoPorcentaje.h"
#include "core/TrophyType.h"
#include "platform/engine/Component.h"

// Each field holds the sprite of its own name unless the scene sets another.
// clang-format off
#define VEREDICTO_SPRITE_FIELDS(X) \
    /* deck icons */ \
    X(GeneralIcon) X(PeliculasIcon) X(SeriesIcon) X(CienciaIcon) X(HistoriaIcon) X(CulturaPopIcon) \
    X(MundialIcon) X(MusicIcon) X(Recap2022Icon) X(VideojuegosIcon) X(AnimeIcon) X(PremiosLauvrelIcon) \
    X(BanderasIcon) X(GalvornIcon) X(GeografiaIcon) X(LogosIcon) X(SeriesAnimadasIcon) X(ArteIcon) \
    X(PondraIcon) X(FamososIcon) X(TerrorIcon) X(LibrosIcon) X(Recap2023Icon) X(JuegosOlimpicosIcon) \
    X(CDMXIcon) X(Recap2024Icon) X(MundialBrontalIcon) X(SeleccionMexicanaIcon) X(TournamentIcon) X(RetasIcon) \
    X(NewsIcon) X(NewsOffIcon) \
    /* answer and timer marks */ \
    X(CorrectSquareIcon) X(IncorrectSquareIcon) X(TimeoutSquareIcon) X(TimeoutClockSmall) \
    X(TimeoutHourglassSmall) X(CorrectCheckmark) X(TimerBarCorrect) X(TimerBarIncorrect) X(TimerBarTimeout) \
    X(TimerBarSpecial) X(TimerBarSpecialCorrect) X(TimerBarSpecialIncorrect) \
    /* locks and pause */ \
    X(LockClosed) X(LockOpen) X(PauseBtnUnpause) \
    /* mode badges */ \
    X(ModeASlot) X(ModeABronze) X(ModeASilver) X(ModeAGold) X(ModeBSlot) X(ModeBBronze) X(ModeBSilver) \
    X(ModeBGold) X(ModeCSlot) X(ModeCBronze) X(ModeCSilver) X(ModeCGold) X(ModeASlotBig) X(ModeABronzeBig) \
    X(ModeASilverBig) X(ModeAGoldBig) X(ModeBSlotBig) X(ModeBBronzeBig) X(ModeBSilverBig) X(ModeBGoldBig) \
    X(ModeCSlotBig) X(ModeCBronzeBig) X(ModeCSilverBig) X(ModeCGoldBig) X(ModeBBronzeHuge) X(ModeBSilverHuge) \
    X(ModeBGoldHuge) X(ModeCBronzeHuge) X(ModeCSilverHuge) X(ModeCGoldHuge) \
    /* game-over and misc. panels */ \
    X(GameOverBigHexagon) X(RazWhiteFace) X(BigLaurel) X(BigPurpleEye) X(SnakeContainer) \
    X(WhiteSquareOutlined) X(CardCollectionBGPink) X(CardCollectionBGBlue) X(SpecialCardAnswerBlueBG) \
    X(SpecialCardAnswerYellowBG) X(UiEnergyBarSmall) X(UiEnergyBarLarge) \
    /* settings icons */ \
    X(SFXOn) X(SFXOff) X(VibeOn) X(VibeOff) X(MusicOn) X(MusicOff) X(ToggleOn) X(ToggleOff) \
    X(SettingsBulletOn) X(SettingsBulletOff) X(OptionsHamburgerIcon) X(OptionsCrossIcon) \
    /* small portal frames */ \
    X(MiniPortalFrameOpen) X(MiniPortalFrameClosed) \
    /* carousel portal backgrounds */ \
    X(PortalBGCulturaGeneral) X(PortalBGPeliculas) X(PortalBGSeries) X(PortalBGCiencia) X(PortalBGHistoria) \
    X(PortalBGCulturaPop) X(PortalBGMundial) X(PortalBGMusic) X(PortalBGRecap2022) X(PortalBGVideojuegos) \
    X(PortalBGAnime) X(PortalBGPremiosLauvrel) X(PortalBGBanderas) X(PortalBGGalvorn) X(PortalBGGeografia) \
    X(PortalBGLogos) X(PortalBGSeriesAnimadas) X(PortalBGArte) X(PortalBGPondra) X(PortalBGFamosos) \
    X(PortalBGTerror) X(PortalBGLibros) X(PortalBGRecap2023) X(PortalBGJuegosOlimpicos) X(PortalBGCDMX) \
    X(PortalBGRecap2024) X(PortalBGMundialBrontal) X(PortalBGSeleccionMexicana) X(PortalBGTournament) \
    X(PortalBGRetas) X(PortalBGNews) \
    /* tiled backgrounds */ \
    X(TiledBGCiencia) X(TiledBGSeries) X(TiledBGCulturaGeneral) X(TiledBGHistoria) X(TiledBGPeliculas) \
    /* static backgrounds */ \
    X(StaticBGCulturaGeneral) X(StaticBGPeliculas) X(StaticBGSeries) X(StaticBGCiencia) X(StaticBGHistoria) \
    X(StaticBGCulturaPop) X(StaticBGMundial) X(StaticBGMusic) X(StaticBGRecap2022) X(StaticBGVideojuegos) \
    X(StaticBGAnime) X(StaticBGPremiosLauvrel) X(StaticBGBanderas) X(StaticBGGalvorn) X(StaticBGGeografia) \
    X(StaticBGLogos) X(StaticBGSeriesAnimadas) X(StaticBGArte) X(StaticBGPondra) X(StaticBGFamosos) \
    X(StaticBGTerror) X(StaticBGLibros) X(StaticBGRecap2023) X(StaticBGJuegosOlimpicos) X(StaticBGCDMX) \
    X(StaticBGRecap2024) X(StaticBGMundialBrontal) X(StaticBGSeleccionMexicana) X(StaticBGTournament) \
    X(StaticBGRetas) X(StaticBGNews) \
    /* card corners */ \
    X(CornerTriangleCulturaGeneral) X(CornerTrianglePeliculas) X(CornerTriangleSeries) \
    X(CornerTriangleCiencia) X(CornerTriangleHistoria) X(CornerTriangleCulturaPop) X(CornerTriangleMundial) \
    X(CornerTriangleMusic) X(CornerTriangleRecap2022) X(CornerTriangleVideojuegos) X(CornerTriangleAnime) \
    X(CornerTrianglePremiosLauvrel) X(CornerTriangleBanderas) X(CornerTriangleGalvorn) \
    X(CornerTriangleGeografia) X(CornerTriangleLogos) X(CornerTriangleSeriesAnimadas) X(CornerTriangleArte) \
    X(CornerTrianglePondra) X(CornerTriangleFamosos) X(CornerTriangleTerror) X(CornerTriangleLibros) \
    X(CornerTriangleRecap2023) X(CornerTriangleJuegosOlimpicos) X(CornerTriangleCDMX) \
    X(CornerTriangleRecap2024) X(CornerTriangleMundialBrontal) X(CornerTriangleSeleccionMexicana) \
    X(CornerTriangleTournament) X(CornerTriangleRetas) X(CornerTriangleRetasGroup) X(CornerTriangleNews) \
    /* mascot */ \
    X(RazFaceDefault) X(RazFaceCierto) X(RazFaceNoCierto) X(RazFaceCorrect) X(RazFaceIncorrect) \
    X(RazHeadSmall) X(RazHeadLarge) X(RazYesHandSmall) X(RazYesHandLarge) X(RazNoHandSmall) X(RazNoHandLarge) \
    X(RazFaceLarge) X(RazQuestionHandL) X(RazQuestionHandR) X(RazBookClosed) X(RazBookOpen) \
    /* cards, buttons and notices */ \
    X(CardCoverDefault) X(CardCoverSpecial) X(SpecialCardUnlockSeq) X(GenericBtnGray) X(GenericBtnBlue) \
    X(GenericBtnPink) X(GenericBtnWhite) X(GenericBtnYellow) X(UnlockNotificationVertical) X(AdIcon) \
    X(SurveyIcon) X(TimerBgDefault) X(TimerBgRed) X(ThemeCardBgDefault) X(ThemeCardBgGuardian) \
    X(NewDecksCardBg) X(NewDecksCardIcon) \
    /* daily deck */ \
    X(DailyDeckOnBg) X(DailyDeckOffBg) X(DailyDeckOnIcon) X(DailyDeckOffIcon) X(DailyDeckCarouselBg) \
    X(DailyDeckSubmenuBg) X(DailyDeckCorner) \
    /* trophies */ \
    X(TrophyMaxSeries) X(TrophyMaxCulture) X(TrophyMaxSci) X(TrophyMaxHistory) X(TrophyMaxPeliculas) \
    X(TrophyMaxCulturaPop) X(TrophyMaxMundial) X(TrophyMaxMusic) X(TrophyMaxRecap2022) X(TrophyMaxVideojuegos) \
    X(TrophyMaxAnime) X(TrophyMaxPremiosLauvrel) X(TrophyMaxBanderas) X(TrophyMaxGalvorn) \
    X(TrophyMaxGeografia) X(TrophyMaxLogos) X(TrophyMaxSeriesAnimadas) X(TrophyMaxArte) X(TrophyMaxPondra) \
    X(TrophyMaxFamosos) X(TrophyMaxTerror) X(TrophyMaxLibros) X(TrophyMaxRecap2023) \
    X(TrophyMaxJuegosOlimpicos) X(TrophyMaxCDMX) X(TrophyMaxRecap2024) X(TrophyMaxMundialBrontal) \
    X(TrophyMaxSeleccionMexicana) X(TrophyCorrectT1) X(TrophyCorrectT2) X(TrophyCorrectT3) \
    X(TrophyIncorrectT1) X(TrophyIncorrectT2) X(TrophyIncorrectT3) X(TrophyPerfectGameT1) \
    X(TrophyPerfectGameT2) X(TrophyPerfectGameT3) X(TrophyCollectionT1) X(TrophyCollectionT2) \
    X(TrophyCollectionT3) X(TrophyTimeoutT1) X(TrophyTimeoutT2) X(TrophyArcadeT1) X(TrophyArcadeT2) X(MedalT1) \
    X(MedalT2) X(MedalT3) X(GuardianT1) X(GuardianT2) X(GuardianT3) X(MedalFlash) X(GuardianT1Flash) \
    X(GuardianT2Flash) X(GuardianT3Flash) \
    /* calendar */ \
    X(CalendarNoDayIcon) X(CalendarBronzeIcon) X(CalendarSilverIcon) X(CalendarGoldIcon) \
    X(CalendarParticipationIcon) \
    /* sponsor video controls */ \
    X(CustomAdAudioOnIcon) X(CustomAdAudioOffIcon) X(CustomAdCloseBtnOff) X(CustomAdCloseBtnOn) \
    /* sponsor logos, small */ \
    X(CustomAdSubmenuBrandLogoWembra) X(CustomAdSubmenuBrandLogoGalvorn) X(CustomAdSubmenuBrandLogoGraspo) \
    X(CustomAdSubmenuBrandLogoVimmet) X(CustomAdSubmenuBrandLogoTrevo) X(CustomAdSubmenuBrandLogoPelko) \
    X(CustomAdSubmenuBrandLogoCDMX) X(CustomAdSubmenuBrandLogoOlvenia) X(CustomAdSubmenuBrandLogoZefra) \
    X(CustomAdSubmenuBrandLogoBrontal) X(CustomAdSubmenuBrandLogoSeleccionMexicana) \
    X(CustomAdSubmenuBrandLogoNerilo) X(CustomAdSubmenuBrandLogoKalvero) \
    /* sponsor logos, video */ \
    X(CustomAdBrandLogoWembra) X(CustomAdBrandLogoGalvorn) X(CustomAdBrandLogoGraspo) \
    X(CustomAdBrandLogoVimmet) X(CustomAdBrandLogoTrevo) X(CustomAdBrandLogoOmbri) X(CustomAdBrandLogoPelko) \
    X(CustomAdBrandLogoCDMX) X(CustomAdBrandLogoOlvenia) X(CustomAdBrandLogoZefra) X(CustomAdBrandLogoBrontal) \
    X(CustomAdBrandLogoSeleccionMexicana) X(CustomAdBrandLogoNerilo) X(CustomAdBrandLogoKalvero) \
    /* sponsor banners */ \
    X(CustomBannerCDMX_ES) X(CustomBannerCDMX_EN) X(CustomBannerZefra_ES) X(CustomBannerBrontal_BG) \
    X(CustomBannerBrontal_01) X(CustomBannerBrontal_02) X(CustomBannerSeleccionMexicana_BG) \
    X(CustomBannerKalvero_BG) \
    /* collection murals */ \
    X(MuralCollection02Top) X(MuralCollection02Bottom) X(MuralCollection03Top) X(MuralCollection03Bottom) \
    X(MuralCollection04Top) X(MuralCollection04Bottom) X(MuralCollection05Top) X(MuralCollection05Bottom) \
    X(MuralCollection06Top) X(MuralCollection06Bottom) \
    /* record backgrounds */ \
    X(GuardianRecordBgPink) X(GuardianRecordBgRed) X(GuardianRecordBgBlue) X(GuardianRecordBgYellow) \
    X(GuardianRecordBgPinkTall) X(GuardianRecordBgRedTall) X(GuardianRecordBgBlueTall) \
    X(GuardianRecordBgYellowTall) X(GuardianRecordBgPlatinumTall) X(GuardianRecordBgHighscoreTall) \
    /* tournament and account screens */ \
    X(TournamentDeckThemeOuterBase) X(TournamentPanelTopIconGreen) X(TournamentPanelTopIconError) \
    X(TournamentPanelTopIconVersus) X(TournamentPanelTopIconExclamationMark) \
    X(TournamentPanelTopIconYellowClock) X(TournamentTicketEnabled) X(TournamentTicketDisabled) \
    X(TournamentCardRazFaceIcon) X(TournamentCardWarningIcon) X(TournamentShareGenericImg) \
    X(TournamentShareBrontalImg) X(AliasInputDefault) X(AliasInputEdited) X(AliasInputError) \
    X(MailInputDefault) X(MailInputEdited) X(MailInputError) X(PasswordInputDefault) X(PasswordInputEdited) \
    X(PasswordInputError) X(UsernameInputDefault) X(UserameInputEdited) X(UsernameInputError) \
    X(EditNameInputDefault) X(EditNameInputEdited) X(EditNameInputError) X(TournamentThemeIconCulturaGeneral) \
    X(TournamentThemeIconPeliculas) X(TournamentThemeIconSeries) X(TournamentThemeIconCiencia) \
    X(TournamentThemeIconHistoria) X(TournamentThemeIconCulturaPop) X(TournamentThemeIconMusica) \
    X(TournamentThemeIconVideojuegos) X(TournamentThemeIconAnime) X(TournamentThemeIconBanderas) \
    X(TournamentThemeIconDestinos) X(TournamentThemeIconLogos) X(TournamentThemeIconSeriesAnimadas) \
    X(TournamentThemeIconArte) X(TournamentThemeIconPondra) X(TournamentThemeIconFamosos) \
    X(TournamentThemeIconTerror) X(TournamentThemeIconLibros) X(TournamentThemeIconRecap2023) \
    X(TournamentThemeIconJuegosOlimpicos) X(TournamentThemeIconCDMX) X(TournamentThemeIconRecap2024) \
    X(TournamentThemeIconMundialBrontal) X(TournamentThemeIconSeleccionMexicana) X(PlatinumCrest) X(GoldCrest) \
    X(SilverCrest) X(BronzeCrest) X(LeaderboardGenericRankBG) X(PlatinumRadivoTrophy) X(GoldRadivoTrophy) \
    X(SilverRadivoTrophy) X(BronzeRadivoTrophy) X(TournamentTrophyPanelParticipationCrest) \
    X(TournamentTrophyPanelParticipationBG) X(TournamentTrophyPanelBronzeCrest) \
    X(TournamentTrophyPanelBronzeBG) X(TournamentTrophyPanelSilverCrest) X(TournamentTrophyPanelSilverBG) \
    X(TournamentTrophyPanelGoldCrest) X(TournamentTrophyPanelGoldBG) X(TournamentTrophyPanelPlatinumCrest) \
    X(TournamentTrophyPanelPlatinumBG) X(TournamentParticipationPinIcon) X(TournamentTrophyBig) \
    X(TournamentParticipationPinBig) \
    /* challenge screens */ \
    X(RetasThemeCardOuterBase) X(RetasResultsTopTitleDefault) X(RetasResultsTopTitleBronze) \
    X(RetasResultsTopTitleSilver) X(RetasResultsTopTitleGold) X(RetasResultsPinkPanelBG) \
    X(RetasResultsYellowPanelBG) X(RetasResultsPinkTopCrest) X(RetasResultsYellowTopCrest) \
    X(RetasResultsAccordionOpenYellow) X(RetasResultsAccordionOpenBlue) X(RetasResultsInfoGeneralBGPink) \
    X(RetasResultsInfoGeneralBGYellow) X(RetasResultsPuestosDestacadosBGBlue) \
    X(RetasResultsPuestosDestacadosBGPink) X(Reta1v1PinkIcon) X(RetaGroupalPinkIcon) X(RetaTag1v1PinkIcon) \
    X(RetaTagGroupalPinkIcon) \
    /* news and survey */ \
    X(NewsThemeCardOuterBase) X(NewsThemeDaysPlayedBg) X(SurveyEntryCheckboxOn) X(SurveyEntryCheckboxOff)
// clang-format on

namespace veredicto {

// The sprite values belong to each object, while FieldNames, ThemeWord and Instance are static.
// Look-ups are const and return copies, so a result stays valid after the component is gone.
class SpriteRefs : public Component {
  public:
    // Starts null. Within this class only Awake touches it, through ClaimInstance, so code that
    // runs earlier can find null and must allow for it.
    static inline SpriteRefs* Instance = nullptr;

// #name turns the identifier into its default text, so X(AdIcon) becomes a string AdIcon holding
// "AdIcon". Renaming an entry therefore also changes the default sprite asked for.
#define VEREDICTO_SPRITE_FIELD(name) std::string name = #name;
    // Expands to one public member per entry. A name listed twice would declare the member twice
    // and fail to compile, which keeps the names in the look-up table unique.
    VEREDICTO_SPRITE_FIELDS(VEREDICTO_SPRITE_FIELD)
#undef VEREDICTO_SPRITE_FIELD

    // Text fonts, by font file name under resources/fonts.
    std::string EpilogueRegularFont = "EpilogueRegularFont";
    // The fonts stand outside the X-list: FieldNames leaves them out and Field answers null for
    // their names, so they are read as members directly.
    std::string EpilogueBoldFont = "EpilogueBoldFont";
    // The default text of a font repeats the member name by hand, so renaming the member does not
    // change the font asked for.
    std::string EpilogueBlackFont = "EpilogueBlackFont";

    // Every image field's name, in declaration order.
    static const std::vector<std::string_view>& FieldNames();
    // The field of that name, or null.
    std::string* Field(std::string_view name);

    // Offers this object to the shared pointer. The fields already hold their default names by
    // then, since those are set during construction.
    void Awake() override;

    // --- Look-ups ---
    std::string GetThemeDeckIcon(DeckTheme theme) const;
    // Has no cases for the daily deck, the guardian tournament, challenges or news, unlike
    // GetThemeDeckIcon. Musica gives TournamentThemeIconMusica, not the Music spelling seen in
    // PortalBGMusic.
    std::string GetTournamentThemeDeckIcon(DeckTheme theme) const;
    // Four special decks have fixed fields and the topics use PortalBG plus ThemeWord, so Musica
    // gives PortalBGMusic. The daily deck's picture is DailyDeckCarouselBg, outside that pattern.
    std::string GetPortalBgForTheme(DeckTheme theme) const;
    // For TorneoGuardian the answer depends on the tournament current at the call, so a kept
    // result can go stale when the tournament changes. For the other decks it depends on the
    // argument and the fields alone.
    std::string GetStaticBgForTheme(DeckTheme theme) const;
    // Five decks have a tiled picture: CulturaGeneral, Peliculas, Series, Ciencia and Historia.
    // Any other deck, the remaining topics included, gets the empty name.
    std::string GetTiledBgForTheme(DeckTheme theme) const;
    // For Retas this gives CornerTriangleRetas, the one-against-one corner. A caller that has a
    // group challenge needs GetRetaCornerTriangle instead.
    std::string GetCornerTriangleForTheme(DeckTheme theme) const;
    // True gives CornerTriangleRetas, false CornerTriangleRetasGroup. There is no unknown key
    // here, so the result is empty only if the field itself is.
    std::string GetRetaCornerTriangle(bool is1v1) const;
    // Covers the MaxLvl trophies by built name and the tiered ones by a fixed list. The Flash
    // pictures, such as GuardianT1Flash, are never chosen here and have to be read from their own
    // fields.
    std::string GetTrophyIcon(TrophyType type) const;
    // colNum runs from 2 to 6 and each number has two halves: 3 gives MuralCollection03Top when
    // topPart is true and MuralCollection03Bottom when it is false. Collection 1 has no mural in
    // the list and gives the empty name.
    std::string GetMuralCollectionSprite(int colNum, bool topPart) const;
    // Yellow for 5 and 1 percent, blue for 15, red for 30, pink for the rest. RadivoNone is among
    // the rest, so a score without a band still gets a background.
    std::string GetTallGuardianRecordBgForRadivoPercentile(RadivoPercentile p) const;
    // The colours are not those of the percentile version: 15 is yellow, 30 blue and 50 red here,
    // whereas there 15 is blue and 30 red. Top5 alone gets platinum, and positions without enough
    // information or participation get pink.
    std::string GetTallGuardianRecordBgForPorcentajeRadivo(RadivoPorcentaje p) const;
    // Top15 gives TournamentTrophyPanelGoldCrest. Bellow50 and the two states without a rank share
    // the Participation crest, so each band has a picture.
    std::string GetTournamentTrophyPanelCrest(RadivoPorcentaje p) const;
    // Uses the same band word as the crest, so the two match when asked for one band: Top30 gives
    // the Silver crest and the Silver background.
    std::string GetTournamentTrophyPanelBG(RadivoPorcentaje p) const;
    // Tier None has a picture too: Timeout with None gives ModeBSlot, and with Silver ModeBSilver.
    // Modes other than DiezDeDiez, Timeout and Arcade have no badge and give the empty name.
    std::string GetBadgeSprite(GameMode mode, BadgeTier tier) const;
    // Takes the same keys as GetBadgeSprite and adds Big to the name: DiezDeDiez with Gold gives
    // ModeAGoldBig. The list has twelve pictures in each of the two sizes.
    std::string GetBadgeSpriteBig(GameMode mode, BadgeTier tier) const;
    // Narrower than the other two badge look-ups: six pictures, Bronze to Gold for Timeout and
    // Arcade. DiezDeDiez in any tier, and tier None in any mode, give the empty name.
    std::string GetBadgeSpriteHuge(GameMode mode, BadgeTier tier) const;
    // The counterpart of the tall percentile look-up, with the same colour for each band. The two
    // switches are separate, so a colour change has to be made in both to keep the sizes alike.
    std::string GetGuardianRecordBgForRadivoPercentile(RadivoPercentile p) const;

    // The word a topic deck's per-theme fields carry ("Music" for Musica, "Geografia" for
    // Destinos); empty outside 1 to 28.
    static std::string_view ThemeWord(DeckTheme theme);

  private:
    // The named field's value, or empty when there is no such field.
    std::string Named(std::string_view name) const;
};

}  // namespace veredicto
