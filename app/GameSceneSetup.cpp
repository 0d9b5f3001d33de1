/*
 * Tells the scene builder about the game's component types, then builds the scene from a
 * directory. Each registration ties a name to a C++ type and, where the scene supplies values, to
 * a binder that moves them from SceneFields into the component's members. Related panels stack
 * their binders, the shared part first. Creation order is kept apart from registration: it is set
 * on the scene by type, in groups running from the text table and managers to the hub and its
 * followers. Build needs both in place before it reads the files.
 */
#include "app/GameSceneSetup.h"

#include "challenges/CreateRetaPanelHandler.h"
#include "challenges/ProcessDeepLinkMngr.h"
#include "challenges/RetaNotifCTAPanelHandler.h"
#include "challenges/RetaPuestosDestacadosEntry.h"
#include "challenges/RetaPuestosDestacadosShareHandler.h"
#include "challenges/RetaRankingEntryHandler.h"
#include "challenges/RetaRankingPanelHandler.h"
#include "challenges/RetaRematchPanelHandler.h"
#include "challenges/RetaResultEntryHandler.h"
#include "challenges/RetaResultadosGeneralesUIHandler.h"
#include "challenges/RetaResults1v1Handler.h"
#include "challenges/RetaThemeEntryHandler.h"
#include "challenges/RetasManager.h"
#include "challenges/RetasUIHandler.h"
#include "core/AnalyticsManager.h"
#include "core/AudioManager.h"
#include "core/CoinTxtHandler.h"
#include "core/HomeManager.h"
#include "core/LangDataManager.h"
#include "core/LangStringHandler.h"
#include "core/ScreenManager.h"
#include "core/SpriteRefs.h"
#include "engagement/AdManager.h"
#include "engagement/AwardDispatcherManager.h"
#include "engagement/CardCollectionHandler.h"
#include "engagement/CollectionCardHandler.h"
#include "engagement/CollectionCardHandlerV2.h"
#include "engagement/CollectionInstanceHandler.h"
#include "engagement/TrophyTriggerArea.h"
#include "online/TournamentShelfTrophyHandler.h"
#include "engagement/CustomAdHandler.h"
#include "engagement/CustomSurveyHandler.h"
#include "engagement/SurveyEntryHandler.h"
#include "engagement/GameNotificationsHandler.h"
#include "engagement/GreatGameShareableMomentHandler.h"
#include "engagement/ShareableMomentManager.h"
#include "engagement/NewsDeckHandler.h"
#include "engagement/NewsDeckManager.h"
#include "engagement/NewsPopupPanelHandler.h"
#include "engagement/NewsUpdatePanelHandler.h"
#include "core/PathSplineHandler.h"
#include "gameplay/CheckAnswersHandler.h"
#include "gameplay/CoinSplineAnimHandler.h"
#include "gameplay/EnergyBarHandler.h"
#include "gameplay/RadivoBarHandler.h"
#include "gameplay/RateMePanelHandler.h"
#include "gameplay/EnergyFillerHandler.h"
#include "gameplay/GameLoopManager.h"
#include "gameplay/SwipeZoneHandler.h"
#include "gameplay/QuestionChallengeHandler.h"
#include "gameplay/QuestionImageLoader.h"
#include "gameplay/RazBarHandler.h"
#include "gameplay/SpendEnergyPanelHandler.h"
#include "gameplay/SimpleCardHandler.h"
#include "gameplay/TimerBarHandler.h"
#include "home/AndroidBackBtnManager.h"
#include "home/CalendarDayObjHandler.h"
#include "home/ComingSoonPanelHandler.h"
#include "home/DailyDeckCalendarHandler.h"
#include "home/HomeMenuHandler.h"
#include "home/CarouselPressArea.h"
#include "home/MenuCarouselHandler.h"
#include "home/MiniPortalHandler.h"
#include "home/NewDeckPanelHandler.h"
#include "home/OnboardManager.h"
#include "home/SubMenuCardHandler.h"
#include "online/AccountPopupPanelHandler.h"
#include "online/AliasPanelHandler.h"
#include "online/BrontalMailReminderPopupHandler.h"
#include "online/EditAliasBtnHandler.h"
#include "online/LoginPanelHandler.h"
#include "online/PrintCurAliasOnUI.h"
#include "online/RegistrationWithAliasPanelHandler.h"
#include "online/RestorePasswordPanelHandler.h"
#include "home/ThemeCardHandler.h"
#include "online/FirebaseManager.h"
#include "online/LeaderboardEntryHandler.h"
#include "online/LeaderboardUIHandler.h"
#include "online/PlayFabSingleton.h"
#include "online/TournamentManager.h"
#include "online/TournamentUIHandler.h"
#include "online/TrophyBannerHandler.h"
#include "online/TournamentRewardPanelHandler.h"
#include "platform/engine/Scene.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Text.h"

namespace veredicto {

namespace {

// One function per game folder, so each screen's components are registered beside their
// neighbours.

// The fields every slide-in popup takes from the scene.
void BindPanelBase(TournamentPanelBase& c, SceneFields& f) {
    // Plain values are read with the member's present value as the fallback, so a field that the
    // scene leaves out keeps the default the class gave it. The other binders follow the same
    // pattern for their numbers, flags and strings.
    c.isRetaPanel = f.Bool("isRetaPanel", c.isRetaPanel);
    c.isNewsPanel = f.Bool("isNewsPanel", c.isNewsPanel);
    // A reference is written straight into the member, with no fallback handed over. The quoted
    // key is what scene files use, so renaming the member alone leaves them valid, while changing
    // the key means changing the files with it.
    f.Reference("myRect", c.myRect);
    c.outPos = f.Int("outPos", c.outPos);
    f.Reference("WaitingResponseImg", c.WaitingResponseImg);
}

void RegisterCore(ComponentRegistry& registry) {
    // Registered by name alone, so no scene field is bound to this type here. Its early place at
    // start-up comes from SetCreationOrder and not from standing first in this function.
    registry.Register<LangDataManager>("LangDataManager");
    registry.Register<ScreenManager>("ScreenManager");
    // The fields are walked by name instead of being listed, so a picture added to FieldNames is
    // picked up without a change here. Has is asked first so that absent names keep the value they
    // hold; the empty fallback of String is therefore not what protects them. The result of Field
    // is used unchecked, so it must give a valid pointer for each name that FieldNames lists.
    registry.Register<SpriteRefs>("SpriteRefs", [](SpriteRefs& c, SceneFields& f) {
        // A field may point at another picture than the one of its own name.
        for (std::string_view name : SpriteRefs::FieldNames())
            if (f.Has(name)) *c.Field(name) = f.String(name, "");
    });
    registry.Register<AnalyticsManager>("AnalyticsManager");
    registry.Register<AudioManager>("AudioManager");
    // The key says which text a label shows, and both values can differ from one label object to
    // the next. Labels are put in a late creation group further down, because they read the table
    // held by LangDataManager.
    registry.Register<LangStringHandler>("LangStringHandler", [](LangStringHandler& c, SceneFields& f) {
        c.LangKey = f.String("LangKey", c.LangKey);
        c.onUI = f.Bool("onUI", c.onUI);
    });
    // The longest binder, because the hub is handed its parts here one by one. A new part needs
    // both a member and a line in this list; without the line, this binder leaves the member as
    // the class initialised it, even if the scene file names it.
    registry.Register<HomeManager>("HomeManager", [](HomeManager& c, SceneFields& f) {
        f.Reference("SplashGroup", c.SplashGroup);
        f.Reference("SplashTopping", c.SplashTopping);
        f.Reference("TessaSplashImg", c.TessaSplashImg);
        f.Reference("SplashImg", c.SplashImg);
        f.Reference("CalendarHomeBtn", c.CalendarHomeBtn);
        f.Reference("FadeTopping", c.FadeTopping);
        f.Reference("HomeCanvasGroup", c.HomeCanvasGroup);
        f.Reference("RazBook", c.RazBook);
        f.Reference("RazBookBtn", c.RazBookBtn);
        f.Reference("RazBookSparkles", c.RazBookSparkles);
        f.Reference("EnergyTimerGroup", c.EnergyTimerGroup);
        f.Reference("EnergyRefillTxt", c.EnergyRefillTxt);
        f.Reference("RazTxtBoxDesc", c.RazTxtBoxDesc);
        f.Reference("TopEnergyBar", c.TopEnergyBar);
        f.Reference("MainMenuBG", c.MainMenuBG);
        // The prefab goes through the same Reference call as the objects around it; this binder
        // makes no difference between a template and an object already in the scene.
        f.Reference("ThemeCardPrefab", c.ThemeCardPrefab);
        f.Reference("ThemeCardsHolder", c.ThemeCardsHolder);
        f.Reference("BackBtnGroup", c.BackBtnGroup);
        f.Reference("GenericGameBgStacks", c.GenericGameBgStacks);
        f.Reference("StaticGameBg", c.StaticGameBg);
        f.Reference("StaticBgBottomLegalNotice", c.StaticBgBottomLegalNotice);
        // Other components are wired in the same way as plain objects. The hub is created before
        // its followers, so a bound reference should not be read as a sign that the other
        // component has already been set up.
        f.Reference("subMenuHandler", c.subMenuHandler);
        f.Reference("AppNeedsUpdatePanelHandler", c.AppNeedsUpdatePanelHandler);
        f.Reference("RazTxtBoxGroup", c.RazTxtBoxGroup);
        f.Reference("RazTxtBoxBg", c.RazTxtBoxBg);
        f.Reference("RazTxtBoxTitle", c.RazTxtBoxTitle);
        f.Reference("RazTxtBoxEsperarBtn", c.RazTxtBoxEsperarBtn);
        f.Reference("RazTxtBoxPagarBtn", c.RazTxtBoxPagarBtn);
        f.Reference("RazTxtBoxPagarIcon", c.RazTxtBoxPagarIcon);
        f.Reference("RazTxtBoxPagarCanvasGroup", c.RazTxtBoxPagarCanvasGroup);
        f.Reference("RazTxtBoxVerVideoBtn", c.RazTxtBoxVerVideoBtn);
        f.Reference("RazTxtBoxVerVideoIcon", c.RazTxtBoxVerVideoIcon);
        f.Reference("RazTxtBoxVerVideoBtnTxt", c.RazTxtBoxVerVideoBtnTxt);
        f.Reference("RazTxtBoxVerVideoCanvasGroup", c.RazTxtBoxVerVideoCanvasGroup);
        f.Reference("RazTxtBoxRetasEntendidoBtn", c.RazTxtBoxRetasEntendidoBtn);
        f.Reference("RazTxtBoxRetasMejorDespuesBtn", c.RazTxtBoxRetasMejorDespuesBtn);
        f.Reference("RazTxtBoxRetasJugarBtn", c.RazTxtBoxRetasJugarBtn);
        f.Reference("RazTxtBoxShareBtn", c.RazTxtBoxShareBtn);
        f.Reference("RazAvatar", c.RazAvatar);
        f.Reference("RazHandL", c.RazHandL);
        f.Reference("RazHandR", c.RazHandR);
        f.Reference("RazBookNotif", c.RazBookNotif);
        f.Reference("TrophyNotif", c.TrophyNotif);
        f.Reference("CalendarNotif", c.CalendarNotif);
        // The lower-case h in "handler" is part of the key. Tidying it in the string would part it
        // from scene files that use this spelling.
        f.Reference("dailyDeckCalendarhandler", c.dailyDeckCalendarhandler);
        f.Reference("newDeckPanelHandler", c.newDeckPanelHandler);
        f.Reference("NewsHomeBtn", c.NewsHomeBtn);
        f.Reference("homeMenuHandlerRef", c.homeMenuHandlerRef);
        f.Reference("HomeCollectionGroup", c.HomeCollectionGroup);
        f.Reference("RazAvatarCanvasGroup", c.RazAvatarCanvasGroup);
        f.Reference("TiledBG", c.TiledBG);
        f.Reference("TutoCard01", c.TutoCard01);
        f.Reference("TutoCard02", c.TutoCard02);
        f.Reference("TutoCard03", c.TutoCard03);
        f.Reference("TutoCardModeA", c.TutoCardModeA);
        f.Reference("TutoCardModeB", c.TutoCardModeB);
        f.Reference("TutoCardModeC", c.TutoCardModeC);
        f.Reference("ComingSoonPanelRef", c.ComingSoonPanelRef);
        f.Reference("menuCarouselRef", c.menuCarouselRef);
    });
    // Nothing is bound here, yet the type still needs its entry, since registration is what links
    // the name in a scene file to the class.
    registry.Register<CoinTxtHandler>("CoinTxtHandler");
}

void RegisterGameplay(ComponentRegistry& registry) {
    registry.Register<SwipeZoneHandler>("SwipeZoneHandler");
    registry.Register<GameLoopManager>("GameLoopManager");
    // Each slot has a key of its own, from EnergySlot01 to EnergySlot05, and is bound separately.
    // A sixth slot would need a new member and a new line, not just another object in the scene.
    registry.Register<EnergyBarHandler>("EnergyBarHandler", [](EnergyBarHandler& c, SceneFields& f) {
        f.Reference("BarBG", c.BarBG);
        f.Reference("EnergySlot01", c.EnergySlot01);
        f.Reference("EnergySlot02", c.EnergySlot02);
        f.Reference("EnergySlot03", c.EnergySlot03);
        f.Reference("EnergySlot04", c.EnergySlot04);
        f.Reference("EnergySlot05", c.EnergySlot05);
    });

    // --- The game screen: card views, progress marks, energy meter, mascot bar, pictures ---
    // (their parts are found by name below their own objects, so no fields are read here)
    registry.Register<QuestionImageLoader>("QuestionImageLoader");
    registry.Register<SimpleCardHandler>("SimpleCardHandler");
    registry.Register<QuestionChallengeHandler>("QuestionChallengeHandler");
    registry.Register<TimerBarHandler>("TimerBarHandler");
    registry.Register<EnergyFillerHandler>("EnergyFillerHandler");
    registry.Register<RazBarHandler>("RazBarHandler");

    // --- After the game: the answer review and the result widgets ---
    registry.Register<CheckAnswersHandler>("CheckAnswersHandler");
    registry.Register<RateMePanelHandler>("RateMePanelHandler");
    // Only the end of the path is taken from the scene. The binder reads no start point, so that
    // has to come from somewhere other than a field bound here.
    registry.Register<CoinSplineAnimHandler>("CoinSplineAnimHandler", [](CoinSplineAnimHandler& c, SceneFields& f) {
        f.Reference("EndPos", c.EndPos);
    });
    // This class comes from the core folder but is registered here, next to the coin animation, so
    // look for it in this function and not in RegisterCore.
    registry.Register<PathSplineHandler>("PathSplineHandler");
    registry.Register<SpendEnergyPanelHandler>("SpendEnergyPanelHandler");
    // A single number is taken from the scene, which lets the icon's height be adjusted in the
    // scene file without a rebuild; if it is left out, the class default stands.
    registry.Register<RadivoBarHandler>("RadivoBarHandler", [](RadivoBarHandler& c, SceneFields& f) {
        c.RadivoIconYpos = f.Float("RadivoIconYpos", c.RadivoIconYpos);
    });
}

void RegisterHome(ComponentRegistry& registry) {
    registry.Register<OnboardManager>("OnboardManager");
    // The three flags are independent: each falls back to its own default, and the binder does not
    // make one exclude another. A scene object that wants one kind of panel should therefore state
    // the flags whose defaults do not suit it.
    registry.Register<NewDeckPanelHandler>("NewDeckPanelHandler", [](NewDeckPanelHandler& c, SceneFields& f) {
        c.IsTemporalDeckPanel = f.Bool("IsTemporalDeckPanel", c.IsTemporalDeckPanel);
        c.IsCollectionPanel = f.Bool("IsCollectionPanel", c.IsCollectionPanel);
        c.IsUpdateAppPanel = f.Bool("IsUpdateAppPanel", c.IsUpdateAppPanel);
        f.Reference("BackPanel", c.BackPanel);
        f.Reference("NewDeckPanelGroup", c.NewDeckPanelGroup);
        f.Reference("HandL", c.HandL);
        f.Reference("HandR", c.HandR);
        f.Reference("BackBtn", c.BackBtn);
        f.Reference("MainBtn", c.MainBtn);
    });
    // The calendar gets the day prefab and the parent for the days as two separate references.
    // CalendarDayObjHandler has its own registration below, with no fields, so nothing particular
    // to one day is read from the scene by these two binders.
    registry.Register<DailyDeckCalendarHandler>("DailyDeckCalendarHandler", [](DailyDeckCalendarHandler& c, SceneFields& f) {
        f.Reference("CalendarDayObjPrefab", c.CalendarDayObjPrefab);
        f.Reference("myRect", c.myRect);
        f.Reference("CalendarDaysParent", c.CalendarDaysParent);
        f.Reference("CalendarGridGroup", c.CalendarGridGroup);
        f.Reference("CalendarGridTopTxt", c.CalendarGridTopTxt);
        f.Reference("RecordBottomTxt", c.RecordBottomTxt);
        f.Reference("AvatarHead", c.AvatarHead);
        f.Reference("CalendarPrevMonthBtn", c.CalendarPrevMonthBtn);
        f.Reference("CalendarNextMonthBtn", c.CalendarNextMonthBtn);
        f.Reference("CalendarBackBtn", c.CalendarBackBtn);
    });
    registry.Register<CalendarDayObjHandler>("CalendarDayObjHandler");
    // This panel does not go through BindPanelBase, so shared popup fields such as outPos or
    // WaitingResponseImg have no effect if they are written on it.
    registry.Register<ComingSoonPanelHandler>("ComingSoonPanelHandler", [](ComingSoonPanelHandler& c, SceneFields& f) {
        f.Reference("ShadowBG", c.ShadowBG);
        f.Reference("Panel", c.Panel);
        f.Reference("DismissBtn", c.DismissBtn);
    });
    registry.Register<AndroidBackBtnManager>("AndroidBackBtnManager");
    // The keys razBarHandler and EditAliasBtn are this component's own. EditAliasBtnHandler has a
    // field that is also called EditAliasBtn, and each must be given on its own object.
    registry.Register<SubMenuCardHandler>("SubMenuCardHandler", [](SubMenuCardHandler& c, SceneFields& f) {
        f.Reference("razBarHandler", c.razBarHandler);
        f.Reference("EditAliasBtn", c.EditAliasBtn);
    });
    registry.Register<ThemeCardHandler>("ThemeCardHandler", [](ThemeCardHandler& c, SceneFields& f) {
        // The theme is stored in the scene as a plain number, so the default is cast to int for
        // the fallback and the answer is cast back. Renumbering DeckTheme would silently change
        // what existing scene files mean, and no range check is made here, so the number must be
        // one the enum defines.
        c.myTheme = static_cast<DeckTheme>(f.Int("myTheme", static_cast<int>(c.myTheme)));
        f.Reference("MainBG", c.MainBG);
        f.Reference("RefBG", c.RefBG);
        f.Reference("TopBG", c.TopBG);
        f.Reference("CardCover", c.CardCover);
        f.Reference("TopRankBar", c.TopRankBar);
        f.Reference("TopRankTxt", c.TopRankTxt);
        f.Reference("TopTemporalDeckIcon", c.TopTemporalDeckIcon);
        f.Reference("TopTournamentTimerBanner", c.TopTournamentTimerBanner);
        f.Reference("TopTournamentTimerBannerTxt", c.TopTournamentTimerBannerTxt);
        f.Reference("TopTitleTxt", c.TopTitleTxt);
        f.Reference("LegalNoticeTxt", c.LegalNoticeTxt);
        f.Reference("TopIconSpriteBG", c.TopIconSpriteBG);
        f.Reference("TopIconSprite", c.TopIconSprite);
        f.Reference("TopSubIconSprite", c.TopSubIconSprite);
        f.Reference("TopEntrarTxt", c.TopEntrarTxt);
        f.Reference("GuardianParticles", c.GuardianParticles);
        f.Reference("LvlUpParticles", c.LvlUpParticles);
    });
    // The first seven fields are settings with class defaults, two of them vectors and five
    // floats; the four after them are objects that the scene must name. A scene can thus override
    // one setting, say CardSep alone, and keep the other six.
    registry.Register<MenuCarouselHandler>("MenuCarouselHandler", [](MenuCarouselHandler& c, SceneFields& f) {
        c.MinTransPos = f.Vec3("MinTransPos", c.MinTransPos);
        c.MaxTransPos = f.Vec3("MaxTransPos", c.MaxTransPos);
        c.CardSep = f.Float("CardSep", c.CardSep);
        c.PlayBtnMaxDragDelta = f.Float("PlayBtnMaxDragDelta", c.PlayBtnMaxDragDelta);
        c.DampOvershootMag = f.Float("DampOvershootMag", c.DampOvershootMag);
        c.TrigX = f.Float("TrigX", c.TrigX);
        c.DragDamp = f.Float("DragDamp", c.DragDamp);
        f.Reference("PortalCarouselRotObj", c.PortalCarouselRotObj);
        f.Reference("PortalCarCenterImg", c.PortalCarCenterImg);
        f.Reference("PortalCarRightImg", c.PortalCarRightImg);
        f.Reference("PortalCarLeftImg", c.PortalCarLeftImg);
    });
    // The area is told which carousel it belongs to and which card it stands for, so several areas
    // can share one carousel and differ only in the card number.
    registry.Register<CarouselPressArea>("CarouselPressArea", [](CarouselPressArea& c, SceneFields& f) {
        f.Reference("carousel", c.carousel);
        c.card = f.Int("card", c.card);
    });
    registry.Register<MiniPortalHandler>("MiniPortalHandler", [](MiniPortalHandler& c, SceneFields& f) {
        f.Reference("Frame", c.Frame);
        f.Reference("BottomIcon", c.BottomIcon);
        f.Reference("TopIcon", c.TopIcon);
        f.Reference("BottomBanner", c.BottomBanner);
        f.Reference("TopTxt", c.TopTxt);
        f.Reference("BannerTxt", c.BannerTxt);
        f.Reference("NotifIcon", c.NotifIcon);
        f.Reference("TopCover", c.TopCover);
        // Unlike myTheme on the theme cards, this theme is written by name, so renumbering
        // DeckTheme does not disturb it. "Retas" becomes DeckTheme::Retas; a portal for a further
        // theme needs a new pair in this list first.
        c.deckTheme = f.Enum("deckTheme", c.deckTheme,
                             {{"TorneoGuardian", DeckTheme::TorneoGuardian}, {"Retas", DeckTheme::Retas}});
    });
    // Both portals are bound one by one, so a third would need its own member here as well as an
    // object in the scene.
    registry.Register<HomeMenuHandler>("HomeMenuHandler", [](HomeMenuHandler& c, SceneFields& f) {
        f.Reference("TournamentPortal", c.TournamentPortal);
        f.Reference("RetasPortal", c.RetasPortal);
    });
}

void RegisterEngagement(ComponentRegistry& registry) {
    registry.Register<AdManager>("AdManager");
    registry.Register<CustomAdHandler>("CustomAdHandler");
    registry.Register<CustomSurveyHandler>("CustomSurveyHandler");
    registry.Register<SurveyEntryHandler>("SurveyEntryHandler");
    registry.Register<AwardDispatcherManager>("AwardDispatcherManager");
    // The V2 handler and the plain CollectionCardHandler are separate types under separate names,
    // and both stay usable side by side. Which one an object gets depends on the name written in
    // the scene file.
    registry.Register<CollectionCardHandlerV2>("CollectionCardHandlerV2");
    registry.Register<CollectionInstanceHandler>("CollectionInstanceHandler");
    registry.Register<CardCollectionHandler>("CardCollectionHandler");
    registry.Register<CollectionCardHandler>("CollectionCardHandler");
    // This class lives in the online folder but is registered here, beside the trophy's press
    // area.
    registry.Register<TournamentShelfTrophyHandler>("TournamentShelfTrophyHandler");
    // The number tells one area from another; an object that leaves it out keeps the class
    // default, so areas meant for different trophies each need it set.
    registry.Register<TrophyTriggerArea>("TrophyTriggerArea", [](TrophyTriggerArea& c, SceneFields& f) {
        c.trophy = f.Int("trophy", c.trophy);
    });
    registry.Register<GameNotificationsHandler>("GameNotificationsHandler");
    // The home and game screens each have their own share group. The text is bound for the home
    // one only.
    registry.Register<ShareableMomentManager>("ShareableMomentManager", [](ShareableMomentManager& c, SceneFields& f) {
        f.Reference("HomeShareGroup", c.HomeShareGroup);
        f.Reference("GameShareGroup", c.GameShareGroup);
        f.Reference("HomeShareTxt", c.HomeShareTxt);
    });
    registry.Register<GreatGameShareableMomentHandler>("GreatGameShareableMomentHandler");
    // The debug switch can be turned on from the scene file. Its fallback is the class default, so
    // a file that does not mention it leaves the behaviour as coded.
    registry.Register<NewsDeckManager>("NewsDeckManager", [](NewsDeckManager& c, SceneFields& f) {
        f.Reference("newsDeckHandler", c.newsDeckHandler);
        c.GenDebugDeckForEditor = f.Bool("GenDebugDeckForEditor", c.GenDebugDeckForEditor);
    });
    // The deck is given both of its panels as references. They are registered just below with
    // their own fields, so the panels' settings belong on the panel objects and not on this one.
    registry.Register<NewsDeckHandler>("NewsDeckHandler", [](NewsDeckHandler& c, SceneFields& f) {
        f.Reference("BackBtn", c.BackBtn);
        f.Reference("BackPanel", c.BackPanel);
        f.Reference("newsUpdatePanelHandler", c.newsUpdatePanelHandler);
        f.Reference("newsPopupPanelHandler", c.newsPopupPanelHandler);
    });
    // The shared binder is passed directly because this panel adds no fields of its own. That
    // works since the type derives from TournamentPanelBase; once it gains a field it needs a
    // lambda like the next one.
    registry.Register<NewsUpdatePanelHandler>("NewsUpdatePanelHandler", BindPanelBase);
    // Shared popup fields first, then the four that belong to this panel. Without the
    // BindPanelBase call, its myRect and outPos would be ignored in the scene file.
    registry.Register<NewsPopupPanelHandler>("NewsPopupPanelHandler", [](NewsPopupPanelHandler& c, SceneFields& f) {
        BindPanelBase(c, f);
        f.Reference("TopIcon", c.TopIcon);
        f.Reference("Title", c.Title);
        f.Reference("Desc", c.Desc);
        f.Reference("BtnTxt", c.BtnTxt);
    });
}

void RegisterOnline(ComponentRegistry& registry) {
    // The manager receives its three screens from the scene and does not look them up in this
    // binder, so an object that carries it has to name all three.
    registry.Register<TournamentManager>("TournamentManager", [](TournamentManager& c, SceneFields& f) {
        f.Reference("tournamentRewardPanelHandler", c.tournamentRewardPanelHandler);
        f.Reference("tournamentUIHandler", c.tournamentUIHandler);
        f.Reference("leaderboardUIHandler", c.leaderboardUIHandler);
    });
    registry.Register<PlayFabSingleton>("PlayFabSingleton");
    registry.Register<FirebaseManager>("FirebaseManager");
    registry.Register<TournamentUIHandler>("TournamentUIHandler");
    registry.Register<TrophyBannerHandler>("TrophyBannerHandler");
    registry.Register<LeaderboardUIHandler>("LeaderboardUIHandler");
    registry.Register<LeaderboardEntryHandler>("LeaderboardEntryHandler");
    // The five fields after the shared ones have the same keys as in the rematch panel of
    // RegisterChallenges, but the two lists are separate: a key renamed here does not change
    // there.
    registry.Register<AccountPopupPanelHandler>(
        "AccountPopupPanelHandler", [](AccountPopupPanelHandler& c, SceneFields& f) {
            BindPanelBase(c, f);
            f.Reference("TopIcon", c.TopIcon);
            f.Reference("BottomBtn", c.BottomBtn);
            f.Reference("TopTitle", c.TopTitle);
            f.Reference("PanelDesc", c.PanelDesc);
            f.Reference("BtnTxt", c.BtnTxt);
        });
    registry.Register<TournamentRewardPanelHandler>("TournamentRewardPanelHandler");
}

// The account entry panels, the edit-alias tab, the alias label and the sponsor's e-mail popup.
void BindRegistration(RegistrationPanelHandler& c, SceneFields& f) {
    BindPanelBase(c, f);
    // This flag is read along with the sponsor's references further down, and those are bound
    // whatever its value. A plain registration panel therefore goes through the same list, and the
    // binder itself makes no choice on the flag.
    c.isBrontalPanel = f.Bool("isBrontalPanel", c.isBrontalPanel);
    // Used for the plain registration panel and, through BindRegistration, for the one with an
    // alias, so a field added to this list reaches both.
    f.Reference("MailInputField", c.MailInputField);
    f.Reference("PasswordInputField", c.PasswordInputField);
    f.Reference("MailErrorTxt", c.MailErrorTxt);
    f.Reference("PasswordErrorTxt", c.PasswordErrorTxt);
    f.Reference("RegisterBtnTxt", c.RegisterBtnTxt);
    f.Reference("SkipBtnTxt", c.SkipBtnTxt);
    f.Reference("LoginTxt", c.LoginTxt);
    f.Reference("RegisterBtn", c.RegisterBtn);
    f.Reference("SkipBtn", c.SkipBtn);
    f.Reference("PrivacyPolicyLine", c.PrivacyPolicyLine);
    f.Reference("PrivacyPolicyLink", c.PrivacyPolicyLink);
    f.Reference("BrontalDynamicLink", c.BrontalDynamicLink);
    f.Reference("BrontalTandCLink", c.BrontalTandCLink);
    f.Reference("BrontalPrivacyPolicyLink", c.BrontalPrivacyPolicyLink);
    f.Reference("BrontalMailMoreInfoBtn", c.BrontalMailMoreInfoBtn);
}

void RegisterAccountPanels(ComponentRegistry& registry) {
    // The mail and password keys match those of BindRegistration, yet this panel binds them
    // itself, since only the popup part is shared between the two. A change to those keys has to
    // be made in both places.
    registry.Register<LoginPanelHandler>("LoginPanelHandler", [](LoginPanelHandler& c, SceneFields& f) {
        BindPanelBase(c, f);
        f.Reference("MailInputField", c.MailInputField);
        f.Reference("PasswordInputField", c.PasswordInputField);
        f.Reference("MailErrorTxt", c.MailErrorTxt);
        f.Reference("PasswordErrorTxt", c.PasswordErrorTxt);
        f.Reference("LoginBtnTxt", c.LoginBtnTxt);
        f.Reference("LoginBtn", c.LoginBtn);
        f.Reference("PasswordRecoveryLine", c.PasswordRecoveryLine);
        f.Reference("PrivacyPolicyLine", c.PrivacyPolicyLine);
        f.Reference("RecoverAccountLink", c.RecoverAccountLink);
        f.Reference("PrivacyPolicyLink", c.PrivacyPolicyLink);
    });
    // Passed as it is, because BindRegistration already covers all that this type takes from the
    // scene.
    registry.Register<RegistrationPanelHandler>("RegistrationPanelHandler", BindRegistration);
    // Three layers meet here: BindRegistration first runs BindPanelBase, then reads the
    // registration fields, and the lambda adds the two alias fields. The call compiles only
    // because this type derives from RegistrationPanelHandler.
    registry.Register<RegistrationWithAliasPanelHandler>(
        "RegistrationWithAliasPanelHandler", [](RegistrationWithAliasPanelHandler& c, SceneFields& f) {
            BindRegistration(c, f);
            f.Reference("AliasInputField", c.AliasInputField);
            f.Reference("AliasErrorTxt", c.AliasErrorTxt);
        });
    // Only the mail half of the account fields is bound here, as this panel has no password keys;
    // a password field written on it would have no line to pick it up.
    registry.Register<RestorePasswordPanelHandler>(
        "RestorePasswordPanelHandler", [](RestorePasswordPanelHandler& c, SceneFields& f) {
            BindPanelBase(c, f);
            f.Reference("MailInputField", c.MailInputField);
            f.Reference("MailErrorTxt", c.MailErrorTxt);
            f.Reference("AcceptBtnTxt", c.AcceptBtnTxt);
            f.Reference("AcceptBtn", c.AcceptBtn);
        });
    registry.Register<AliasPanelHandler>("AliasPanelHandler", [](AliasPanelHandler& c, SceneFields& f) {
        BindPanelBase(c, f);
        // A flag and not an object, in spite of its likeness to the EditAliasBtn references. It
        // lets objects with the same class differ by one value in the scene.
        c.EditAlias = f.Bool("EditAlias", c.EditAlias);
        f.Reference("AliasInputField", c.AliasInputField);
        f.Reference("AliasErrorTxt", c.AliasErrorTxt);
        f.Reference("AcceptBtnTxt", c.AcceptBtnTxt);
        f.Reference("AcceptBtn", c.AcceptBtn);
        f.Reference("LoginBtnLine", c.LoginBtnLine);
        f.Reference("LoginLink", c.LoginLink);
    });
    registry.Register<EditAliasBtnHandler>("EditAliasBtnHandler", [](EditAliasBtnHandler& c, SceneFields& f) {
        f.Reference("GroupBtnRect", c.GroupBtnRect);
        f.Reference("EditAliasBtn", c.EditAliasBtn);
    });
    // The label is told which text box to fill, so the component need not sit on the same object
    // as the box.
    registry.Register<PrintCurAliasOnUI>(
        "PrintCurAliasOnUI", [](PrintCurAliasOnUI& c, SceneFields& f) { f.Reference("myTextBox", c.myTextBox); });
    // Unlike the account panels above, this popup does not use BindPanelBase. Its own three
    // references are all that is read, so isNewsPanel, outPos and the other shared keys do nothing
    // on it.
    registry.Register<BrontalMailReminderPopupHandler>(
        "BrontalMailReminderPopupHandler", [](BrontalMailReminderPopupHandler& c, SceneFields& f) {
            f.Reference("BackPanel", c.BackPanel);
            f.Reference("Popup", c.Popup);
            f.Reference("BottomBtn", c.BottomBtn);
        });
}

void RegisterChallenges(ComponentRegistry& registry) {
    // The manager is handed its screen as a reference. It also belongs to an earlier creation
    // group than the link receiver, which depends on it.
    registry.Register<RetasManager>("RetasManager", [](RetasManager& c, SceneFields& f) {
        f.Reference("retasUIHandler", c.retasUIHandler);
    });
    registry.Register<RetasUIHandler>("RetasUIHandler", [](RetasUIHandler& c, SceneFields& f) {
        // Read as a number and cast, like myTheme on the theme cards, with the same condition: the
        // value must match an enumerator, and DeckTheme must keep its numbering for existing scene
        // files.
        c.curSelectedTheme = static_cast<DeckTheme>(f.Int("curSelectedTheme", static_cast<int>(c.curSelectedTheme)));
    });
    // The challenge screens' popups and picker rows.
    registry.Register<CreateRetaPanelHandler>("CreateRetaPanelHandler", [](CreateRetaPanelHandler& c, SceneFields& f) {
        BindPanelBase(c, f);
        f.Reference("RetaNameInputField", c.RetaNameInputField);
        f.Reference("RetaNameErrorTxt", c.RetaNameErrorTxt);
        f.Reference("AcceptBtnTxt", c.AcceptBtnTxt);
        f.Reference("AcceptBtn", c.AcceptBtn);
        f.Reference("RetaTypeBG", c.RetaTypeBG);
        f.Reference("RetaTypeSelector", c.RetaTypeSelector);
        f.Reference("RetaTypeBottomTxt", c.RetaTypeBottomTxt);
        f.Reference("RetaType1v1Icon", c.RetaType1v1Icon);
        f.Reference("RetaType1v1Txt", c.RetaType1v1Txt);
        f.Reference("RetaTypeGroupalIcon", c.RetaTypeGroupalIcon);
        f.Reference("RetaTypeGroupalTxt", c.RetaTypeGroupalTxt);
    });
    // The first five references after the shared part repeat the account popup's keys; PanelBG and
    // ChangeThemeBtn are extra. The lists are not shared, so this one has to be kept complete by
    // itself.
    registry.Register<RetaRematchPanelHandler>("RetaRematchPanelHandler", [](RetaRematchPanelHandler& c, SceneFields& f) {
        BindPanelBase(c, f);
        f.Reference("TopIcon", c.TopIcon);
        f.Reference("BottomBtn", c.BottomBtn);
        f.Reference("TopTitle", c.TopTitle);
        f.Reference("PanelDesc", c.PanelDesc);
        f.Reference("BtnTxt", c.BtnTxt);
        f.Reference("PanelBG", c.PanelBG);
        f.Reference("ChangeThemeBtn", c.ChangeThemeBtn);
    });
    // Only one reference is added to the popup fields, but that is enough to need a lambda in
    // place of passing BindPanelBase directly.
    registry.Register<RetaNotifCTAPanelHandler>("RetaNotifCTAPanelHandler", [](RetaNotifCTAPanelHandler& c, SceneFields& f) {
        BindPanelBase(c, f);
        f.Reference("BottomBtn", c.BottomBtn);
    });
    // The rows take nothing from the scene through this registration, so what sets one row apart
    // from another must be given to it later, in code.
    registry.Register<RetaThemeEntryHandler>("RetaThemeEntryHandler");
    registry.Register<RetaResultEntryHandler>("RetaResultEntryHandler");
    // The general results screen, its pages and the one-against-one panel bind their parts by path.
    registry.Register<RetaResultadosGeneralesUIHandler>("RetaResultadosGeneralesUIHandler");
    registry.Register<RetaPuestosDestacadosEntry>("RetaPuestosDestacadosEntry");
    registry.Register<RetaPuestosDestacadosShareHandler>("RetaPuestosDestacadosShareHandler");
    registry.Register<RetaRankingPanelHandler>("RetaRankingPanelHandler");
    registry.Register<RetaRankingEntryHandler>("RetaRankingEntryHandler");
    registry.Register<RetaResults1v1Handler>("RetaResults1v1Handler");
    // A link can be supplied from the scene file for trying out the receiver. If the field is
    // absent, the class's own value stays.
    registry.Register<ProcessDeepLinkMngr>("ProcessDeepLinkMngr", [](ProcessDeepLinkMngr& c, SceneFields& f) {
        c.debugDeeplinkURL = f.String("debugDeeplinkURL", c.debugDeeplinkURL);
    });
}

}  // namespace

// Built-in types go in first, then the game's own. A new component has to be added to one of the
// seven functions called here, or its name will not be known to the registry that Build hands to
// the builder.
void GameSceneSetup::RegisterComponents(ComponentRegistry& registry) {
    registry.RegisterBuiltins();
    RegisterCore(registry);
    RegisterGameplay(registry);
    RegisterHome(registry);
    RegisterEngagement(registry);
    RegisterOnline(registry);
    RegisterAccountPanels(registry);
    RegisterChallenges(registry);
}

// Groups are given by type, so they hold for a component wherever it appears in the scene files.
// Types without a line here, such as ThemeCardHandler, get no group from this function; add one
// when a component relies on another at creation.
void GameSceneSetup::SetCreationOrder(Scene& scene) {
    // The text table, the sprite references and the screen manager share the first group, since
    // components in the later groups may need them as soon as they are created.
    scene.SetCreationOrder<LangDataManager>(kFirstGroup);
    scene.SetCreationOrder<SpriteRefs>(kFirstGroup);
    scene.SetCreationOrder<ScreenManager>(kFirstGroup);

    scene.SetCreationOrder<GameLoopManager>(kManagers);
    scene.SetCreationOrder<AnalyticsManager>(kManagers);
    scene.SetCreationOrder<AudioManager>(kManagers);
    // The account-state holder signs in at creation; the tournament manager, created after it,
    // subscribes to its events before any reply can arrive (replies wait for the next drain).
    scene.SetCreationOrder<PlayFabSingleton>(kManagers);
    scene.SetCreationOrder<FirebaseManager>(kManagers);
    scene.SetCreationOrder<TournamentManager>(kManagers);
    scene.SetCreationOrder<RetasManager>(kManagers);
    scene.SetCreationOrder<NewsDeckManager>(kManagers);
    scene.SetCreationOrder<AdManager>(kManagers);
    // The hub's no-energy box and the game's continue offer ask the survey as soon as they show.
    scene.SetCreationOrder<CustomSurveyHandler>(kManagers);
    scene.SetCreationOrder<CustomAdHandler>(kManagers);
    scene.SetCreationOrder<AwardDispatcherManager>(kManagers);
    scene.SetCreationOrder<GameNotificationsHandler>(kManagers);
    scene.SetCreationOrder<OnboardManager>(kManagers);

    // The hub has a group to itself, between the managers and the widgets that follow it. Moving
    // it in with either neighbour would give up the order that this separation provides.
    scene.SetCreationOrder<HomeManager>(kHub);

    scene.SetCreationOrder<CoinTxtHandler>(kHubFollowers);
    scene.SetCreationOrder<EnergyBarHandler>(kHubFollowers);
    scene.SetCreationOrder<GreatGameShareableMomentHandler>(kHubFollowers);
    scene.SetCreationOrder<HomeMenuHandler>(kHubFollowers);
    scene.SetCreationOrder<MiniPortalHandler>(kHubFollowers);
    // Fixed labels read the text table, so they come after it whatever file holds them.
    scene.SetCreationOrder<LangStringHandler>(kHubFollowers);
    // The link receiver hands a launch link to the challenges manager, which must exist by then.
    scene.SetCreationOrder<ProcessDeepLinkMngr>(kHubFollowers);
    // The trophy banner makes itself the game's banner, so the game's manager comes first.
    scene.SetCreationOrder<TrophyBannerHandler>(kHubFollowers);
}

// Gives the builder's default folder to callers that have none of their own. Build does not
// consult it: it uses the directory it is passed, as BuildGameScene does with the scene folder
// under its resources root.
std::filesystem::path GameSceneSetup::SceneDirectory() {
    return SceneBuilder::DefaultDirectory();
}

void GameSceneSetup::Build(Scene& scene, const std::filesystem::path& directory) {
    // The registry is local and declared before the builder that is given it, so it outlives the
    // builder. Both are gone when Build returns, and what remains is what was put into the scene.
    ComponentRegistry registry;
    RegisterComponents(registry);
    // This must come before BuildDirectory, which is where the scene files become components; an
    // order set afterwards would be too late for them. It is stored on the scene itself, so it
    // remains there after a build that fails with an exception.
    SetCreationOrder(scene);
    SceneBuilder builder(scene, registry);
    builder.BuildDirectory(directory);
}

}  // namespace veredicto
