// The side pages. Sections: binding, pages (open and close), settings switches and links, the
// language page and its reload, the energy store, the portals.

#include "home/HomeMenuHandler.h"

#include <vector>

#include "challenges/RetasManager.h"
#include "challenges/RetasUIHandler.h"
#include "core/AnalyticsManager.h"
#include "core/AudioManager.h"
#include "core/GlobalVars.h"
#include "core/HomeManager.h"
#include "core/LangDataManager.h"
#include "core/LangStringHandler.h"
#include "core/ScreenManager.h"
#include "core/SpriteRefs.h"
#include "engagement/AdManager.h"
#include "gameplay/EnergyBarHandler.h"
#include "gameplay/GameLoopManager.h"
#include "gameplay/RazBarHandler.h"
#include "home/AndroidBackBtnManager.h"
#include "home/CameraSlide.h"
#include "home/MiniPortalHandler.h"
#include "online/TournamentManager.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Tween.h"
#include "platform/scene/SceneBinding.h"
#include "platform/services/KeyValueStore.h"
#include "platform/services/Log.h"
#include "platform/services/Services.h"
#include "platform/services/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace veredicto {

namespace {

constexpr Color kSectionsBgColor = Color::FromBytes(83, 90, 245);
constexpr Color kInactiveBtnColor = Color::FromBytes(223, 223, 223);
constexpr float kBackBtnSideX = 440.0f;
constexpr float kRazBoxHideSecs = 0.2f;

// May be null when no store is registered. The switches then read as on and their changes last for
// this session.
KeyValueStore* Store() {
    return Services::TryGet<KeyValueStore>();
}

// A switch is on exactly when its stored value is 1; a missing key counts as on.
bool ReadSwitch(const char* key) {
    KeyValueStore* store = Store();
    return store == nullptr || store->GetInt(key, 1) == 1;
}

// The pages' root; "./" paths below are read from it.
constexpr std::string_view kPagesRoot = "SidePagesCanvas/SidePages";

// A "./" path is resolved from the pages' root, any other path from the owner's own object. If the
// root is not found the result is null, and the part stays unbound.
SceneObject* ResolvePage(const Component& owner, std::string_view path) {
    if (path.substr(0, 2) != "./") return SceneBinding::Resolve(owner.gameObject(), path);
    SceneObject* root = SceneBinding::Resolve(owner.gameObject(), kPagesRoot);
    return root != nullptr ? SceneBinding::Resolve(*root, path) : nullptr;
}

// A field that already has a value is kept, and a path that finds nothing leaves it null. That is
// why the methods below test their parts before using them.
template <class T>
void BindIf(const Component& owner, T*& field, std::string_view path) {
    if (field != nullptr) return;
    if (SceneObject* object = ResolvePage(owner, path)) field = SceneBinding::Element<T>(*object);
}

void SetSprite(Image* image, const std::string& sprite) {
    if (image != nullptr) image->sprite = sprite;
}

void Show(SceneObject* object, bool show) {
    if (object != nullptr) object->SetActive(show);
}

// The store's buttons: blue or pink and white when they sell, grey and faint otherwise.
void PaintBuyButton(Image* button, Image* icon, bool active, const std::string& activeSprite) {
    // Without the sprite table the button keeps its picture but still takes its colour, so a
    // disabled button looks disabled either way.
    const SpriteRefs* art = SpriteRefs::Instance;
    if (button != nullptr) {
        if (art != nullptr) button->sprite = active ? activeSprite : art->GenericBtnGray;
        button->color = active ? Color::White() : kInactiveBtnColor;
    }
    if (icon != nullptr) icon->color = active ? Color::White() : Color::FromBytes(255, 255, 255, 96);
}

}  // namespace

// --- Binding ---

void HomeMenuHandler::BindParts() {
    BindIf(*this, MenuSectionsGroup, "./MenuSectionsGroup");
    BindIf(*this, MenuSectionsBG, "./MenuSectionsGroup/MenuSectionsBG");
    BindIf(*this, MenuSettingsGroup, "./MenuSectionsGroup/MenuSettingsGroup");
    BindIf(*this, MenuStoreGroup, "./MenuSectionsGroup/MenuStoreGroup");
    BindIf(*this, MenuTrophyGroup, "./MenuSectionsGroup/MenuTrophyGroup");
    BindIf(*this, SeasonalTrophyGroup, "./MenuSectionsGroup/MenuTrophyGroup/SeasonalTrophyGroup");
    BindIf(*this, SeasonalBtnNotifIcon, "./MenuSectionsGroup/MenuTrophyGroup/SeasonalBtnNotifIcon");
    BindIf(*this, BackBtnRect, "./MenuSectionsGroup/BackBtnRect");
    BindIf(*this, MenuLanguagesGroup, "./MenuLanguagesGroup");
    BindIf(*this, LangPanelBackPanel, "./MenuLanguagesGroup/LangPanelBackPanel");
    const char* settings = "./MenuSectionsGroup/MenuSettingsGroup/";
    BindIf(*this, SfxIcon, std::string(settings) + "SfxRow/SfxIcon");
    BindIf(*this, BgmIcon, std::string(settings) + "BgmRow/BgmIcon");
    BindIf(*this, DailyIcon, std::string(settings) + "DailyRow/DailyIcon");
    BindIf(*this, ContentIcon, std::string(settings) + "ContentRow/ContentIcon");
    BindIf(*this, EnergyIcon, std::string(settings) + "EnergyRow/EnergyIcon");
    BindIf(*this, LangIconES, "./MenuLanguagesGroup/LangPanel/LangBtnES/LangIconES");
    BindIf(*this, LangIconEN, "./MenuLanguagesGroup/LangPanel/LangBtnEN/LangIconEN");
    const std::string store = "./MenuSectionsGroup/MenuStoreGroup/";
    BindIf(*this, StoreRazGroup, store + "StoreRazHolder/StoreRazGroup");
    BindIf(*this, StoreRazShadow, store + "StoreRazShadow");
    BindIf(*this, StoreFloatingEye, store + "StoreRazHolder/StoreRazGroup/StoreFloatingEye");
    BindIf(*this, StoreItemBgGroup, store + "StoreItemBgGroup");
    BindIf(*this, StoreItemGroup, store + "StoreItemHolder/StoreItemGroup");
    BindIf(*this, StorePanelTitle, store + "StorePanel/StorePanelTitle");
    BindIf(*this, StorePanelDesc, store + "StorePanel/StorePanelDesc");
    BindIf(*this, StorePanelPrice, store + "StorePanel/StorePanelPrice");
    BindIf(*this, StorePanelPagination, store + "StorePanel/StorePanelPagination");
    BindIf(*this, StorePanelBuyBtn, store + "StorePanel/StorePanelBuyBtn");
    BindIf(*this, StorePanelBuyIcon, store + "StorePanel/StorePanelBuyBtn/StorePanelBuyIcon");
    BindIf(*this, StorePanelAdBtn, store + "StorePanel/StorePanelAdBtn");
    BindIf(*this, StorePanelAdIcon, store + "StorePanel/StorePanelAdBtn/StorePanelAdIcon");
    BindIf(*this, StoreBuyEnergyRevealGroup, "./StoreBuyEnergyRevealGroup");
    BindIf(*this, BuyEnergyRevealBg, "./StoreBuyEnergyRevealGroup/BuyEnergyRevealBg");
    // Same path as the line above on purpose: one object gives both the part that is turned and
    // the canvas group that is faded.
    BindIf(*this, BuyEnergyRevealBgCG, "./StoreBuyEnergyRevealGroup/BuyEnergyRevealBg");
    BindIf(*this, BuyEnergyRevealIcon, "./StoreBuyEnergyRevealGroup/BuyEnergyRevealIcon");
    BindIf(*this, SettingsBtn, "HomeCanvas/HomeCanvasGroup/SettingsBtn");
    BindIf(*this, StoreBtn, "HomeCanvas/HomeCanvasGroup/StoreBtn");
    BindIf(*this, TrophiesBtn, "HomeCanvas/HomeCanvasGroup/TrophyBtn");
    BindIf(*this, CoinsBarTrans, "HomeCanvas/HomeCanvasGroup/CoinGroup");
    BindIf(*this, EnergyBarTrans, "HomeCanvas/HomeCanvasGroup/TopEnergyBar");
}

void HomeMenuHandler::BindButtons() {
    // Looks for the button on the object or below it, so a path may name a whole group, as the
    // coin bar's does. A path or button that is missing is skipped. Handlers are added, not
    // replaced, so running this twice would make a tap act twice.
    auto bind = [this](std::string_view path, std::function<void()> fn) {
        SceneObject* object = ResolvePage(*this, path);
        if (object == nullptr) return;
        if (auto* button = object->GetComponentInChildren<Button>(true)) button->onClick.Subscribe(std::move(fn));
    };
    bind("HomeCanvas/HomeCanvasGroup/SettingsBtn", [this] { OnMenuOptionPressed(0); });
    bind("HomeCanvas/HomeCanvasGroup/StoreBtn", [this] { OnMenuOptionPressed(1); });
    bind("HomeCanvas/HomeCanvasGroup/TrophyBtn", [this] { OnMenuOptionPressed(2); });
    bind("HomeCanvas/HomeCanvasGroup/CoinGroup", [this] { OnCoinsBarPressed(); });
    bind("./MenuSectionsGroup/BackBtnRect", [this] { OnBackBtnPressed(false); });
    const std::string settings = "./MenuSectionsGroup/MenuSettingsGroup/";
    bind(settings + "SfxRow/SfxIcon", [this] { OnSfxTogglePressed(); });
    bind(settings + "BgmRow/BgmIcon", [this] { OnBgmTogglePressed(); });
    bind(settings + "DailyRow/DailyIcon", [this] { OnDailyTogglePressed(); });
    bind(settings + "ContentRow/ContentIcon", [this] { OnContentTogglePressed(); });
    bind(settings + "EnergyRow/EnergyIcon", [this] { OnEnergyTogglePressed(); });
    bind(settings + "LangRow/LangBtn", [this] { OnLangButtonPressed(); });
    bind(settings + "PrivacyBtn", [this] { OnPrivacyTriggerPressed(); });
    bind(settings + "TermsBtn", [this] { OnTermsTriggerPressed(); });
    bind("./MenuLanguagesGroup/LangPanel/LangBtnES", [this] { OnLangSelectBtnPressed("ES"); });
    bind("./MenuLanguagesGroup/LangPanel/LangBtnEN", [this] { OnLangSelectBtnPressed("EN"); });
    bind("./MenuLanguagesGroup/LangPanel/LangBackBtn", [this] { OnLangPanelBackBtnPressed(); });
    const std::string store = "./MenuSectionsGroup/MenuStoreGroup/StorePanel/";
    bind(store + "StorePrevBtn", [this] { OnStorePrevBtnPressed(); });
    bind(store + "StoreNextBtn", [this] { OnStoreNextBtnPressed(); });
    bind(store + "StorePanelBuyBtn", [this] { OnStoreBuyBtnPressed(0); });
    bind(store + "StorePanelAdBtn", [this] { OnStoreBuyBtnPressed(1); });
}

// Parts come first because the repaint writes to the bound icons, and the stored switches are read
// before they are painted. The hub's reference is filled in only if it is still empty, so one set
// elsewhere is kept.
void HomeMenuHandler::Awake() {
    BindParts();
    BindButtons();
    UpdateSettingsRef();
    RepaintToggles();
    if (HomeManager::Instance != nullptr && HomeManager::Instance->homeMenuHandlerRef == nullptr)
        HomeManager::Instance->homeMenuHandlerRef = this;
}

void HomeMenuHandler::OnEnable() {
    const HomeManager* hub = HomeManager::Instance;
    if (TrophiesBtn == nullptr || hub == nullptr) return;
    // Trophies still waiting to be revealed count as well, so the way to the page is there before
    // the first one has been shown.
    TrophiesBtn->SetActive(!hub->CurUserData.Trophies.empty() || !hub->CurUserData.TrophiesToReveal.empty());
}

void HomeMenuHandler::Update() {
    // Following is needed while a page is open, while the camera moves or while the language page
    // is up. Once the slide home has ended none of these holds, and the last position stays as it
    // was left.
    const bool paged = curState != HomeMenuState::Collapsed || cameraTweenId != -1 ||
                       (MenuLanguagesGroup != nullptr && MenuLanguagesGroup->activeSelf());
    if (!paged) return;
    // Every group follows the camera with its own base: the sections at one canvas width left or
    // right, the languages at two widths left, and the reveal and home groups at 0.
    CameraSlide::Follow(scene(), MenuSectionsGroup, sectionsBaseX_);
    CameraSlide::Follow(scene(), MenuLanguagesGroup, langBaseX_);
    CameraSlide::Follow(scene(), StoreBuyEnergyRevealGroup, 0.0f);
    if (HomeManager* hub = HomeManager::Instance) CameraSlide::Follow(scene(), hub->HomeCanvasGroup, 0.0f);
}

// --- Pages ---

void HomeMenuHandler::OnMenuOptionPressed(int32_t option) {
    // The lock taken next is held until the camera arrives, so a second tap on any of the three
    // buttons ends here.
    if (GlobalVars::OnOnboarding || GlobalVars::OnAnimLock) return;
    GlobalVars::OnAnimLock = true;
    Show(MenuSectionsGroup, true);
    // Two widths are in play: the pages are placed in canvas units, while the camera further down
    // travels in world units. Both stand for one screen.
    const float width = ScreenManager::CanvasPixelSize.x;
    AnalyticsManager* analytics = AnalyticsManager::Instance;
    if (option == 0) {
        Show(MenuSettingsGroup, true);
        if (MenuSectionsBG != nullptr) MenuSectionsBG->color = kSectionsBgColor;
        curState = HomeMenuState::OnSettings;
        AndroidBackBtnManager::curGameSection = GameSection::Settings;
        UpdateSettingsRef();
        RepaintToggles();
        // Settings and trophies lie one screen to the left, the store one to the right. The sign
        // must agree with the camera's target below, or the slide would end on an empty screen.
        sectionsBaseX_ = -width;
        if (BackBtnRect != nullptr) {
            // The back button stands on the side that leads home: on the right and mirrored for
            // the pages to the left, on the left and unmirrored for the store.
            BackBtnRect->transform().SetAnchoredPosition(Vector2{kBackBtnSideX, kBackBtnY});
            BackBtnRect->transform().SetLocalScale(Vector3{-1.0f, 1.0f, 1.0f});
        }
    } else if (option == 1) {
        if (CoinsBarTrans != nullptr) CoinsBarTrans->SetAsLastSibling();
        Show(MenuStoreGroup, true);
        if (MenuSectionsBG != nullptr) MenuSectionsBG->color = kSectionsBgColor;
        curState = HomeMenuState::OnStore;
        AndroidBackBtnManager::curGameSection = GameSection::Store;
        // The store opens on item 0, and the panel is worked out again from the current coins and
        // energy on every visit.
        curStoreItem = 0;
        SetBuyConfirmPanelForItem(0);
        StartStoreAnim();
        sectionsBaseX_ = width;
        if (BackBtnRect != nullptr) {
            BackBtnRect->transform().SetAnchoredPosition(Vector2{-kBackBtnSideX, kBackBtnY});
            BackBtnRect->transform().SetLocalScale(Vector3{1.0f, 1.0f, 1.0f});
        }
        if (analytics != nullptr) analytics->SendCustomEvent("Entrar_Tienda");
    } else if (option == 2) {
        CalcMedalsCount();
        ImplodeAllMedalsCount();
        UpdateTrophyView();
        CheckLayoutForTournamentTrophies();
        RecalcScrollNorms();
        Show(MenuTrophyGroup, true);
        if (MenuSectionsBG != nullptr) MenuSectionsBG->color = kSectionsBgColor;
        curState = HomeMenuState::OnAchievements;
        AndroidBackBtnManager::curGameSection = GameSection::Trophies;
        sectionsBaseX_ = -width;
        if (SeasonalTrophyGroup != nullptr) {
            // Offsets (-4 - width, -2) to (-width, 2) on stretched anchors.
            SeasonalTrophyGroup->transform().SetSizeDelta(Vector2{4.0f, 4.0f});
            // The position is the middle of those offsets. With a width of 1080 it is -1082, and
            // half of the 4 units on each side gives -1084 to -1080.
            SeasonalTrophyGroup->transform().SetAnchoredPosition(Vector2{-2.0f - width, 0.0f});
        }
        if (HomeManager::Instance != nullptr) HomeManager::Instance->AnimTrophyNotif(false);
        if (BackBtnRect != nullptr) {
            BackBtnRect->transform().SetAnchoredPosition(Vector2{kBackBtnSideX, kBackBtnY});
            BackBtnRect->transform().SetLocalScale(Vector3{-1.0f, 1.0f, 1.0f});
        }
        if (analytics != nullptr) analytics->SendCustomEvent("Entrar_Sala_Trofeos");
        KeyValueStore* store = Store();
        // Shown as long as the key has not been stored; without a store it is hidden.
        Show(SeasonalBtnNotifIcon, store != nullptr && !store->HasKey("ShownSeasonalNotif"));
    }

    if (HomeManager::Instance != nullptr) HomeManager::Instance->HideRazTxtBox(kRazBoxHideSecs);
    if (AudioManager::Instance) AudioManager::Instance->PlayContinueBtnSFX(0.0f);
    // The end of an older slide would clear cameraTweenId and could free the lock while the new
    // slide is still running.
    if (cameraTweenId != -1) Tween::Cancel(cameraTweenId);
    const float worldWidth = ScreenManager::ScreenWorldSize.x;
    // Decided by curState, which the branches above have just set: the store is at plus one world
    // width, the left pages at minus one.
    const float to = curState == HomeMenuState::OnStore ? worldWidth : -worldWidth;
    cameraTweenId = CameraSlide::SlideTo(scene(), &gameObject(), to, [this] {
        cameraTweenId = -1;
        const HomeManager* hub = HomeManager::Instance;
        // The trophy page can go on to the lesson or to the reveal, and both leave this callback
        // with the lock still held. The lesson comes first; if there is no bar to show it, waiting
        // trophies are revealed instead.
        if (curState == HomeMenuState::OnAchievements && hub != nullptr) {
            RazBarHandler* bar = GameLoopManager::Instance ? GameLoopManager::Instance->razBarHandler : nullptr;
            if (!hub->CurUserData.TrophyOnboarded && bar != nullptr) {
                // The lesson brings the bar up on this page; its box frees the lock.
                bar->ShowTrophyOnboardTxt();
                return;
            }
            if (!hub->CurUserData.TrophiesToReveal.empty()) return StartTrophyRevealSeq();
        }
        GlobalVars::OnAnimLock = false;
    });
}

void HomeMenuHandler::OnBackBtnPressed(bool bypassAnimLock) {
    // With the bypass the back press works under a lock that is already held. That is how a bought
    // unit of energy closes the store while its reveal plays.
    if (GlobalVars::OnAnimLock && !bypassAnimLock) return;
    if (AudioManager::Instance) AudioManager::Instance->PlayBackBtnSFX(0.0f);
    // An open share panel is one level above the page, so this press closes that and leaves the
    // page where it is.
    if (OnSharePanel) return OnShareBackBtnPressed();
    GlobalVars::OnAnimLock = true;
    if (cameraTweenId != -1) Tween::Cancel(cameraTweenId);
    cameraTweenId = CameraSlide::SlideTo(scene(), &gameObject(), 0.0f, [this, bypassAnimLock] {
        cameraTweenId = -1;
        // With the bypass the lock belongs to the reveal, whose icon lands later than the camera.
        // Freeing it here would let taps in halfway.
        if (!bypassAnimLock) GlobalVars::OnAnimLock = false;
        // The pages are switched off once the camera is home, since they are in view during the
        // slide. All of them are hidden, whichever was open, so no page has to be remembered.
        Show(MenuSectionsGroup, false);
        Show(MenuSettingsGroup, false);
        Show(MenuStoreGroup, false);
        Show(MenuTrophyGroup, false);
        Show(MenuLanguagesGroup, false);
        // This and the cleared tween id stop the following in Update.
        curState = HomeMenuState::Collapsed;
        AndroidBackBtnManager::curGameSection = GameSection::MainMenu;
        StopStoreAnim();
        if (HomeManager* hub = HomeManager::Instance; hub != nullptr && hub->HomeCanvasGroup != nullptr) {
            // Update has stopped following by now, so the home group is put back to exactly x 0
            // here in case its last step left it slightly off; its height is kept.
            Vector2 at = hub->HomeCanvasGroup->transform().anchoredPosition();
            hub->HomeCanvasGroup->transform().SetAnchoredPosition(Vector2{0.0f, at.y});
        }
    });
}

// --- Settings ---

void HomeMenuHandler::UpdateSettingsRef() {
    // The fields are copies of the stored switches. They are read again each time the settings
    // page opens, which picks up values written elsewhere.
    Sfx = ReadSwitch(kSfxKey);
    Vibration = ReadSwitch(kVibeKey);
    Bgm = ReadSwitch(kMusicKey);
    Daily = ReadSwitch(kDailyKey);
    Content = ReadSwitch(kContentKey);
    Energy = ReadSwitch(kEnergyKey);
}

void HomeMenuHandler::RepaintToggles() {
    const SpriteRefs* art = SpriteRefs::Instance;
    if (art == nullptr) return;
    SetSprite(SfxIcon, Sfx ? art->SFXOn : art->SFXOff);
    SetSprite(BgmIcon, Bgm ? art->MusicOn : art->MusicOff);
    SetSprite(DailyIcon, Daily ? art->ToggleOn : art->ToggleOff);
    SetSprite(ContentIcon, Content ? art->ToggleOn : art->ToggleOff);
    SetSprite(EnergyIcon, Energy ? art->ToggleOn : art->ToggleOff);
    // One test drives both bullets, so exactly one of them is lit; a language other than ES lights
    // EN.
    const bool es = LangDataManager::CurLang == Language::ES;
    SetSprite(LangIconES, es ? art->SettingsBulletOn : art->SettingsBulletOff);
    SetSprite(LangIconEN, es ? art->SettingsBulletOff : art->SettingsBulletOn);
}

// The field changes first and the store and icons follow from it. A missing store therefore still
// gives a working switch for the session. Sound and listeners are left to the callers.
void HomeMenuHandler::FlipSwitch(bool& field, const char* key) {
    field = !field;
    if (KeyValueStore* store = Store()) store->SetInt(key, field ? 1 : 0);
    RepaintToggles();
}

void HomeMenuHandler::OnSfxTogglePressed() {
    FlipSwitch(Sfx, kSfxKey);
    if (AudioManager::Instance) {
        AudioManager::Instance->PlayContinueBtnSFX(0.0f);
        AudioManager::Instance->SetSFXVol(Sfx);
    }
}

void HomeMenuHandler::OnVibeTogglePressed() {
    FlipSwitch(Vibration, kVibeKey);
    if (AudioManager::Instance) AudioManager::Instance->PlayContinueBtnSFX(0.0f);
}

void HomeMenuHandler::OnBgmTogglePressed() {
    FlipSwitch(Bgm, kMusicKey);
    if (AudioManager::Instance) {
        AudioManager::Instance->PlayContinueBtnSFX(0.0f);
        AudioManager::Instance->SetBGMVol(Bgm);
    }
}

void HomeMenuHandler::OnDailyTogglePressed() {
    FlipSwitch(Daily, kDailyKey);
    // Raised after the new value has been stored, so a listener that reads the key sees the same
    // state it is handed.
    OnNotificationChanged.Raise(Daily);
    if (AudioManager::Instance) AudioManager::Instance->PlayContinueBtnSFX(0.0f);
}

void HomeMenuHandler::OnContentTogglePressed() {
    FlipSwitch(Content, kContentKey);
    if (AudioManager::Instance) AudioManager::Instance->PlayContinueBtnSFX(0.0f);
}

void HomeMenuHandler::OnEnergyTogglePressed() {
    FlipSwitch(Energy, kEnergyKey);
    if (AudioManager::Instance) AudioManager::Instance->PlayContinueBtnSFX(0.0f);
}

// Sets a given value instead of flipping, and raises no OnNotificationChanged. A listener of that
// event can therefore call it to correct the switch without setting off another round.
void HomeMenuHandler::SetDailyNotif(bool value) {
    Daily = value;
    if (KeyValueStore* store = Store()) store->SetInt(kDailyKey, value ? 1 : 0);
    RepaintToggles();
}

void HomeMenuHandler::OpenSitePage(const char* page) {
    if (GlobalVars::OnAnimLock) return;
    // Host and page are joined as they are, so the configured host must end without a slash: the
    // pages passed in start with one.
    GlobalVars::OpenURL(Settings::Main().Get("web_host", kDefaultWebHost) + page);
}

void HomeMenuHandler::OnPrivacyTriggerPressed() {
    OpenSitePage("/privacidad.html");
}

void HomeMenuHandler::OnTermsTriggerPressed() {
    OpenSitePage("/terminos.html");
}

// --- Language ---

void HomeMenuHandler::OnLangButtonPressed() {
    if (GlobalVars::OnAnimLock) return;
    GlobalVars::OnAnimLock = true;
    const Vector2 canvas = ScreenManager::CanvasPixelSize;
    // Two units larger than the canvas each way, which covers rounding gaps at the edges.
    if (LangPanelBackPanel != nullptr) LangPanelBackPanel->transform().SetSizeDelta(Vector2{canvas.x + 2.0f, canvas.y + 2.0f});
    // The language page stands one more screen to the left of the settings page.
    langBaseX_ = -2.0f * canvas.x;
    Show(MenuLanguagesGroup, true);
    if (AudioManager::Instance) AudioManager::Instance->PlayContinueBtnSFX(0.0f);
    if (cameraTweenId != -1) Tween::Cancel(cameraTweenId);
    // Two world widths to the left, to match the base of two canvas widths. curState stays
    // OnSettings, so Update goes on following and the way back leads to the settings page.
    cameraTweenId = CameraSlide::SlideTo(scene(), &gameObject(), -2.0f * ScreenManager::ScreenWorldSize.x, [this] {
        cameraTweenId = -1;
        GlobalVars::OnAnimLock = false;
    });
}

void HomeMenuHandler::OnLangPanelBackBtnPressed() {
    if (GlobalVars::OnAnimLock) return;
    GlobalVars::OnAnimLock = true;
    if (AudioManager::Instance) AudioManager::Instance->PlayBackBtnSFX(0.0f);
    if (cameraTweenId != -1) Tween::Cancel(cameraTweenId);
    // Goes back one screen and not home. The language page is hidden at the end, as it is still in
    // view while the camera moves.
    cameraTweenId = CameraSlide::SlideTo(scene(), &gameObject(), -ScreenManager::ScreenWorldSize.x, [this] {
        cameraTweenId = -1;
        Show(MenuLanguagesGroup, false);
        GlobalVars::OnAnimLock = false;
    });
}

void HomeMenuHandler::OnLangSelectBtnPressed(const std::string& code) {
    LangDataManager* texts = LangDataManager::Instance;
    // Choosing the current language does nothing. A code other than ES or EN changes no language
    // but still runs the whole reload below.
    if (code == "ES" || code == "EN") {
        const Language lang = code == "ES" ? Language::ES : Language::EN;
        if (LangDataManager::CurLang == lang) return;
        // The language has to be set before the reloads, which fetch their texts for the current
        // one.
        if (texts != nullptr) texts->OnNewLangSelected(lang);
        else LangDataManager::CurLang = lang;
    }
    HomeManager* hub = HomeManager::Instance;
    if (hub != nullptr) hub->ReloadQuestionResources();
    // Labels may sit under any root of the scene, not just this page, so all roots are searched.
    // The list is declared inside the loop, so each root starts with an empty one.
    for (size_t i = 0; i < scene().rootCount(); ++i) {
        std::vector<LangStringHandler*> labels;
        scene().root(i)->GetComponentsInChildren(labels, true);
        for (LangStringHandler* label : labels) label->ReloadString();
    }
    UpdateRetaMiniPortal();
    if (TournamentManager::Instance != nullptr) TournamentManager::Instance->CheckTournamentAvailabilityOnLangChange();
    if (hub != nullptr) {
        hub->RegenerateHomeCards();
        hub->SetNewsHomeBtn();
    }
    // The challenge picker's rows follow the new deck cards and the language's theme order.
    if (RetasManager::Instance != nullptr && RetasManager::Instance->retasUIHandler != nullptr)
        RetasManager::Instance->retasUIHandler->RegenerateRetaThemeEntries();
    Log::Info("Idioma: textos y bancos recargados");
    RepaintToggles();
}

// --- Energy store ---

void HomeMenuHandler::OnStorePrevBtnPressed() {
    if (GlobalVars::OnAnimLock) return;
    // There are two items, 0 and 1, and both arrows wrap: from 0 the previous one is 1, and from 1
    // the next one is 0.
    curStoreItem = curStoreItem == 0 ? 1 : curStoreItem - 1;
    SetBuyConfirmPanelForItem(curStoreItem);
    if (AudioManager::Instance) AudioManager::Instance->PlayContinueBtnSFX(0.0f);
}

void HomeMenuHandler::OnStoreNextBtnPressed() {
    if (GlobalVars::OnAnimLock) return;
    curStoreItem = curStoreItem == 1 ? 0 : curStoreItem + 1;
    SetBuyConfirmPanelForItem(curStoreItem);
    if (AudioManager::Instance) AudioManager::Instance->PlayContinueBtnSFX(0.0f);
}

void HomeMenuHandler::SetBuyConfirmPanelForItem(int32_t item) {
    if (item != 0) return;
    const HomeManager* hub = HomeManager::Instance;
    const SpriteRefs* art = SpriteRefs::Instance;
    if (hub == nullptr || art == nullptr) return;
    const UserData& record = hub->CurUserData;
    // A full bar turns both buttons off whatever the coins or the ad say: with 5 of 5 units
    // neither sells, with 4 of 5 each depends on its own condition. Exactly the price is enough.
    const bool notFull = record.CurEnergy < record.MaxEnergy;
    buyBtnActive = notFull && record.Pigcoins >= kEnergyPrice;
    adBtnActive = notFull && AdManager::Instance != nullptr && AdManager::Instance->RewardedAdLoaded;
    PaintBuyButton(StorePanelBuyBtn, StorePanelBuyIcon, buyBtnActive, art->GenericBtnBlue);
    PaintBuyButton(StorePanelAdBtn, StorePanelAdIcon, adBtnActive, art->GenericBtnPink);
}

void HomeMenuHandler::OnStoreBuyBtnPressed(int32_t button) {
    if (GlobalVars::OnAnimLock) return;
    if (AudioManager::Instance) AudioManager::Instance->PlayContinueBtnSFX(0.0f);
    HomeManager* hub = HomeManager::Instance;
    if (hub == nullptr || curStoreItem != 0) return;
    // The limits are tested again on the record instead of on buyBtnActive, because coins and
    // energy can change after the panel was painted, and a grey button still receives taps.
    if (hub->CurUserData.CurEnergy >= hub->CurUserData.MaxEnergy) return;
    if (button != 0) {
        // The ad path takes no lock and grants nothing yet; the unit comes through
        // InternalAdComplete once the ad reports success.
        if (AdManager::Instance != nullptr)
            AdManager::Instance->OnRewardedAdBtnPressed([this](bool success) { InternalAdComplete(success); },
                                                        AdSpace::NoLivesStore);
        return;
    }
    if (hub->CurUserData.Pigcoins < kEnergyPrice) return;
    // The unit is granted in the same step that takes the coins, under the lock: a second tap
    // finds the lock set, and a quit during the reveal keeps both or neither.
    GlobalVars::OnAnimLock = true;
    hub->AddCoins(-kEnergyPrice);
    hub->DebugAddOneEnergy();
    if (AnalyticsManager::Instance != nullptr)
        AnalyticsManager::Instance->SendCustomEvent("Tienda_Vida_Adquirida", {{"Opcion_Seleccionada", "Hexacoins"}});
    OnEnergyAdComplete(true);
}

void HomeMenuHandler::InternalAdComplete(bool success) {
    // An ad that did not pay passes on false, which ends without a grant or a reveal.
    if (!success) return OnEnergyAdComplete(false);
    HomeManager* hub = HomeManager::Instance;
    if (hub == nullptr) return;
    if (AnalyticsManager::Instance != nullptr)
        AnalyticsManager::Instance->SendCustomEvent("Tienda_Vida_Adquirida", {{"Opcion_Seleccionada", "Anuncio"}});
    // Granted when the video pays, not when the icon lands.
    hub->DebugAddOneEnergy();
    OnEnergyAdComplete(true);
}

// Plays the reveal only. Both ways of paying have added the unit before they get here, so calling
// this alone gives no energy.
void HomeMenuHandler::OnEnergyAdComplete(bool success) {
    if (!success) return;
    Show(StoreBuyEnergyRevealGroup, true);
    if (BuyEnergyRevealIcon != nullptr) {
        // Everything the last flight moved, shrank, turned or faded is put back to its starting
        // look before this one begins.
        BuyEnergyRevealIcon->transform().SetAnchoredPosition(Vector2{0.0f, 0.0f});
        BuyEnergyRevealIcon->transform().SetLocalScale(Vector3{1.7f, 1.7f, 1.0f});
    }
    if (BuyEnergyRevealBg != nullptr) BuyEnergyRevealBg->transform().SetLocalEulerAngles(Vector3::Zero());
    if (BuyEnergyRevealBgCG != nullptr) BuyEnergyRevealBgCG->alpha = 1.0f;
    OnBackBtnPressed(true);
    // OnBackBtnPressed returns early for an open share panel, before the line that takes the lock.
    // Setting it here covers both ways, and the landing frees it.
    GlobalVars::OnAnimLock = true;
    FlyEnergyHome();
}

// All parts end together at 2.0 seconds: the background fades from 1.65 for 0.35, and the icon
// shrinks and flies from 1.25 for 0.75.
void HomeMenuHandler::FlyEnergyHome() {
    if (BuyEnergyRevealBg != nullptr) Tween::RotateZ(*BuyEnergyRevealBg, 179.0f, 10.0f);
    if (BuyEnergyRevealBgCG != nullptr) Tween::Alpha(*BuyEnergyRevealBgCG, 0.0f, 0.35f).SetDelay(1.65f);
    auto landed = [this] {
        Show(StoreBuyEnergyRevealGroup, false);
        GlobalVars::OnAnimLock = false;
    };
    const HomeManager* hub = HomeManager::Instance;
    if (BuyEnergyRevealIcon == nullptr || hub == nullptr || hub->TopEnergyBar == nullptr) {
        // With nothing to fly, or nowhere to fly to, the landing still comes after the same 2.0
        // seconds. Without it the reveal would stay up and the lock would stay set.
        Tween::DelayedCall(&gameObject(), 2.0f, landed);
        return;
    }
    Tween::Scale(*BuyEnergyRevealIcon, 0.45f, 0.75f).SetDelay(1.25f).SetEase(Ease::InOutCubic);
    const Vector3 target = hub->TopEnergyBar->GetNextEnergyIconGlobalPos();
    // The landing hangs on the move alone. The scale has the same delay and length, so the icon is
    // at its final size when it is hidden.
    Tween::Move(*BuyEnergyRevealIcon, target, 0.75f).SetDelay(1.25f).SetEase(Ease::InOutCubic).SetOnComplete(landed);
}

void HomeMenuHandler::StartStoreAnim() {
    // Clears any loops still running; overwriting their ids would leave them going with no way to
    // cancel them.
    StopStoreAnim();
    auto pingPong = [](TweenBuilder tween) { return tween.SetEase(Ease::InOutQuad).SetPingPong().id(); };
    // The mascot rises 12 units while the item sinks 12 in the same second, so the two sway
    // against each other. The shadow narrows in step with the mascot's rise.
    if (StoreRazGroup != nullptr) StoreRazAnimId = pingPong(Tween::MoveAnchoredY(*StoreRazGroup, 12.0f, 1.0f));
    if (StoreItemGroup != nullptr) StoreItemAnimId = pingPong(Tween::MoveAnchoredY(*StoreItemGroup, -12.0f, 1.0f));
    if (StoreRazShadow != nullptr)
        StorehexShadowId = pingPong(Tween::Scale(*StoreRazShadow, Vector3{0.94f, 1.0f, 1.0f}, 1.0f));
    if (StoreItemBgGroup != nullptr) StoreItemScaleAnimId = pingPong(Tween::Scale(*StoreItemBgGroup, 1.2f, 0.75f));
    if (StoreFloatingEye != nullptr) StoreEyeAnimId = pingPong(Tween::MoveAnchoredY(*StoreFloatingEye, 97.0f, 1.25f));
}

// May be called with nothing running, since ids of -1 are skipped. The loops can be stopped at any
// point of their swing, so each part is also put back to its resting place and size.
void HomeMenuHandler::StopStoreAnim() {
    for (int32_t* id : {&StoreRazAnimId, &StoreItemAnimId, &StorehexShadowId, &StoreItemScaleAnimId, &StoreEyeAnimId}) {
        if (*id != -1) Tween::Cancel(*id);
        *id = -1;
    }
    if (StoreRazGroup != nullptr) StoreRazGroup->transform().SetAnchoredPosition(Vector2{0.0f, 0.0f});
    if (StoreItemGroup != nullptr) StoreItemGroup->transform().SetAnchoredPosition(Vector2{0.0f, 0.0f});
    if (StoreItemBgGroup != nullptr) StoreItemBgGroup->transform().SetLocalScale(Vector3{1.0f, 1.0f, 1.0f});
    if (StoreRazShadow != nullptr) StoreRazShadow->transform().SetLocalScale(Vector3{1.0f, 1.0f, 1.0f});
    // The eye rests at height 77, not 0; its loop goes up to 97 and back, a swing of 20 units.
    if (StoreFloatingEye != nullptr) StoreFloatingEye->transform().SetAnchoredPosition(Vector2{380.0f, 77.0f});
}

// --- Portals ---

void HomeMenuHandler::UpdateTournamentMiniPortal() {
    if (TournamentPortal != nullptr) TournamentPortal->UpdateMiniPortal();
}

// Also called after a change of language, so the portal's texts follow the new one.
void HomeMenuHandler::UpdateRetaMiniPortal() {
    if (RetasPortal != nullptr) RetasPortal->UpdateMiniPortal();
}

}  // namespace veredicto
