/*
 * Shares game moments as a picture with text, along two paths. Screenshot shares capture the
 * current screen to a file and pass it to the share sheet; stored-picture shares send an image
 * from the data folder. Both run as routines that start at the end of a frame, and both report
 * back even when nothing could be shared. homeShare remembers which kind of screenshot is under
 * way, so each start method sets it before the routine begins and OnScreenshotShareClosed reads it
 * at the end.
 */
#include "engagement/ShareableMomentManager.h"

#include <memory>
#include <system_error>

#include "core/HomeManager.h"
#include "core/LangDataManager.h"
#include "platform/engine/ClaimInstance.h"
#include "platform/engine/RoutineWaits.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/Folders.h"
#include "platform/services/Log.h"
#include "platform/services/ScreenCapture.h"
#include "platform/services/Services.h"
#include "platform/services/ShareSheet.h"

namespace veredicto {

namespace {

namespace fs = std::filesystem;

std::string Txt(std::string_view key) {
    return LangDataManager::GetLangTxt(key);
}

void Show(SceneObject* o, bool on) {
    if (o != nullptr) o->SetActive(on);
}

// The capture is asked for at the end of the frame, after the caller's layout has been laid out,
// and served once the frame is drawn; the sheet opens with the written file.
Routine ScreenshotRoutine(ShareableMomentManager* self, std::string text, std::function<void()> closed) {
    co_await WaitForEndOfFrame{};
    const fs::path file = ShareableMomentManager::ScreenshotPath();
    ScreenCapture* capture = Services::TryGet<ScreenCapture>();
    if (capture == nullptr) {
        Log::Warning("Compartir: no hay captura de pantalla en este equipo");
        // Ending without a picture still counts as closing, so the share group shown for the
        // capture is hidden again.
        closed();
        co_return;
    }
    // Shared with the request, which may outlive a routine stopped with its object.
    auto answered = std::make_shared<bool>(false);
    // Everything is captured by value, because the answer can arrive after the routine and its
    // locals are gone.
    capture->RequestCapture(file, [file, text, closed, answered](bool written) {
        *answered = true;
        ShareSheet* sheet = Services::TryGet<ShareSheet>();
        if (!written || sheet == nullptr) {
            Log::Warning("Compartir: sin imagen o sin hoja de compartir; no se comparte nada");
            closed();
            return;
        }
        sheet->Share(file, "", text, closed);
    });
    // The routine lasts until the picture is with the sheet, for callers that wait on it.
    while (!*answered) co_await WaitForNextFrame{};
    (void)self;
}

// The path and text are taken by value: the coroutine resumes after its caller has returned, when
// references to the caller's strings could dangle.
Routine StoredPictureRoutine(fs::path path, std::string text, std::function<void()> callback) {
    co_await WaitForEndOfFrame{};
    std::error_code ec;
    ShareSheet* sheet = Services::TryGet<ShareSheet>();
    // With the error_code overload a path that cannot be examined gives false instead of throwing,
    // so it is handled like a missing picture.
    if (!fs::is_regular_file(path, ec) || sheet == nullptr) {
        // A caller waiting on the share (the challenge creation) is answered anyway, so it never
        // hangs on a picture that is not there.
        Log::Warning("Compartir: no existe la imagen " + path.string() + "; no se comparte nada");
        if (callback) callback();
        co_return;
    }
    // The callback may be empty, as for collection shares, and calling an empty std::function
    // throws, hence the check inside the wrapper.
    sheet->Share(path, "", text, [callback] {
        if (callback) callback();
    });
}

}  // namespace

void ShareableMomentManager::Awake() {
    ClaimInstance(Instance, this);
}

// Screenshot shares all use this one path, so a new capture is directed at the same file as the
// one before.
fs::path ShareableMomentManager::ScreenshotPath() {
    return Folders::Main().Cache() / kScreenshotFile;
}

// The order of the tests is the priority: a daily game of tier 10 gets the daily text, not the
// perfect-game one. The tier matters only in ordinary games, where anything outside 8 to 10 gets
// the generic text.
std::string ShareableMomentManager::GreatGameShareKey(int32_t tier, bool guardianMode, bool daily) {
    if (daily) return "ShareExternal_RetoDelDia";
    if (guardianMode) return "ShareExternal_ModoGuardian";
    switch (tier) {
        case 8: return "ShareExternal_JuegoMagico";
        case 9: return "ShareExternal_JuegoEpico";
        case 10: return "ShareExternal_JuegoPerfecto";
        default: return "ShareExternal_BuenJuego_Generic";
    }
}

std::string ShareableMomentManager::LeaderboardShareKey(GameSection mode) {
    switch (mode) {
        case GameSection::LeaderboardSubmenu:
        case GameSection::LeaderboardResults: return "ShareRankingTorneo";
        case GameSection::RetasLeaderboardResults:
        case GameSection::RetaLeaderboardSubmenu: return "RetasResultsSnippetLink";
        case GameSection::GuardianLeaderboardResults:
        case GameSection::GuardianLeaderboardSubmenu: return "ShareExternal_ModoGuardian";
        default: return "";
    }
}

// Pages count from 1 but files from 0, so page 3 gives CollectionMural_02.png. Pages outside 1 to
// 6 give an empty name, which the caller takes as nothing to share. The fixed leading zero works
// because the number never exceeds 5.
std::string ShareableMomentManager::CollectionMuralFile(int32_t curCollection) {
    if (curCollection < 1 || curCollection > 6) return "";
    return "CollectionMural_0" + std::to_string(curCollection - 1) + ".png";
}

std::string ShareableMomentManager::RetaLinkFile(bool isRematch) {
    if (!isRematch) return "RetaLinkImgShare.png";
    // Only the rematch picture depends on the language, and every language other than English gets
    // the Spanish one.
    return LangDataManager::CurLang == Language::EN ? "RematchLinkImgShareEN.png" : "RematchLinkImgShareES.png";
}

// ---------------------------------------------------------------- screenshots

void ShareableMomentManager::StartShareHomescreenMoment() {
    homeShare = true;
    // The group is switched on before the capture is requested, so that it appears in the picture;
    // OnScreenshotShareClosed switches it off.
    Show(HomeShareGroup, true);
    TakeScreenshotAndShare(Txt("ShareExternal_Home_Txt"));
}

void ShareableMomentManager::StartShareGameMoment() {
    homeShare = false;
    Show(GameShareGroup, true);
    TakeScreenshotAndShare(Txt("ShareExternal_Game_Txt"));
}

// The other screenshot shares are not the home one either: a home share left set would bring
// the home mascot back over whatever screen shared next.
void ShareableMomentManager::StartGreatGameShareMoment(int32_t tier, bool guardianMode, bool daily) {
    homeShare = false;
    TakeScreenshotAndShare(Txt(GreatGameShareKey(tier, guardianMode, daily)));
}

// The text arrives finished and is not looked up as a language key, unlike in most of the
// neighbouring methods.
void ShareableMomentManager::StartTrophyShareMoment(const std::string& ShareTxt) {
    homeShare = false;
    TakeScreenshotAndShare(ShareTxt);
}

void ShareableMomentManager::StartLeaderboardShareMoment(GameSection mode) {
    homeShare = false;
    const std::string key = LeaderboardShareKey(mode);
    // A section without its own text yields an empty key, which skips the lookup and shares the
    // picture with no text.
    TakeScreenshotAndShare(key.empty() ? std::string() : Txt(key));
}

void ShareableMomentManager::StartRetaPuestosDestacadosShareMoment() {
    homeShare = false;
    TakeScreenshotAndShare(Txt("ShareExternal_Retas_PuestosDestacados"));
}

RoutineHandle ShareableMomentManager::StartRetaRankingGeneralShareMoment() {
    homeShare = false;
    // Does the same as TakeScreenshotAndShare but returns the handle, so the caller can wait. The
    // routine ends once the capture is answered, which can be before the player closes the sheet.
    return StartRoutine(ScreenshotRoutine(this, Txt("ShareExternal_Retas_RankingGeneral"),
                                          [this] { OnScreenshotShareClosed(); }));
}

void ShareableMomentManager::Start1v1ResultsShare(const std::string& text) {
    homeShare = false;
    TakeScreenshotAndShare(text);
}

void ShareableMomentManager::TakeScreenshotAndShare(const std::string& textToSet) {
    StartRoutine(ScreenshotRoutine(this, textToSet, [this] { OnScreenshotShareClosed(); }));
}

// Screenshot shares end here on success and on failure. The home hub is told only after a home
// share; the others just hide the game group, even if they never showed it.
void ShareableMomentManager::OnScreenshotShareClosed() {
    if (homeShare) {
        if (HomeManager* hub = HomeManager::Instance) hub->OnShareMomentFinished();
        Show(HomeShareGroup, false);
    } else {
        Show(GameShareGroup, false);
    }
}

// ---------------------------------------------------------------- stored pictures

void ShareableMomentManager::StartCollectionShareMoment(int32_t curCollection) {
    const std::string file = CollectionMuralFile(curCollection);
    if (file.empty()) {
        Log::Warning("Compartir colección: página " + std::to_string(curCollection) + " sin mural");
        return;
    }
    // No one waits for this share, so the callback is empty.
    GetImgAndShare(Folders::Main().Data() / file, "", {});
}

void ShareableMomentManager::StartShareRetaLink(const std::string& retaLink, bool isRematch,
                                                std::function<void()> callback) {
    // The link follows the translated text after a space. The callback also runs when the picture
    // is missing, so the caller must not read it as proof that something was shared.
    GetImgAndShare(Folders::Main().Data() / RetaLinkFile(isRematch), Txt("RetasSnippetLink") + " " + retaLink,
                   std::move(callback));
}

void ShareableMomentManager::GetImgAndShare(const fs::path& path, const std::string& textToSet,
                                            std::function<void()> callbackAfterShare) {
    StartRoutine(StoredPictureRoutine(path, textToSet, std::move(callbackAfterShare)));
}

}  // namespace veredicto
