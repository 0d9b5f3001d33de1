// The trophy room of the side pages, its trophy card and its four share pictures.
//
// Sections: the trophy table; binding the room; entering (counts, collapse, view, cups, scroll
// positions); the reveal; the seasonal page; the trophy card; the share buttons.

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "core/AnalyticsManager.h"
#include "core/AudioManager.h"
#include "core/GlobalVars.h"
#include "core/HomeManager.h"
#include "core/LangDataManager.h"
#include "core/ScreenManager.h"
#include "core/SpriteRefs.h"
#include "engagement/ShareableMomentManager.h"
#include "gameplay/GameLoopManager.h"
#include "gameplay/RazBarHandler.h"
#include "home/AndroidBackBtnManager.h"
#include "home/HomeMenuHandler.h"
#include "online/PlayFabSingleton.h"
#include "online/TournamentShelfTrophyHandler.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Tween.h"
#include "platform/engine/TweenBuilder.h"
#include "platform/scene/SceneBinding.h"
#include "platform/services/KeyValueStore.h"
#include "platform/services/Services.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace veredicto {

namespace {

using T = TrophyType;

// Runs the trophy room from lookup to sharing: it finds the room's objects once by name, shows
// locked or unlocked looks from the player's record, plays the waiting reveals one by one, slides
// to the seasonal page, and opens the trophy card and share layouts. Entering depends on order:
// CalcMedalsCount must count the waiting list before ImplodeAllMedalsCount collapses its repeats,
// UpdateTrophyView then draws from those counts, and CheckLayoutForTournamentTrophies must move
// the groups before RecalcScrollNorms measures them. The reveal is a loop of tween callbacks
// between LoopNextTrophyReveal and CheckForMoreTrophiesToShow, indexed by curTrophyToReveal.
// GlobalVars::OnAnimLock is the shared gate that keeps taps from overlapping with slides and card
// animations.
constexpr const char* kRoomPath = "TrophyRoomCanvas/TrophyRoom";
// Shared by the page slide and the trophy card, and also the wait that stands in for the slide
// when there is no main camera.
constexpr float kMoveSecs = 0.35f;
constexpr float kScrollSecs = 0.8f;
// Pause before each reveal's scroll; it applies even when the list is already at the right section
// and the scroll itself takes no time.
constexpr float kScrollDelay = 0.5f;
// Resting height of the trophy card while closed; opening starts from here and closing returns to
// it.
constexpr float kCardHiddenY = -2100.0f;
constexpr float kShareLayoutSecs = 0.03f;
// Distance below the top of the theme group at which RecalcScrollNorms places section 9.
constexpr float kSecondThemePage = 2000.0f;
constexpr const char* kShownSeasonalKey = "ShownSeasonalNotif";

// Points into HomeManager's live record, so changes made through it, such as those in
// ImplodeMedalCount, are made to the player's data itself. It is null while HomeManager has no
// instance, and callers must test for that.
UserData* Record() { return HomeManager::Instance ? &HomeManager::Instance->CurUserData : nullptr; }
RazBarHandler* Bar() { return GameLoopManager::Instance ? GameLoopManager::Instance->razBarHandler : nullptr; }

// Trophies that can be won repeatedly. UpdateTrophyView judges these by their counter instead of
// the owned list, and their reveal raises a number rather than just swapping looks.
bool IsMedal(T t) {
    const auto v = static_cast<int32_t>(t);
    return v >= 25 && v <= 30;
}

bool Owns(const UserData& r, T t) { return std::find(r.Trophies.begin(), r.Trophies.end(), t) != r.Trophies.end(); }

void Show(SceneObject* o, bool show) {
    if (o != nullptr) o->SetActive(show);
}

float Alpha(SceneObject* o) {
    auto* g = o ? o->GetComponent<CanvasGroup>() : nullptr;
    return g ? g->alpha : 1.0f;
}
// Does nothing for a null object or one without a CanvasGroup, so callers can pass lookups
// straight in.
void SetAlpha(SceneObject* o, float a) {
    if (auto* g = o ? o->GetComponent<CanvasGroup>() : nullptr) g->alpha = a;
}

// Depth-first search that includes the root itself. The first match in child order wins, so a name
// used twice under the room would resolve to the earlier object.
SceneObject* FindByName(SceneObject* root, const std::string& name) {
    if (root == nullptr) return nullptr;
    if (root->name() == name) return root;
    for (size_t i = 0; i < root->childCount(); ++i)
        if (SceneObject* hit = FindByName(root->child(i), name)) return hit;
    return nullptr;
}

float Y(SceneObject* o) { return o ? o->transform().anchoredPosition().y : 0.0f; }
// Shifts by a difference rather than setting a position, which lets
// CheckLayoutForTournamentTrophies undo an earlier shift by passing the opposite sign.
void AddY(SceneObject* o, float dy) {
    if (o == nullptr) return;
    const Vector2 p = o->transform().anchoredPosition();
    o->transform().SetAnchoredPosition(Vector2{p.x, p.y + dy});
}
void GrowHeight(SceneObject* o, float dh) {
    if (o == nullptr) return;
    const Vector2 s = o->transform().sizeDelta();
    o->transform().SetSizeDelta(Vector2{s.x, s.y + dh});
}

}  // namespace

// ------------------------------------------------------------------------- the trophy table

const std::vector<HomeMenuHandler::TrophyRow>& HomeMenuHandler::TrophyTable() {
    // Each row gives a trophy, the object names of its locked and unlocked looks, and the section
    // that the reveal scrolls to. A null locked name means nothing is shown until the trophy is
    // owned; the tournament trophy has neither look because its cups are tiles built at run time.
    // The names must match the scene objects exactly, since BindTrophyRoom searches for them.
    static const std::vector<TrophyRow> table = {
        {T::MaxLvlSeries, "LockedMaxTierSeries", "UnlockedMaxTierSeries", 7},
        {T::MaxLvlCulture, "LockedMaxTierCulture", "UnlockedMaxTierCulture", 7},
        {T::MaxLvlSci, "LockedMaxTierSci", "UnlockedMaxTierSci", 7},
        {T::MaxLvlHistory, "LockedMaxTierHistory", "UnlockedMaxTierHistory", 7},
        {T::MaxLvlPeliculas, "LockedMaxTierPeliculas", "UnlockedMaxTierPeliculas", 7},
        {T::MaxLvlCulturaPop, "LockedMaxTierCulturaPop", "UnlockedMaxTierCulturaPop", 7},
        {T::MaxLvlMusic, "LockedMaxTierMusic", "UnlockedMaxTierMusic", 7},
        {T::MaxLvlVideojuegos, "LockedMaxTierVideojuegos", "UnlockedMaxTierVideojuegos", 7},
        {T::MaxLvlAnime, "LockedMaxTierAnime", "UnlockedMaxTierAnime", 7},
        {T::MaxLvlBanderas, "LockedMaxTierBanderas", "UnlockedMaxTierBanderas", 7},
        {T::MaxLvlDestinos, "LockedMaxTierGeografia", "UnlockedMaxTierGeografia", 7},
        {T::MaxLvlLogos, "LockedMaxTierLogos", "UnlockedMaxTierLogos", 7},
        {T::MaxLvlSeriesAnimadas, "LockedMaxTierSeriesAnimadas", "UnlockedMaxTierSeriesAnimadas", 9},
        {T::MaxLvlArte, "LockedMaxTierArte", "UnlockedMaxTierArte", 9},
        {T::MaxLvlFamosos, "LockedMaxTierFamosos", "UnlockedMaxTierFamosos", 9},
        {T::MaxLvlTerror, "LockedMaxTierTerror", "UnlockedMaxTierTerror", 9},
        {T::MaxLvlLibros, "LockedMaxTierLibros", "UnlockedMaxTierLibros", 9},
        {T::CorrectT1, "LockedCorrectT1", "UnlockedCorrectT1", 1},
        {T::CorrectT2, "LockedCorrectT2", "UnlockedCorrectT2", 1},
        {T::CorrectT3, "LockedCorrectT3", "UnlockedCorrectT3", 1},
        {T::GamesFinishedT1, "LockedCompletedT1", "UnlockedCompletedT1", 3},
        {T::GamesFinishedT2, "LockedCompletedT2", "UnlockedCompletedT2", 3},
        {T::GamesFinishedT3, "LockedCompletedT3", "UnlockedCompletedT3", 3},
        {T::SpecialCardsT1, "LockedCollectionT1", "UnlockedCollectionT1", 4},
        {T::SpecialCardsT2, "LockedCollectionT2", "UnlockedCollectionT2", 4},
        {T::SpecialCardsT3, "LockedCollectionT3", "UnlockedCollectionT3", 4},
        {T::MedalT1, "LockedJuegosMagicos", "UnlockedJuegosMagicos", 5},
        {T::MedalT2, "LockedJuegosEpicos", "UnlockedJuegosEpicos", 5},
        {T::MedalT3, "LockedJuegosPerfectos", "UnlockedJuegosPerfectos", 5},
        {T::GuardianT1, "LockedGuardianT1", "UnlockedGuardianT1", 6},
        {T::GuardianT2, "LockedGuardianT2", "UnlockedGuardianT2", 6},
        {T::GuardianT3, "LockedGuardianT3", "UnlockedGuardianT3", 6},
        {T::TournamentTrophy, nullptr, nullptr, 8},
        {T::MaxLvlMundial, nullptr, "UnlockedMaxTierMundial", 9},
        {T::MaxLvlRecap2022, nullptr, "UnlockedMaxTierRecap2022", 9},
        {T::MaxLvlPremiosLauvrel, nullptr, "UnlockedMaxTierPremiosLauvrel", 9},
        {T::MaxLvlGalvorn, nullptr, "UnlockedMaxTierGalvorn", 9},
        {T::MaxLvlPondra, nullptr, "UnlockedMaxTierPondra", 9},
        {T::MaxLvlRecap2023, nullptr, "UnlockedMaxTierRecap2023", 9},
        {T::MaxLvlJuegosOlimpicos, nullptr, "UnlockedMaxTierJuegosOlimpicos", 9},
        {T::MaxLvlCDMX, nullptr, "UnlockedMaxTierCDMX", 9},
        {T::MaxLvlRecap2024, nullptr, "UnlockedMaxTierRecap2024", 9},
        {T::MaxLvlMundialBrontal, nullptr, "UnlockedMaxTierMundialBrontal", 9},
        {T::MaxLvlSeleccionMexicana, nullptr, "UnlockedMaxTierSeleccionMexicana", 9},
    };
    // The table is a function-local static, so the row pointers handed out by RowFor stay valid
    // for the rest of the run.
    return table;
}

const HomeMenuHandler::TrophyRow* HomeMenuHandler::RowFor(TrophyType t) {
    for (const TrophyRow& row : TrophyTable())
        if (row.trophy == t) return &row;
    return nullptr;
}

int32_t HomeMenuHandler::GetTrophySeccion(TrophyType t) {
    const TrophyRow* row = RowFor(t);
    // A trophy without a row gets section 0, which GetNormTrophyScrollOffset maps to the top of
    // the page.
    return row ? row->section : 0;
}

HomeMenuHandler::CupGrowth HomeMenuHandler::CupLayoutGrowth(int32_t n) {
    // One row of three cups needs 894 units of page and no extra section height, the same as the
    // formula gives for one row. The early return also keeps zero cups from producing a negative
    // section growth.
    if (n <= 3) return {894.0f, 0.0f};
    const float rows = std::ceil(static_cast<float>(n) / 3.0f);
    // The page grows by 490 per row plus 404 once, while the section already has room for its
    // first row. Seven cups make ceil(7 / 3) = 3 rows, so the page grows by 3 * 490 + 404 = 1874
    // and the section by 3 * 490 - 490 = 980.
    return {rows * 490.0f + 404.0f, rows * 490.0f - 490.0f};
}

float HomeMenuHandler::SeasonalX(int32_t pos) {
    static constexpr float kColumns[3] = {-264.0f, 0.0f, 264.0f};
    // The position must not be negative, as the remainder is used directly as an array index.
    return kColumns[pos % 3];
}

// Integer division picks the row. Position 4 lies in row 1, column 1, which gives x = 0 and y =
// 446 - 489 = -43.
float HomeMenuHandler::SeasonalY(int32_t pos) { return 446.0f - static_cast<float>(pos / 3) * 489.0f; }

Vector2 HomeMenuHandler::GetSeasonalTrophyPos(int32_t pos) const { return Vector2{SeasonalX(pos), SeasonalY(pos)}; }

// ------------------------------------------------------------------------- binding the room

bool HomeMenuHandler::BindTrophyRoom() {
    // Callers may bind as often as they like: the first call does the work and later ones merely
    // report whether the room was found.
    if (roomBound_) return TrophyRoom != nullptr;
    // Set before the search, so a scene without the room is searched once and its result kept. It
    // also prevents the buttons from being subscribed twice.
    roomBound_ = true;
    TrophyRoom = scene().Find(kRoomPath);
    if (TrophyRoom == nullptr) return false;
    auto& objects = trophyObjects_;
    auto obj = [this](const char* name) { return FindByName(TrophyRoom, name); };
    // These three are held in locals because the members may already refer to the side pages' own
    // objects; which of them to keep is decided at the end.
    SceneObject* seasonalPage = obj("SeasonalTrophyGroup");
    SceneObject* seasonalBadge = obj("SeasonalBtnNotifIcon");
    SceneObject* ownBackBtn = obj("TrophyBackBtn");
    auto text = [&](const char* name) {
        SceneObject* o = obj(name);
        return o ? o->GetComponent<Text>() : nullptr;
    };
    // A name that is not found is stored as null, so GetObjForTrophy returns null for it and the
    // callers skip that look.
    for (const TrophyRow& row : TrophyTable()) {
        if (row.locked) objects[row.locked] = obj(row.locked);
        if (row.unlocked) objects[row.unlocked] = obj(row.unlocked);
    }
    TrophyMainPage = obj("TrophyMainPage");
    if (SceneObject* o = obj("TrophiesScroll")) TrophiesScrollRect = o->GetComponent<ScrollRect>();
    if (SceneObject* o = obj("TrophiesScrollViewport")) TrophiesScrollViewport = o->GetComponent<Image>();
    ScrollContent = obj("ScrollContent");
    ScrollBottomFrame = obj("ScrollBottomFrame");
    ThemeTrophiesGroup = obj("ThemeTrophiesGroup");
    CompletedGroup = obj("CompletedGroup");
    CorrectGroup = obj("CorrectGroup");
    SpecialGroup = obj("SpecialGroup");
    GuardianGroup = obj("GuardianGroup");
    TournamentTrophiesGroup = obj("TournamentTrophiesGroup");
    TournamentTrophiesShelf = obj("TournamentTrophiesShelf");
    TournamentTrophyUIPrefab = obj("TournamentTrophyUIPrefab");
    JuegosMagicosCounterTxt = text("JuegosMagicosCounterTxt");
    JuegosEpicosCounterTxt = text("JuegosEpicosCounterTxt");
    JuegosPerfectosCounterTxt = text("JuegosPerfectosCounterTxt");
    Guardian20CounterTxt = text("Guardian20CounterTxt");
    Guardian40CounterTxt = text("Guardian40CounterTxt");
    Guardian60CounterTxt = text("Guardian60CounterTxt");
    if (SceneObject* o = obj("TrophyFlashIcon")) {
        TrophyFlashIcon = o->GetComponent<Image>();
        TrophyFlashIconCanvasGroup = o->GetComponent<CanvasGroup>();
    }
    if (SceneObject* o = obj("TrophyRevealParticles")) TrophyRevealParticles = o->GetComponent<ParticleSystem>();
    JuegosPerfectosCounterShareTxt = text("JuegosPerfectosCounterShareTxt");
    JuegosEpicosCounterShareTxt = text("JuegosEpicosCounterShareTxt");
    JuegosMagicosCounterShareTxt = text("JuegosMagicosCounterShareTxt");
    Guardian20CounterShareTxt = text("Guardian20CounterShareTxt");
    Guardian40CounterShareTxt = text("Guardian40CounterShareTxt");
    Guardian60CounterShareTxt = text("Guardian60CounterShareTxt");
    TrofeosGuardianShareTxt = text("TrofeosGuardianShareTxt");
    JuegosCompletadosShareTxt = text("JuegosCompletadosShareTxt");
    CartasCorrectasShareTxt = text("CartasCorrectasShareTxt");
    CartasEspecialesShareTxt = text("CartasEspecialesShareTxt");
    const char* tiers[4] = {"Bronce", "Plata", "Oro", "Platino"};
    for (int k = 0; k < 4; ++k) {
        // The temporary string lives until the end of the full expression, so its c_str() is valid
        // for the whole lookup. The index order bronze, silver, gold, platinum must match the
        // counts array in CheckLayoutForTournamentTrophies.
        CopasBottomTxt[k] = text(("Copas" + std::string(tiers[k]) + "BottomTxt").c_str());
        CopasValueTxt[k] = text(("Copas" + std::string(tiers[k]) + "ValueTxt").c_str());
    }
    CopasTotalTxt = text("CopasTotalTxt");
    MedalsShareGroup = obj("MedalsShareGroup");
    TrophiesV2ShareGroup = obj("TrophiesV2ShareGroup");
    GuardianShareGroup = obj("GuardianShareGroup");
    TournamentTrophiesShareGroup = obj("TournamentTrophiesShareGroup");
    TrophiesShareGroup = obj("TrophiesShareGroup");
    if (SceneObject* o = obj("TrophiesShareBackPanel")) TrophiesShareBackPanel = o->GetComponent<CanvasGroup>();
    TrophiesShareCardGroup = obj("TrophiesShareCardGroup");
    TrophiesShareBtn = obj("TrophiesShareBtn");
    if (SceneObject* o = obj("TrophiesShareIcon")) TrophiesShareIcon = o->GetComponent<Image>();
    TrophiesShareTitle = text("TrophiesShareTitle");
    TrophiesShareSubtitle = text("TrophiesShareSubtitle");

    // A missing object or one without a Button is skipped silently, leaving that control without a
    // handler.
    auto bind = [&](const char* name, std::function<void()> fn) {
        if (SceneObject* o = obj(name))
            if (auto* b = o->GetComponent<Button>()) b->onClick.Subscribe(std::move(fn));
    };
    bind("SeasonalTrophiesBtn", [this] { OnSeasonalTrophiesBtnPressed(); });
    bind("SeasonalBackBtn", [this] { OnBackFromSeasonalTrophiesBtnPressed(); });
    bind("ShareMedalsBtn", [this] { OnShareMedalsBtnPressed(); });
    bind("ShareTrophiesBtn", [this] { OnShareTrophiesBtnPressed(); });
    bind("ShareGuardianBtn", [this] { OnShareGuardianBtnPressed(); });
    bind("ShareTournamentBtn", [this] { OnShareTournamentBtnPressed(); });
    bind("TrophiesShareBtn", [this] { OnShareBtnPressed(); });
    bind("TrophiesShareCloseBtn", [this] { OnShareBackBtnPressed(); });
    // Inside the side pages the room rides on their trophy group, its seasonal page on theirs one
    // screen further left, and their back button serves; the pages follow the camera there.
    if (SceneObject* group = scene().Find("SidePagesCanvas/SidePages/MenuSectionsGroup/MenuTrophyGroup")) {
        // Moving the room comes after the lookups and button bindings. They search downwards from
        // TrophyRoom, and anything inside the seasonal page would no longer be found once that
        // page hangs elsewhere.
        TrophyRoom->SetParent(group, false);
        TrophyRoom->SetActive(true);
        // Tells ShowSpecialTrophiesGroup to leave the two pages where they are and move the camera
        // alone.
        ridesOnSidePages_ = true;
        // If the side pages supplied a seasonal group, the room's page becomes its child at the
        // origin and the group remains the object that is shown and hidden. Otherwise the room's
        // own page takes that role.
        if (SeasonalTrophyGroup != nullptr && seasonalPage != nullptr) {
            seasonalPage->SetParent(SeasonalTrophyGroup, false);
            seasonalPage->transform().SetAnchoredPosition(Vector2{0, 0});
            seasonalPage->SetActive(true);
        } else {
            SeasonalTrophyGroup = seasonalPage;
        }
        if (seasonalBadge != nullptr) {
            // The previous badge is hidden before its pointer is replaced, since nothing here
            // could reach it afterwards.
            Show(SeasonalBtnNotifIcon, false);
            SeasonalBtnNotifIcon = seasonalBadge;
        }
        Show(ownBackBtn, false);
        // The room's own button serves as a fallback, so the share layouts still have a back
        // button to hide and restore.
        if (BackBtnRect == nullptr) BackBtnRect = ownBackBtn;
    } else {
        SeasonalTrophyGroup = seasonalPage;
        SeasonalBtnNotifIcon = seasonalBadge;
        BackBtnRect = ownBackBtn;
    }
    return true;
}

SceneObject* HomeMenuHandler::GetObjForTrophy(TrophyType t, bool locked) const {
    const TrophyRow* row = RowFor(t);
    const char* name = row == nullptr ? nullptr : locked ? row->locked : row->unlocked;
    if (name == nullptr) return nullptr;
    auto hit = trophyObjects_.find(name);
    return hit == trophyObjects_.end() ? nullptr : hit->second;
}

// ------------------------------------------------------------------------- entering the room

int32_t HomeMenuHandler::GetMedalCounter(TrophyType t) const {
    // Reads the full totals, which include wins whose reveal is still waiting. Subtract
    // PendingCount to get what the player has already seen; trophies without a counter give 0.
    const UserData* r = Record();
    if (r == nullptr) return 0;
    switch (t) {
        case T::MedalT1: return r->JuegosMagicosCount;
        case T::MedalT2: return r->JuegosEpicosCount;
        case T::MedalT3: return r->JuegosPerfectosCount;
        case T::GuardianT1: return r->Guardian20Count;
        case T::GuardianT2: return r->Guardian40Count;
        case T::GuardianT3: return r->Guardian60Count;
        default: return 0;
    }
}

int32_t HomeMenuHandler::PendingCount(TrophyType t) const {
    // Returns the snapshot taken by CalcMedalsCount, not the present length of the waiting list.
    // After the collapse the list holds at most one of each medal, so counting again at that point
    // would lose the repeats.
    switch (t) {
        case T::MedalT1: return tmpMedalT1Count;
        case T::MedalT2: return tmpMedalT2Count;
        case T::MedalT3: return tmpMedalT3Count;
        case T::GuardianT1: return tmpGuardianT1Count;
        case T::GuardianT2: return tmpGuardianT2Count;
        case T::GuardianT3: return tmpGuardianT3Count;
        default: return 0;
    }
}

int32_t HomeMenuHandler::GetTrophyCount(TrophyType trophy) const {
    const UserData* r = Record();
    if (r == nullptr) return 0;
    // Repeats are counted on purpose: a medal won three times since the last reveal is in the list
    // three times.
    return static_cast<int32_t>(std::count(r->TrophiesToReveal.begin(), r->TrophiesToReveal.end(), trophy));
}

void HomeMenuHandler::CalcMedalsCount() {
    // These six counts must be taken before ImplodeAllMedalsCount runs. Two waiting MedalT1
    // entries give 2 here but would give 1 afterwards, and the number shown before the reveal
    // would then be one too high.
    BindTrophyRoom();
    tmpMedalT1Count = GetTrophyCount(T::MedalT1);
    tmpMedalT2Count = GetTrophyCount(T::MedalT2);
    tmpMedalT3Count = GetTrophyCount(T::MedalT3);
    tmpGuardianT1Count = GetTrophyCount(T::GuardianT1);
    tmpGuardianT2Count = GetTrophyCount(T::GuardianT2);
    tmpGuardianT3Count = GetTrophyCount(T::GuardianT3);
}

void HomeMenuHandler::ImplodeAllMedalsCount() {
    // Reset on each run so that the first waiting seasonal trophy found below can claim the single
    // place.
    AtleastOneSeasonalOnReveal = false;
    // This order becomes the reveal order, because each call moves its trophy to the end of the
    // list. Trophies in neither loop keep their places ahead of the medals.
    for (T t : {T::MedalT1, T::MedalT2, T::MedalT3, T::GuardianT1, T::GuardianT2, T::GuardianT3, T::TournamentTrophy})
        ImplodeMedalCount(t, false);
    // Seasonal trophies go last because showing the seasonal page ends the reveal; entries behind
    // one would not get their turn.
    for (T t : kSeasonalOrder) ImplodeMedalCount(t, true);
}

void HomeMenuHandler::ImplodeMedalCount(TrophyType trophy, bool isSeasonal) {
    UserData* r = Record();
    if (r == nullptr) return;
    auto& waiting = r->TrophiesToReveal;
    if (std::find(waiting.begin(), waiting.end(), trophy) == waiting.end()) return;
    // Removes each copy before one is put back at the end. With A and B standing for two trophies,
    // a list of A, B, A becomes B, A when A is collapsed.
    waiting.erase(std::remove(waiting.begin(), waiting.end(), trophy), waiting.end());
    if (!isSeasonal) {
        waiting.push_back(trophy);
        return;
    }
    // A seasonal trophy is granted here rather than at its reveal, since the others are dropped
    // from the waiting list and would otherwise be lost. The test keeps it from being owned twice.
    if (!Owns(*r, trophy)) r->Trophies.push_back(trophy);
    // Only the first seasonal trophy waits: it closes the reveal on the seasonal page.
    if (!AtleastOneSeasonalOnReveal) {
        waiting.push_back(trophy);
        AtleastOneSeasonalOnReveal = true;
    }
}

void HomeMenuHandler::UpdateTrophyView() {
    BindTrophyRoom();
    const UserData* r = Record();
    if (r == nullptr) return;
    // Draws the state before the reveal and can be repeated, because each look is set outright
    // rather than toggled.
    for (const TrophyRow& row : TrophyTable()) {
        SceneObject* locked = GetObjForTrophy(row.trophy, true);
        SceneObject* unlocked = GetObjForTrophy(row.trophy, false);
        bool owned = Owns(*r, row.trophy);
        // The owned list is not used for medals. With a counter of 2 and both wins waiting the
        // difference is 0, so the locked look stays until the reveal; with a counter of 5 and two
        // waiting the unlocked look shows with the number 3.
        if (IsMedal(row.trophy)) owned = GetMedalCounter(row.trophy) - PendingCount(row.trophy) > 0;
        Show(locked, !owned);
        Show(unlocked, owned);
        // Undoes what an earlier reveal left behind, such as the locked look that
        // RevealUnlockedTrophy fades to zero.
        SetAlpha(locked, 1.0f);
        SetAlpha(unlocked, 1.0f);
        for (SceneObject* o : {locked, unlocked})
            if (o) o->transform().SetLocalScale(Vector3{1, 1, 1});
    }
    for (T t : {T::MedalT1, T::MedalT2, T::MedalT3, T::GuardianT1, T::GuardianT2, T::GuardianT3})
        UpdateMedalValueTxt(t, true);
    auto put = [](Text* t, int32_t v) {
        if (t) t->text = std::to_string(v);
    };
    // The share pictures get the full totals at once, including wins still waiting, unlike the
    // counters in the room, which rise during the reveal.
    put(JuegosPerfectosCounterShareTxt, r->JuegosPerfectosCount);
    put(JuegosEpicosCounterShareTxt, r->JuegosEpicosCount);
    put(JuegosMagicosCounterShareTxt, r->JuegosMagicosCount);
    put(Guardian20CounterShareTxt, r->Guardian20Count);
    put(Guardian40CounterShareTxt, r->Guardian40Count);
    put(Guardian60CounterShareTxt, r->Guardian60Count);
    put(TrofeosGuardianShareTxt, r->GetNumberOfDecksCompleted());
    put(JuegosCompletadosShareTxt, r->GameCount);
    put(CartasCorrectasShareTxt, r->CorrectCount);
    put(CartasEspecialesShareTxt, r->GetCardCollectionCount());
    // Has to follow the loop above, since it decides by which unlocked looks are active.
    ReorderEnabledSeasonalTrophies();
}

void HomeMenuHandler::UpdateMedalValueTxt(TrophyType trophy, bool preRevealValue) {
    Text* txt = nullptr;
    switch (trophy) {
        case T::MedalT1: txt = JuegosMagicosCounterTxt; break;
        case T::MedalT2: txt = JuegosEpicosCounterTxt; break;
        case T::MedalT3: txt = JuegosPerfectosCounterTxt; break;
        case T::GuardianT1: txt = Guardian20CounterTxt; break;
        case T::GuardianT2: txt = Guardian40CounterTxt; break;
        case T::GuardianT3: txt = Guardian60CounterTxt; break;
        default: return;
    }
    if (txt == nullptr) return;
    const int32_t full = GetMedalCounter(trophy);
    // UpdateTrophyView asks for the value before the reveal, and AnimObtainedMedal asks for the
    // full one at the height of its animation. With a counter of 5 and two waiting, the text goes
    // from 3 to 5 in a single step.
    txt->text = std::to_string(preRevealValue ? full - PendingCount(trophy) : full);
}

void HomeMenuHandler::ReorderEnabledSeasonalTrophies() {
    int32_t k = 0;
    for (T t : kSeasonalOrder) {
        SceneObject* o = GetObjForTrophy(t, false);
        // The position advances for active trophies alone, so the grid has no gaps: if the first
        // and fourth in the order are shown, they take positions 0 and 1.
        if (o == nullptr || !o->activeSelf()) continue;
        o->transform().SetAnchoredPosition(GetSeasonalTrophyPos(k++));
    }
}

void HomeMenuHandler::CheckLayoutForTournamentTrophies() {
    BindTrophyRoom();
    PlayFabSingleton* holder = PlayFabSingleton::instance;
    // Without the player's cup list the layout stays as it is; a later call can still build it.
    if (holder == nullptr || holder->copasJugador() == nullptr) return;
    // Duplicates are pruned first, so the tile count, the page growth and the total shown below
    // all rest on the same list.
    const std::vector<CopaDeLeaderboard> cups = GlobalVars::PruneDuplicateParticipationTrophies(*holder->copasJugador());
    const auto n = static_cast<int32_t>(cups.size());
    // An unchanged or shorter list keeps the present shelf. This makes repeated calls harmless,
    // because the page would otherwise grow again each time.
    if (n == 0 || n <= TournamentTrophiesOnLayout) return;
    // A list that grew during the run is laid out again from the sizes the page was built with.
    if (TournamentTrophiesOnLayout > 0) {
        // Going from 3 to 4 cups takes back 894 units and then adds 1384, a net growth of 490 for
        // the one new row.
        const CupGrowth old = CupLayoutGrowth(TournamentTrophiesOnLayout);
        GrowHeight(ScrollContent, -old.page);
        GrowHeight(ScrollBottomFrame, -old.page);
        GrowHeight(TournamentTrophiesGroup, -old.section);
        for (SceneObject* o : {CompletedGroup, CorrectGroup, SpecialGroup, GuardianGroup}) AddY(o, old.page);
    }
    // The old tiles are removed before new ones are made, otherwise the shelf would hold both
    // sets.
    for (SceneObject* tile : shelfTiles) scene().Destroy(tile);
    shelfTiles.clear();
    TournamentTrophiesOnLayout = n;
    const CupGrowth g = CupLayoutGrowth(n);
    GrowHeight(ScrollContent, g.page);
    GrowHeight(ScrollBottomFrame, g.page);
    GrowHeight(TournamentTrophiesGroup, g.section);
    // These groups are moved down by the page growth to make room for the cups; the negative sign
    // is down.
    for (SceneObject* o : {CompletedGroup, CorrectGroup, SpecialGroup, GuardianGroup}) AddY(o, -g.page);

    int32_t counts[4] = {};  // bronze, silver, gold, platinum
    if (TournamentTrophyUIPrefab != nullptr) {
        // Without a shelf object, the tiles are placed beside the prefab they are copied from.
        SceneObject* shelf = TournamentTrophiesShelf ? TournamentTrophiesShelf : TournamentTrophyUIPrefab->parent();
        for (int32_t i = 0; i < n; ++i) {
            SceneObject* tile = scene().Instantiate(*TournamentTrophyUIPrefab, shelf);
            tile->SetActive(true);
            shelfTiles.push_back(tile);
            auto* handler = tile->GetComponent<TournamentShelfTrophyHandler>();
            if (handler == nullptr) continue;
            // The handler fills the tile and returns the cup's percentage band, which decides the
            // tier count it adds to. A cup in another band, or a tile without a handler, adds to
            // no tier, so the total can exceed the sum of the four.
            switch (handler->SetTrophyOnShelf(cups[i], i)) {
                case RadivoPorcentaje::Top50: ++counts[0]; break;
                case RadivoPorcentaje::Top30: ++counts[1]; break;
                case RadivoPorcentaje::Top15: ++counts[2]; break;
                case RadivoPorcentaje::Top5: ++counts[3]; break;
                default: break;
            }
        }
    }
    Show(TournamentTrophiesGroup, true);
    const char* keys[4] = {"Vitrina_CopaBronce", "Vitrina_CopaPlata", "Vitrina_CopaOro", "Vitrina_CopaPlatino"};
    for (int k = 0; k < 4; ++k) {
        if (CopasBottomTxt[k])
            CopasBottomTxt[k]->text =
                LangDataManager::GetLangTxt("Vitrina_Titulo_Copas") + "\n<b><size=36>" + LangDataManager::GetLangTxt(keys[k]);
        if (CopasValueTxt[k]) CopasValueTxt[k]->text = std::to_string(counts[k]);
    }
    if (CopasTotalTxt) CopasTotalTxt->text = std::to_string(n);
}

void HomeMenuHandler::RecalcScrollNorms() {
    BindTrophyRoom();
    if (ScrollContent == nullptr) return;
    const float H = ScrollContent->transform().sizeDelta().y;
    // Falls back to a canvas height of 2436 when the size has not been set or is zero.
    const float h = ScreenManager::CanvasPixelSize.y > 0 ? ScreenManager::CanvasPixelSize.y : 2436.0f;
    // The scroll range used for the conversion is the content height less half the canvas. With a
    // content of 6218 and a canvas of 2436 it is 6218 - 1218 = 5000.
    const float D = H - h / 2.0f;
    // Leaves the earlier values in place and avoids dividing by zero when the content is too
    // short.
    if (D <= 0.0f) return;
    // Turns a group's downward offset into a scroll position, where 1 is the top and 0 the bottom.
    // With a range of 5000, a group at y = -1000 gives (5000 - 1000) / 5000 = 0.8; the clamp keeps
    // groups outside the range at an end of the list.
    auto norm = [D](float y) { return std::clamp((D + y) / D, 0.0f, 1.0f); };
    ThemeTrophiesScrollNorm = norm(Y(ThemeTrophiesGroup));
    ThemeTrophiesScrollNormPage2 = norm(Y(ThemeTrophiesGroup) - kSecondThemePage);
    FinishedGamesScrollNorm = norm(Y(CompletedGroup));
    CorrectAnswersScrollNorm = norm(Y(CorrectGroup));
    SpecialCardScrollNorm = norm(Y(SpecialGroup));
    TournamentTrophiesScrollNorm = norm(Y(TournamentTrophiesGroup));
}

float HomeMenuHandler::GetNormTrophyScrollOffset(int32_t secction) const {
    // Section numbers come from TrophyTable. Section 6 is tied to the bottom of the page, while
    // section 5 and unknown sections use the default, the top.
    switch (secction) {
        case 1: return CorrectAnswersScrollNorm;
        case 3: return FinishedGamesScrollNorm;
        case 4: return SpecialCardScrollNorm;
        case 6: return 0.0f;
        case 7: return ThemeTrophiesScrollNorm;
        case 8: return TournamentTrophiesScrollNorm;
        case 9: return ThemeTrophiesScrollNormPage2;
        default: return 1.0f;
    }
}

bool HomeMenuHandler::IsFirstTrophyReveal(TrophyType trophy) const {
    if (!IsMedal(trophy)) return false;
    // True when the wins still waiting make up the whole counter, meaning the locked look is on
    // screen and has to take part in the animation.
    return GetMedalCounter(trophy) - PendingCount(trophy) <= 0;
}

// ------------------------------------------------------------------------- the reveal

void HomeMenuHandler::OnTrophiesOnboarded() {
    // With nothing waiting the sequence is not started, so the scroll list is never disabled for
    // an empty reveal.
    if (const UserData* r = Record(); r != nullptr && !r->TrophiesToReveal.empty()) StartTrophyRevealSeq();
}

void HomeMenuHandler::StartTrophyRevealSeq() {
    BindTrophyRoom();
    curTrophyToReveal = 0;
    // No row in the table has section 0, so the first tabled trophy gets a full timed scroll.
    curTrophySecction = 0;
    // Keeps the player from dragging the list while the reveal scrolls it. It is switched back on
    // in CheckForMoreTrophiesToShow, or by ShowSpecialTrophiesGroup when the reveal ends on the
    // seasonal page.
    if (TrophiesScrollViewport) TrophiesScrollViewport->raycastTarget = false;
    LoopNextTrophyReveal();
}

void HomeMenuHandler::LoopNextTrophyReveal() {
    UserData* r = Record();
    // The size is checked on each pass because the list belongs to the record and may have changed
    // between tweens.
    if (r == nullptr || curTrophyToReveal >= static_cast<int32_t>(r->TrophiesToReveal.size()))
        return CheckForMoreTrophiesToShow();
    const T t = r->TrophiesToReveal[curTrophyToReveal];
    const bool seasonal = GlobalVars::IsTrohpySeasonal(t);
    // A trophy with no unlocked object is skipped rather than stopping the loop. Seasonal and
    // tournament trophies are let through, as their step does not animate an object of this page.
    if (GetObjForTrophy(t, false) == nullptr && !seasonal && t != T::TournamentTrophy) return CheckForMoreTrophiesToShow();
    const int32_t section = GetTrophySeccion(t);
    const float target = GetNormTrophyScrollOffset(section);
    // Trophies in the same section as the previous one follow without a scroll, just the delay.
    const float secs = section == curTrophySecction ? 0.0f : kScrollSecs;
    ScrollRect* scroll = TrophiesScrollRect;
    const float start = scroll ? scroll->verticalNormalizedPosition() : 1.0f;
    // Captures values rather than references, because this runs after the function has returned.
    auto arrived = [this, t, section, seasonal] {
        curTrophySecction = section;
        if (IsMedal(t)) return AnimObtainedMedal(t);
        // The cups are already on the shelf, so scrolling to them is the whole reveal.
        if (t == T::TournamentTrophy) return CheckForMoreTrophiesToShow();
        if (seasonal) {
            // ShowSpecialTrophiesGroup returns at once while the lock is held, which would leave
            // the sequence unfinished. It takes the lock again itself.
            GlobalVars::OnAnimLock = false;
            return ShowSpecialTrophiesGroup(true, true);
        }
        RevealUnlockedTrophy(t);
    };
    // The tween runs a fraction from 0 to 1 and blends from the position read at the start: from
    // 1.0 to a target of 0.4, the halfway value is 0.7.
    Tween::Value(&gameObject(), 0.0f, 1.0f, secs, [scroll, start, target](float v) {
        if (scroll) scroll->SetVerticalNormalizedPosition(start + (target - start) * v);
    })
        .SetDelay(kScrollDelay)
        .SetEase(Ease::InOutQuart)
        .SetOnComplete(arrived);
}

void HomeMenuHandler::RevealUnlockedTrophy(TrophyType tmpTrophy) {
    SceneObject* locked = GetObjForTrophy(tmpTrophy, true);
    SceneObject* unlocked = GetObjForTrophy(tmpTrophy, false);
    // Activated at zero alpha, so the trophy is in place but unseen until the fade begins, in step
    // with the sound delay and the fading of the locked look.
    Show(unlocked, true);
    SetAlpha(unlocked, 0.0f);
    if (AudioManager::Instance) AudioManager::Instance->PlayLvlUpSFX(0.4f);
    if (locked)
        if (auto* g = locked->GetComponent<CanvasGroup>()) Tween::Alpha(*g, 0.0f, 0.5f).SetDelay(0.4f);
    auto* g = unlocked ? unlocked->GetComponent<CanvasGroup>() : nullptr;
    if (g == nullptr) {
        SetAlpha(unlocked, 1.0f);
        // Without a CanvasGroup there is no fade to wait for, so a timer of 0.9 seconds matches
        // the usual 0.4 delay plus 0.5 fade. Exactly one of the two paths may advance the loop, or
        // a trophy would be skipped.
        Tween::DelayedCall(&gameObject(), 0.9f, [this] { CheckForMoreTrophiesToShow(); });
        return;
    }
    Tween::Alpha(*g, 1.0f, 0.5f).SetDelay(0.4f).SetOnComplete([this] { CheckForMoreTrophiesToShow(); });
}

void HomeMenuHandler::AnimObtainedMedal(TrophyType tmpTrophy) {
    SceneObject* locked = GetObjForTrophy(tmpTrophy, true);
    SceneObject* unlocked = GetObjForTrophy(tmpTrophy, false);
    // Decided before the animation, while the counter less the waiting wins still describes what
    // is on screen.
    const bool first = IsFirstTrophyReveal(tmpTrophy);
    SceneObject* flash = TrophyFlashIcon ? &TrophyFlashIcon->gameObject() : nullptr;
    // The three guardian medals have flashes of their own; the other medals share one. Native size
    // is applied after the sprite is set, since it depends on that sprite.
    if (TrophyFlashIcon && SpriteRefs::Instance) {
        const SpriteRefs& s = *SpriteRefs::Instance;
        TrophyFlashIcon->sprite = tmpTrophy == T::GuardianT1   ? s.GuardianT1Flash
                                  : tmpTrophy == T::GuardianT2 ? s.GuardianT2Flash
                                  : tmpTrophy == T::GuardianT3 ? s.GuardianT3Flash
                                                               : s.MedalFlash;
        TrophyFlashIcon->SetNativeSize();
        if (unlocked) flash->transform().SetPosition(unlocked->transform().position());
        Show(flash, true);
    }
    if (AudioManager::Instance) AudioManager::Instance->PlayLvlUpSFX(0.4f);
    std::vector<SceneObject*> grow = {unlocked, flash};
    // On a repeat win the locked look is already hidden, so it takes part for the first win alone.
    if (first) grow.push_back(locked);
    // The unlocked look grows in front of the locked one, which it covers.
    Show(unlocked, true);
    SetAlpha(unlocked, 1.0f);
    if (TrophyFlashIconCanvasGroup) {
        // Starts transparent, so the flash activated above does not show during the 0.4 second
        // delay.
        TrophyFlashIconCanvasGroup->alpha = 0.0f;
        Tween::Alpha(*TrophyFlashIconCanvasGroup, 1.0f, 0.25f).SetDelay(0.4f);
    }
    for (SceneObject* o : grow)
        if (o) Tween::Scale(*o, 1.25f, 0.25f).SetDelay(0.4f).SetEase(Ease::InOutQuart);
    // Fires when the growth ends, 0.4 + 0.25 = 0.65 seconds in, so the number changes and the
    // particles start at the largest size. The list of objects is copied into the callback because
    // the local one is gone by then.
    Tween::DelayedCall(&gameObject(), 0.65f, [this, tmpTrophy, grow, unlocked] {
        UpdateMedalValueTxt(tmpTrophy, false);
        Show(unlocked, true);
        if (TrophyRevealParticles && unlocked) {
            TrophyRevealParticles->gameObject().transform().SetPosition(unlocked->transform().position());
            TrophyRevealParticles->Play();
        }
        for (SceneObject* o : grow)
            if (o) Tween::Scale(*o, 1.0f, 0.25f).SetDelay(0.05f).SetEase(Ease::OutQuart);
        if (TrophyFlashIconCanvasGroup) Tween::Alpha(*TrophyFlashIconCanvasGroup, 0.0f, 0.25f).SetDelay(0.05f);
        // Waits for the shrink, 0.05 + 0.25 = 0.3 seconds, before the next trophy, so one medal
        // takes 0.95 seconds after its scroll.
        Tween::DelayedCall(&gameObject(), 0.3f, [this] { CheckForMoreTrophiesToShow(); });
    });
}

void HomeMenuHandler::CheckForMoreTrophiesToShow() {
    // Each finished or skipped trophy comes through here once, and the index moves on before the
    // bound is tested.
    curTrophyToReveal += 1;
    UserData* r = Record();
    if (r != nullptr && curTrophyToReveal < static_cast<int32_t>(r->TrophiesToReveal.size())) return LoopNextTrophyReveal();
    // Reached when the list is exhausted or there is no record. The scroll list and the lock are
    // released in both cases, so the room does not stay frozen.
    if (r != nullptr) r->OnTrophiesRevealed();
    if (TrophiesScrollViewport) TrophiesScrollViewport->raycastTarget = true;
    GlobalVars::OnAnimLock = false;
}

// ------------------------------------------------------------------------- the seasonal page

void HomeMenuHandler::ShowSpecialTrophiesGroup(bool show, bool fromTrophyReveal) {
    // A tap during a running animation is dropped rather than queued.
    if (GlobalVars::OnAnimLock) return;
    BindTrophyRoom();
    GlobalVars::OnAnimLock = true;
    AudioManager* audio = AudioManager::Instance;
    if (show) {
        AndroidBackBtnManager::curGameSection = GameSection::OnSeasonalTrophies;
        if (audio) fromTrophyReveal ? audio->PlayCardDragSFX(0.0f) : audio->PlayContinueBtnSFX(0.0f);
        // Written on the first visit and left alone afterwards.
        if (auto* store = Services::TryGet<KeyValueStore>(); store != nullptr && !store->HasKey(kShownSeasonalKey))
            store->SetInt(kShownSeasonalKey, 1);
    } else {
        AndroidBackBtnManager::curGameSection = GameSection::Trophies;
        if (audio) audio->PlayBackBtnSFX(0.0f);
    }
    // The page must be active during the slide in both directions; when leaving, it is switched
    // off in the completion step, once it is out of view.
    Show(SeasonalTrophyGroup, true);
    // A camera move still pending from an earlier call would compete with the new one for the same
    // position.
    Tween::Cancel(trophyCameraTweenId);
    const float canvasW = ScreenManager::CanvasPixelSize.x > 0 ? ScreenManager::CanvasPixelSize.x : 1125.0f;
    // On its own canvas the two pages slide with the camera themselves; inside the side pages
    // those follow the camera.
    if (!ridesOnSidePages_) {
        if (TrophyMainPage) Tween::MoveAnchoredX(*TrophyMainPage, show ? canvasW : 0.0f, kMoveSecs).SetEase(Ease::InOutQuart);
        if (SeasonalTrophyGroup)
            Tween::MoveAnchoredX(*SeasonalTrophyGroup, show ? 0.0f : -canvasW, kMoveSecs).SetEase(Ease::InOutQuart);
    }
    // The common end of both the camera move and the timer used without a camera, so the lock is
    // released either way.
    auto done = [this, show, fromTrophyReveal] {
        GlobalVars::OnAnimLock = false;
        if (show)
            Show(SeasonalBtnNotifIcon, false);
        else
            Show(SeasonalTrophyGroup, false);
        // A reveal that ends on this page does not return to CheckForMoreTrophiesToShow, so its
        // closing work is done here: telling the record and giving the list its touches back.
        if (fromTrophyReveal) {
            if (UserData* r = Record()) r->OnTrophiesRevealed();
            if (TrophiesScrollViewport) TrophiesScrollViewport->raycastTarget = true;
        }
        // The hint appears after arriving on the page, and is repeated on later visits until the
        // record says it has been seen.
        if (const UserData* r = Record(); show && r != nullptr && !r->SeasonalTrophyOnboarded)
            if (RazBarHandler* bar = Bar()) bar->ShowSeasonalTrophyOnboardTxt();
    };
    Camera* cam = Camera::Main(scene());
    if (cam == nullptr) {
        // Keeps the same duration without a camera, so pages sliding on their own canvas finish
        // before the lock opens.
        trophyCameraTweenId = Tween::DelayedCall(&gameObject(), kMoveSecs, done).id();
        return;
    }
    const float worldW = ScreenManager::ScreenWorldSize.x;
    // The trophy room lies one screen to the left of the origin and the seasonal page two. With a
    // screen 10 world units wide, the camera goes to -20 when showing and back to -10 when
    // leaving.
    trophyCameraTweenId = Tween::MoveX(cam->gameObject(), (show ? -2.0f : -1.0f) * worldW, kMoveSecs)
                              .SetEase(Ease::InOutQuart)
                              .SetOnComplete(done)
                              .id();
}

// ------------------------------------------------------------------------- the trophy card

void HomeMenuHandler::OnTrophyTriggerDown(int32_t trophy) {
    // Zero means no press is being followed. While one is, a second finger on another trophy is
    // ignored, so the first press keeps its claim.
    if (curTrophy > 0) return;
    Dragged = false;
    curTrophy = trophy;
}

void HomeMenuHandler::OnTrophyTriggerUp(int32_t trophy) {
    // A release counts when it belongs to the followed press; after the pointer has left the
    // trophy, curTrophy is 0 and the release does nothing.
    if (trophy != curTrophy) return;
    curTrophy = 0;
    // A press that turned into a drag was meant for scrolling, so it does not open the card.
    if (!Dragged) OnTrohpyTriggerPressed(trophy);
}

void HomeMenuHandler::OnTrophyTriggerExit(int32_t trophy) {
    if (trophy == curTrophy) curTrophy = 0;
}

void HomeMenuHandler::OnTrophyTriggerDragBegin(const PointerEventData& data) {
    // Marks the press as a scroll until the next press clears it. The three drag events are handed
    // to the scroll list so that it still moves when the gesture starts on a trophy.
    Dragged = true;
    if (TrophiesScrollRect) TrophiesScrollRect->OnBeginDrag(data);
}

void HomeMenuHandler::OnTrophyTriggerDrag(const PointerEventData& data) {
    if (TrophiesScrollRect) TrophiesScrollRect->OnDrag(data);
}

void HomeMenuHandler::OnTrophyTriggerDragEnd(const PointerEventData& data) {
    if (TrophiesScrollRect) TrophiesScrollRect->OnEndDrag(data);
}

void HomeMenuHandler::TrophyCardTexts(TrophyType trophy, std::string& title, std::string& subtitle) {
    const auto v = static_cast<int32_t>(trophy);
    // Picks a figure by the distance from the first trophy of the range: value 7 with first 6
    // gives index 1, "500". The list needs one entry for each value its branch admits, as there is
    // no bounds check. The returned pointer refers to a string literal, so it outlives the list.
    auto tier = [v](int32_t first, std::initializer_list<const char*> figures) {
        return *(figures.begin() + (v - first));
    };
    // The last branch sets a title alone, so text left over from the caller has to be cleared
    // here.
    subtitle.clear();
    if (v >= 1 && v <= 5) {
        // The order follows the trophy values 1 to 5, so value 3 takes index 2, Ciencia.
        static constexpr DeckTheme kThemes[5] = {DeckTheme::Series, DeckTheme::CulturaGeneral, DeckTheme::Ciencia,
                                                 DeckTheme::Historia, DeckTheme::Peliculas};
        title = GlobalVars::GetThemeTitleTxt(kThemes[v - 1]);
        subtitle = "Vitrina_Trofeo_Max_Lvl";
    } else if (v >= 6 && v <= 8) {
        title = "Vitrina_Trofeo_Correctas";
        subtitle = tier(6, {"100", "500", "1 000"});
    } else if (v >= 9 && v <= 11) {
        title = "Vitrina_Trofeo_Incorrectas";
        subtitle = tier(9, {"100", "500", "1 000"});
    } else if (v >= 15 && v <= 17) {
        // "25" for the first mural though it takes 24 cards, as the card has always read.
        title = "Vitrina_Trofeo_Cartas_Especiales";
        subtitle = tier(15, {"25", "50", "100"});
    } else if (v == 18 || v == 19) {
        title = "Vitrina_Trofeo_Contra_Reloj";
        subtitle = tier(18, {"25", "35"});
    } else if (v == 20 || v == 21) {
        title = "Vitrina_Trofeo_Sin_Errores";
        subtitle = tier(20, {"25", "35"});
    } else if (v >= 22 && v <= 24) {
        title = "Vitrina_Trofeo_Juego_Perfecto";
        // The first entry is a text key and the other two are plain figures; the caller passes
        // them through the same lookup.
        subtitle = tier(22, {"Numero_Uno", "50", "100"});
    } else {
        // Trophies without a row of their own: their trophy title and no subtitle.
        title = GlobalVars::GetTitleForTrophy(trophy);
    }
}

void HomeMenuHandler::OnTrohpyTriggerPressed(int32_t trophy) {
    if (GlobalVars::OnAnimLock) return;
    const UserData* r = Record();
    const auto t = static_cast<T>(trophy);
    // A locked trophy does not respond. Medals too are judged by the owned list here, not by their
    // counters.
    if (r == nullptr || !Owns(*r, t)) return;
    BindTrophyRoom();
    Show(TrophiesShareBtn, true);
    if (TrophiesShareIcon) TrophiesShareIcon->gameObject().transform().SetAnchoredPosition(Vector2{0, -8});
    // Started before the card is filled, which is not visible, because the card begins off screen
    // and the rest of this function runs in the same call.
    AnimInTrophyShare();
    if (TrophiesShareIcon && SpriteRefs::Instance) {
        TrophiesShareIcon->sprite = SpriteRefs::Instance->GetTrophyIcon(t);
        TrophiesShareIcon->SetNativeSize();
        const Vector2 size = TrophiesShareIcon->gameObject().transform().sizeDelta();
        // Scales the icon to a height of 640 and keeps its proportions: a sprite of 300 by 480
        // becomes 300 * 640 / 480 = 400 wide. The native size has to be set first, or the ratio
        // would come from the previous trophy, and the test avoids dividing by zero.
        if (size.y > 0) TrophiesShareIcon->gameObject().transform().SetSizeDelta(Vector2{size.x * 640.0f / size.y, 640.0f});
    }
    std::string title, subtitle;
    TrophyCardTexts(t, title, subtitle);
    // A literal figure is not a key: the text table gives it back as it stands.
    if (TrophiesShareTitle) TrophiesShareTitle->text = title.empty() ? std::string() : LangDataManager::GetLangTxt(title);
    if (TrophiesShareSubtitle)
        TrophiesShareSubtitle->text = subtitle.empty() ? std::string() : LangDataManager::GetLangTxt(subtitle);
}

void HomeMenuHandler::AnimInTrophyShare() {
    GlobalVars::OnAnimLock = true;
    // OnShareBtnPressed shares only while this is set; it is cleared once the closing slide has
    // finished.
    OnSharePanel = true;
    Show(TrophiesShareGroup, true);
    if (TrophiesShareBackPanel) {
        TrophiesShareBackPanel->alpha = 0.0f;
        Tween::Alpha(*TrophiesShareBackPanel, 0.6f, kMoveSecs);
    }
    // With no card to move there is no completion callback, so the lock is released directly.
    if (TrophiesShareCardGroup == nullptr) {
        GlobalVars::OnAnimLock = false;
        return;
    }
    // Placed at the hidden height each time, so the entry looks the same wherever the card was
    // last left.
    TrophiesShareCardGroup->transform().SetAnchoredPosition(Vector2{0, kCardHiddenY});
    Tween::MoveAnchoredY(*TrophiesShareCardGroup, 0.0f, kMoveSecs).SetEase(Ease::OutQuart).SetOnComplete([] {
        GlobalVars::OnAnimLock = false;
    });
}

void HomeMenuHandler::OnShareBackBtnPressed() {
    if (GlobalVars::OnAnimLock) return;
    GlobalVars::OnAnimLock = true;
    if (TrophiesShareBackPanel) Tween::Alpha(*TrophiesShareBackPanel, 0.0f, kMoveSecs);
    // Hides the group after the slide rather than before it, so the card can be seen leaving. It
    // runs at once when there is no card.
    auto done = [this] {
        OnSharePanel = false;
        Show(TrophiesShareGroup, false);
        GlobalVars::OnAnimLock = false;
    };
    if (TrophiesShareCardGroup == nullptr) return done();
    Tween::MoveAnchoredY(*TrophiesShareCardGroup, kCardHiddenY, kMoveSecs).SetEase(Ease::InQuart).SetOnComplete(done);
}

void HomeMenuHandler::OnShareBtnPressed() {
    // The card's own button shares the open card as it stands.
    if (GlobalVars::OnAnimLock || !OnSharePanel) return;
    // The same text is used whichever trophy the card shows.
    if (ShareableMomentManager::Instance)
        ShareableMomentManager::Instance->StartTrophyShareMoment(LangDataManager::GetLangTxt("ShareExternal_Trofeo_Generic"));
}

// ------------------------------------------------------------------------- the share buttons

void HomeMenuHandler::ShareFigures(SceneObject* layout, const char* key, const char* event) {
    if (GlobalVars::OnAnimLock) return;
    // The chosen layout is shown and the back button hidden before the share starts, so both are
    // already in place when the manager is called.
    Show(layout, true);
    Show(BackBtnRect, false);
    if (ShareableMomentManager::Instance)
        ShareableMomentManager::Instance->StartTrophyShareMoment(LangDataManager::GetLangTxt(key));
    // The event is sent for the button press, even if no share manager exists.
    if (AnalyticsManager::Instance) AnalyticsManager::Instance->SendCustomEvent(event);
    // The layout stays up for 0.03 seconds and is then taken down by a timer, not by a signal from
    // the share manager. A change to how the picture is produced must keep within that time or
    // lengthen it.
    Invoke("RevertShareLayouts", kShareLayoutSecs, [this] { RevertShareLayouts(); });
}

void HomeMenuHandler::OnShareMedalsBtnPressed() {
    ShareFigures(MedalsShareGroup, "ShareExternal_Medallas_Generic", "Shareable_Moment_Trofeos_Medallas_Compartido");
}

void HomeMenuHandler::OnShareTrophiesBtnPressed() {
    ShareFigures(TrophiesV2ShareGroup, "ShareExternal_Trofeo_Generic", "Shareable_Moment_Trofeos_Compartido");
}

void HomeMenuHandler::OnShareGuardianBtnPressed() {
    ShareFigures(GuardianShareGroup, "ShareExternal_ZonaGuardian_Generic", "Shareable_Moment_Trofeos_Guardian_Compartido");
}

void HomeMenuHandler::OnShareTournamentBtnPressed() {
    ShareFigures(TournamentTrophiesShareGroup, "ShareExternal_ZonaGuardian_Generic",
                 "Shareable_Moment_Trofeos_Torneo_Compartido");
}

void HomeMenuHandler::RevertShareLayouts() {
    // Hides all four layouts, so it needs no record of which button was pressed and also copes
    // with two presses close together.
    for (SceneObject* o : {MedalsShareGroup, TrophiesV2ShareGroup, GuardianShareGroup, TournamentTrophiesShareGroup})
        Show(o, false);
    Show(BackBtnRect, true);
}

}  // namespace veredicto
