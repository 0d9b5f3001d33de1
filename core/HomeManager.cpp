// The hub's core half: the creation step, the splash, the start step, saving and the share
// picture copies. Energy and coins are in HomeManagerEnergy.cpp.
//
// Sections: construction; creation step; splash; start step; saving and loading; picture copies;
// lifecycle.

#include "core/HomeManager.h"

#include <filesystem>
#include <string>

#include "challenges/RetasManager.h"
#include "core/AnalyticsManager.h"
#include "core/AudioManager.h"
#include "core/GlobalVars.h"
#include "core/LangDataManager.h"
#include "core/TimeStepManager.h"
#include "engagement/NewsDeckManager.h"
#include "gameplay/GameLoopManager.h"
#include "home/AndroidBackBtnManager.h"
#include "home/DailyDeckCalendarHandler.h"
#include "home/NewDeckPanelHandler.h"
#include "home/OnboardManager.h"
#include "online/TournamentManager.h"
#include "online/TournamentRewardPanelHandler.h"
#include "platform/engine/ClaimInstance.h"
#include "platform/engine/Tween.h"
#include "platform/services/Folders.h"
#include "platform/services/KeyValueStore.h"
#include "platform/services/Log.h"
#include "platform/services/MemoryKeyValueStore.h"
#include "platform/services/Png.h"
#include "platform/services/Resources.h"
#include "platform/services/Services.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace veredicto {

namespace {

constexpr int32_t kNewDeckPanelVersion = 59;
constexpr const char* kNewDeckPanelShownKey = "NewDeckPanelShown";
constexpr int32_t kFrameRate = 60;

// The splash timeline, in seconds of game time from the end of the creation step.
constexpr float kSplashFade = 0.35f;
constexpr float kMakerLogoIn = 0.35f;   // fade start: the maker's logo appears by 0.70
constexpr float kMakerLogoOut = 2.50f;  // covered again by 2.85
constexpr float kGameLogoAt = 2.85f;    // intro music, game logo
constexpr float kGameLogoIn = 3.20f;    // revealed by 3.55
constexpr float kGameLogoOut = 6.55f;   // covered by 6.90
constexpr float kHomeAt = 6.90f;        // game logo gone, main menu
constexpr float kHomeIn = 7.25f;        // home revealed by 7.60
constexpr float kSplashEnd = 7.60f;     // input free, splash removed
constexpr float kGameLogoGrowth = 1.3f;
constexpr float kGameLogoGrowSecs = 5.0f;

const char* const kCollectionMurals[] = {"CollectionMural_00", "CollectionMural_01", "CollectionMural_02",
                                         "CollectionMural_03", "CollectionMural_04", "CollectionMural_05"};
// Copied again whenever the stored flag says an older version put them there.
const char* const kSharePictures[] = {"RematchLinkImgShareEN", "RematchLinkImgShareES", "RetaLinkImgShare"};
constexpr int32_t kSharePicturesCopiedVersion = 2;

// The store the hub falls back to when the app installed none: the game still runs, unsaved.
MemoryKeyValueStore& FallbackStore() {
    static MemoryKeyValueStore store;
    return store;
}

}  // namespace

// --- Construction ---

HomeManager::HomeManager() : newDeckPanelShownVersion(kNewDeckPanelVersion) {}

KeyValueStore& HomeManager::Store() const {
    KeyValueStore* store = Services::TryGet<KeyValueStore>();
    return store != nullptr ? *store : FallbackStore();
}

void HomeManager::ShowObject(SceneObject* object, bool show) const {
    if (object != nullptr) object->SetActive(show);
}

// --- Creation step ---

void HomeManager::Awake() {
    if (!ClaimInstance(Instance, this)) return;
    scene().time().SetTargetFrameRate(kFrameRate);
    Questions.clear();
    QuestionChallenges.clear();

    KeyValueStore& store = Store();
    bool firstRun = false;
    if (!TryLoadData()) {
        CurUserData = UserData();
        firstRun = true;
    }
    if (CurUserData.DataVersion != GlobalVars::CurDataVersion) {
        CurUserData = UserData();
        CurUserData.DataVersion = GlobalVars::CurDataVersion;
        SaveData();
        OnNewDataFirstRun();
    } else if (firstRun) {
        OnNewDataFirstRun();
    } else {
        if (store.GetInt("PlayerExpConverted", 0) <= 0) {
            CurUserData.MigrateToNewExpVals();
            store.SetInt("PlayerExpConverted", 1);
        }
        if (CurUserData.Onboarded && CurUserData.ChallengeOnboarded &&
            !CurUserData.ExtendedOnboardingFinished) {
            CurUserData.ExtendedOnboardingFinished = true;
            if (AnalyticsManager::Instance)
                AnalyticsManager::Instance->SendCustomEvent("Texto_Raz_Terminar_Onboarding");
        }
        if (store.GetInt("GivenDailyBuggedDays", 0) <= 1) {
            CurUserData.GiveBuggedDailyDays();
            store.SetInt("GivenDailyBuggedDays", 2);
        }
    }

    LoadQuestionResources();

    const CivilDate today = TimeStepManager::LocalToday();
    const int32_t year = today.Year;
    const int32_t dayOfYear = today.DayOfYear();
    PlayedDailyToday = !(year > CurUserData.YearOfLastDaily ||
                         (year == CurUserData.YearOfLastDaily && dayOfYear > CurUserData.DayOfLastDaily));

    RegenerateHomeCards();
    if (GameLoopManager::Instance) GameLoopManager::Instance->Init();
    AdaptUiToAspect();
    if (dailyDeckCalendarhandler != nullptr) dailyDeckCalendarhandler->InitCalendar();

    if (FadeTopping != nullptr) FadeToppingImg = FadeTopping->GetComponent<Image>();
    BindFlowButtons();
    ShowObject(CalendarHomeBtn, !CurUserData.DailyDeckRecords.empty());

    ShowObject(SplashGroup, true);
    if (SplashTopping != nullptr) SplashTopping->alpha = 1.0f;
    ShowObject(TessaSplashImg, true);

    GlobalVars::OnAnimLock = true;
    OnIntroSequence = true;
    Log::SetEnabled(false);
    StartSplashChain();
}

// --- Splash ---

int HomeManager::FadeSplashTopping(float to, float delay) {
    if (SplashTopping == nullptr) return -1;
    return Tween::Float(&SplashTopping->gameObject(), &SplashTopping->alpha, to, kSplashFade)
        .SetFrom(1.0f - to)
        .SetDelay(delay)
        .id();
}

// The whole chain is laid out at once from absolute times, so a frame's rounding at one step never
// shifts the later ones.
void HomeManager::StartSplashChain() {
    FadeSplashTopping(0.0f, kMakerLogoIn);
    FadeSplashTopping(1.0f, kMakerLogoOut);
    Tween::DelayedCall(&gameObject(), kGameLogoAt, [this] { OnSplashShowGameLogo(); });
    FadeSplashTopping(0.0f, kGameLogoIn);
    FadeSplashTopping(1.0f, kGameLogoOut);
    Tween::DelayedCall(&gameObject(), kHomeAt, [this] { OnSplashLogoGone(); });
    FadeSplashTopping(0.0f, kHomeIn);
    Tween::DelayedCall(&gameObject(), kSplashEnd, [this] { OnSplashEnd(); });
}

void HomeManager::OnSplashShowGameLogo() {
    if (AudioManager::Instance) AudioManager::Instance->PlayIntro(0.0f);
    ShowObject(TessaSplashImg, false);
    ShowObject(SplashImg, true);
    if (SplashImg != nullptr) {
        const Vector3 size = SplashImg->transform().localScale();
        Tween::Scale(*SplashImg, Vector3{size.x * kGameLogoGrowth, size.y * kGameLogoGrowth, size.z},
                     kGameLogoGrowSecs);
    }
}

void HomeManager::OnSplashLogoGone() {
    ShowObject(SplashImg, false);
    AndroidBackBtnManager::curGameSection = GameSection::MainMenu;
    if (!CurUserData.Onboarded && OnboardManager::Instance) OnboardManager::Instance->StartOnboarding();
}

void HomeManager::OnSplashEnd() {
    GlobalVars::OnAnimLock = false;
    OnIntroSequence = false;
    ShowObject(SplashGroup, false);
    // Only the first that applies: each opens a screen of its own over the home screen.
    RetasManager* retas = RetasManager::Instance;
    TournamentManager* tournaments = TournamentManager::Instance;
    if (retas != nullptr && retas->WillReprocessJoinedRetaAfterIntro) {
        retas->ProcessJoinedRetaStatus(false);
    } else if (tournaments != nullptr && tournaments->TrophyToShow) {
        if (tournaments->tournamentRewardPanelHandler != nullptr)
            tournaments->tournamentRewardPanelHandler->ShowTournamentRewardPanel();
    } else if (CurUserData.Onboarded && Store().GetInt(kNewDeckPanelShownKey, 0) < newDeckPanelShownVersion &&
               TimeStepManager::IsSeasonalDeckEnabled(DeckTheme::SeleccionMexicana)) {
        if (newDeckPanelHandler != nullptr) newDeckPanelHandler->ShowNewDeckPanel();
        // Stored before the player reacts: the announcement shows at most once per version.
        Store().SetInt(kNewDeckPanelShownKey, newDeckPanelShownVersion);
    }
}

// --- Start step ---

void HomeManager::Start() {
    if (Instance != this) return;
    PrintUpdatedCoins.Raise(std::to_string(CurUserData.Pigcoins));
    OnEnergyValChanged.Raise();
    CheckEnergyRefill();
    if (!GlobalVars::OnOnboarding) StartRazAnim();

    const bool cardWaits = CurUserData.UserCollectionToRevealCount > 0;
    if (!CurUserData.BookCollectionOnboarded) {
        if (!cardWaits) {
            ShowObject(RazBook, false);
            ShowObject(RazBookBtn, false);
            ShowObject(RazBookSparkles, false);
        } else {
            AnimCollectionNotif(true);
        }
    } else if (cardWaits) {
        AnimCollectionNotif(true);
    }
    if (!CurUserData.TrophiesToReveal.empty()) AnimTrophyNotif(true);
    if (CurUserData.ShowCalendarNotif) AnimCalendarNotif(true);
    SetNewsHomeBtn();

    KeyValueStore& store = Store();
    FirstCatEverSent = store.GetInt("FirstCatEver", 0) != 0;
    SecondCatEverSent = store.GetInt("SecondCatEver", 0) != 0;
    EnergyDepletedFirstTimeEventSent = store.GetInt("EnergyDepletedEventSent", 0) != 0;

    CheckCollectionImgIsOnPersistentPath();
}

// --- Saving and loading ---

bool HomeManager::TryLoadData() {
    const std::string text = Store().GetString(kSaveDataKey, "");
    if (text.empty()) {
        Log::Info("data is null or empty");
        return false;
    }
    std::string error;
    std::optional<UserData> loaded = UserData::FromJson(text, &error);
    if (!loaded) {
        Log::Error("failed to deserialize the save data: " + error);
        KeepBackupOfStoredRecord(text);
        return false;
    }
    if (loaded->DataVersion != GlobalVars::CurDataVersion) KeepBackupOfStoredRecord(text);
    CurUserData = std::move(*loaded);
    return true;
}

// A record about to be replaced is copied first, under the first backup key that is free (or
// already holds this very text), and made durable at once: nothing a player earned is lost
// without a copy, whatever replaces it later.
void HomeManager::KeepBackupOfStoredRecord(const std::string& text) {
    KeyValueStore& store = Store();
    constexpr int kMaxBackups = 100;
    for (int i = 1; i <= kMaxBackups; ++i) {
        const std::string key =
            i == 1 ? std::string(kSaveDataBackupKey) : kSaveDataBackupKey + std::to_string(i);
        if (!store.HasKey(key)) {
            store.SetString(key, text);
            if (!store.Flush()) Log::Error("the save data backup could not be flushed: " + store.LastError());
            return;
        }
        if (store.GetString(key, "") == text) return;
    }
    Log::Error("no free key left to back up the save data");
}

void HomeManager::SaveData() {
    KeyValueStore& store = Store();
    store.SetString(kSaveDataKey, CurUserData.ToJson());
    if (!store.Flush()) Log::Error("the save data could not be flushed: " + store.LastError());
}

void HomeManager::OnNewDataFirstRun() {
    KeyValueStore& store = Store();
    store.SetInt("PlayerExpConverted", 1);
    store.SetInt(kNewDeckPanelShownKey, GetNewDeckPanelVersionForFirstRun());
    store.SetInt("ShownSeasonalNotif", 1);
    store.SetInt("GivenDailyBuggedDays", 2);
    store.SetInt("RematchImgsFlushed", 1);
    CurUserData.RegisterAnalyticsAllThemesLvlOne();
}

int32_t HomeManager::GetNewDeckPanelVersionForFirstRun() const {
    // Out of the announced seasonal deck's season the announcement stays one version behind, so it
    // shows once the season comes.
    if (NewDeckPanelHandler::lastIsTemporal &&
        !TimeStepManager::IsSeasonalDeckEnabled(NewDeckPanelHandler::LastTemporalDeckAdded))
        return newDeckPanelShownVersion - 1;
    return newDeckPanelShownVersion;
}

void HomeManager::LoadQuestionResources() {
    Questions.clear();
    QuestionChallenges.clear();
    Questions = ThemeQuestionsLoader::GetQuestionsForLang(LangDataManager::CurLang);
    QuestionChallenges = ThemeQuestionsLoader::GetChallengeQuestionsForLang(LangDataManager::CurLang);
    Resources* resources = Services::TryGet<Resources>();
    if (resources == nullptr) return;
    std::string error;
    auto daily = resources->LoadText(kDailyDeckPath, &error);
    if (!daily) {
        Log::Error("daily deck missing: " + error);
        return;
    }
    FillDailyQuestions(*daily);
}

void HomeManager::ReloadQuestionResources() {
    LoadQuestionResources();
    // The news deck in hand lives outside the packed banks.
    if (NewsDeckManager::Instance) NewsDeckManager::Instance->TrySetNewsQuestionsOnMainDict();
}

// --- Picture copies ---

void HomeManager::CheckCollectionImgIsOnPersistentPath() {
    const std::filesystem::path data = Folders::Main().Data();
    std::error_code ec;
    for (const char* name : kCollectionMurals)
        if (!std::filesystem::exists(data / (std::string(name) + ".png"), ec))
            TryLoadPngAndCopyToPersistentDataPath(name);
    KeyValueStore& store = Store();
    const int32_t flushed = store.GetInt("RematchImgsFlushed", -1);
    for (const char* name : kSharePictures)
        if (flushed < kSharePicturesCopiedVersion ||
            !std::filesystem::exists(data / (std::string(name) + ".png"), ec))
            TryLoadPngAndCopyToPersistentDataPath(name);
    store.SetInt("RematchImgsFlushed", kSharePicturesCopiedVersion);
}

void HomeManager::TryLoadPngAndCopyToPersistentDataPath(const std::string& assetName) {
    // The packed file's bytes as they are: decoding and encoding again only cost the start-up.
    Resources* resources = Services::TryGet<Resources>();
    std::shared_ptr<const Resources::Bytes> file =
        resources != nullptr ? resources->ReadPictureFile(kSpritesFolder + assetName) : nullptr;
    if (!file) {
        Log::Warning("No se ha podido copiar el asset " + assetName +
                     " al data path porque no existe en la carpeta de recursos");
        return;
    }
    std::string error;
    if (!Png::WriteEncoded(*file, Folders::Main().Data() / (assetName + ".png"), &error))
        Log::Error("could not write " + assetName + ".png: " + error);
    file.reset();
    resources->ReleaseUnused();
}

// --- Lifecycle ---

void HomeManager::OnApplicationPause(bool paused) {
    if (Instance != this) return;
    if (paused)
        SaveData();
    else
        RecalcCountdown();
}

void HomeManager::OnApplicationFocus(bool focused) {
    if (Instance != this) return;
    if (!focused) SaveData();
}

void HomeManager::OnApplicationQuit() {
    if (Instance != this) return;
    SaveData();
}

}  // namespace veredicto
