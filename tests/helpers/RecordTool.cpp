// Prepares and reads the player record in a data folder, for the end-to-end run of scripts/test:
//   RecordTool seed DIR [GAMES]   a record past the first-run guide and its lessons, GAMES games
//                                 finished (none by default; two open the online decks)
//   RecordTool show DIR   the stored record (JSON) on standard output
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/GlobalVars.h"
#include "core/HomeManager.h"
#include "core/UserData.h"
#include "platform/services/SqliteKeyValueStore.h"

using namespace veredicto;

int main(int argc, char** argv) {
    const bool seedWithGames = argc == 4 && std::string_view(argv[1]) == "seed";
    if ((argc != 3 && !seedWithGames) || (std::string_view(argv[1]) != "seed" && std::string_view(argv[1]) != "show")) {
        std::fputs("usage: RecordTool seed DATA_DIR [GAMES] | show DATA_DIR\n", stderr);
        return 2;
    }
    SqliteKeyValueStore store(std::string(argv[2]) + "/" + SqliteKeyValueStore::kFileName);
    if (std::string_view(argv[1]) == "show") {
        const std::string text = store.GetString(HomeManager::kSaveDataKey, "");
        if (text.empty()) {
            std::fputs("no record stored\n", stderr);
            return 1;
        }
        std::fputs(text.c_str(), stdout);
        std::fputs("\n", stdout);
        return 0;
    }
    UserData record;
    record.DataVersion = GlobalVars::CurDataVersion;
    record.Onboarded = true;
    record.ChallengeOnboarded = true;
    record.EnergyFillOnboarded = true;
    record.ExtendedOnboardingFinished = true;
    record.GameCount = 0;  // the first game after the guide: wrong answers cost no energy
    // Finished games, for a record whose online decks are open (two or more).
    if (seedWithGames) record.GameCount = std::atoi(argv[3]);
    store.SetString(HomeManager::kSaveDataKey, record.ToJson());
    store.SetInt("PlayerExpConverted", 1);
    if (!store.Flush()) {
        std::fprintf(stderr, "cannot write the record: %s\n", store.LastError().c_str());
        return 1;
    }
    return 0;
}
