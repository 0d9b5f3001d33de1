// The two seen lists of the challenges manager: their stored forms, how they are cleaned as
// challenges change state, and the badges they answer.

#include <gtest/gtest.h>

#include "challenges/RetasManager.h"
#include "online/PlayFabSingleton.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/services/ManualClock.h"
#include "platform/services/MemoryKeyValueStore.h"
#include "platform/services/Services.h"
#include "tests/challenges/FakeRetaBackend.h"

namespace veredicto {
namespace {

using Rematch = RetasManager::RematchOpened;
// The fixed "now" of these tests: start times are written as seconds before it, so 60 seconds ago
// is 1699999940.
constexpr int64_t kEpoch = 1'700'000'000;

// Runs a real manager over a fake backend, a hand-set clock and an in-memory store. A test fills
// the cache through Cached, acts on the seen lists, then checks both the lists in memory and the
// text left in the store.
class SeenListsTest : public ::testing::Test {
  protected:
    // The members are already built when this body runs, so the address of holder_ is valid here.
    SeenListsTest() { PlayFabSingleton::instance = &holder_; }
    ~SeenListsTest() override {
        // Callbacks still queued run now, while the manager, the fakes and the singleton exist.
        // Left for later, they could reach objects of a finished test.
        MainThreadQueue::Main().Drain();
        PlayFabSingleton::instance = nullptr;
    }

    // A cached challenge started `ago` seconds before now, with a configuration, and a count of
    // wins when asked.
    std::shared_ptr<Reta> Cached(const std::string& id, int64_t ago, bool wins = false) {
        // The start time travels in the name after the dash: with ago = 60 the name is
        // "R-1699999940". MarkRematchIDAsSeen later writes that same number as the stamp.
        auto reta = std::make_shared<Reta>(id, "R-" + std::to_string(kEpoch - ago), "group");
        reta->configuration.emplace();
        reta->configuration->Status = "activa";
        reta->configuration->VictoriasCalculadas = true;
        // The mere presence of a count marks a later period; its contents stay at their defaults.
        if (wins) reta->victoriasTotales.emplace();
        // No cache and an empty cache are different states, so the list is created only when the
        // first challenge needs it.
        if (!m_.CachedRetas) m_.CachedRetas.emplace();
        m_.CachedRetas->push_back(reta);
        return reta;
    }
    // The default text tells a key that was never written, or was deleted, from one that holds a
    // value.
    std::string Stored(const char* key) const { return store_.GetString(key, "<none>"); }

    // Declaration order matters: each scope follows the service it installs, and the manager comes
    // last. Destruction runs backwards, so the manager goes first, while its services are still
    // installed.
    testing::FakeRetaBackend backend_;
    ServiceScope<RetaBackend> backendScope_{&backend_};
    ManualClock clock_{static_cast<double>(kEpoch)};
    ServiceScope<Clock> clockScope_{&clock_};
    MemoryKeyValueStore store_;
    ServiceScope<KeyValueStore> storeScope_{&store_};
    PlayFabSingleton holder_;
    RetasManager m_;
};

TEST_F(SeenListsTest, StoredFormsReadAndWriteBack) {
    struct Case {
        std::string stored;
        std::vector<std::string> results;
        std::vector<std::pair<std::string, std::string>> rematches;
    };
    // Both parsers split at commas and drop empty pieces. A result entry keeps its whole text,
    // while a rematch entry is cut at the dashes and only two parts are used: "B-200-7" gives ID
    // "B" and stamp "200", and the "7" is dropped.
    for (const Case& c : {Case{"", {}, {}},
                          Case{"A", {"A"}, {{"A", ""}}},
                          Case{"A,,B,", {"A", "B"}, {{"A", ""}, {"B", ""}}},
                          Case{"A-100,B-200-7", {"A-100", "B-200-7"}, {{"A", "100"}, {"B", "200"}}},
                          Case{",,,", {}, {}},
                          Case{"-5", {"-5"}, {{"", "5"}}}}) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(RetasManager::ParseSeenRetas(c.stored), c.results);
        const auto rematches = RetasManager::ParseSeenRematches(c.stored);
        // The sizes must match before the loop, which indexes both lists with one counter.
        ASSERT_EQ(rematches.size(), c.rematches.size());
        for (size_t i = 0; i < rematches.size(); ++i) {
            EXPECT_EQ(rematches[i].ID, c.rematches[i].first);
            EXPECT_EQ(rematches[i].CreationStamp, c.rematches[i].second);
        }
    }
    // The second mark of "C" adds nothing: "A,,B" loads as A and B, and the stored text ends as
    // "A,B,C".
    store_.SetString(RetasManager::kResultsOpenedKey, "A,,B");
    store_.SetString(RetasManager::kRematchOpenedKey, "A-100");
    m_.LoadSeenRetas();
    m_.LoadSeenRematches();
    m_.MarkRetaIDAsSeen("C");
    m_.MarkRetaIDAsSeen("C");
    EXPECT_EQ(Stored(RetasManager::kResultsOpenedKey), "A,B,C");
    m_.RetasResultsOpened.clear();
    m_.SaveSeenRetas();
    EXPECT_EQ(Stored(RetasManager::kResultsOpenedKey), "");
    // The two lists are independent: clearing and saving the results left the loaded rematch
    // record alone.
    EXPECT_EQ(m_.RetasRematchOpened.at(0), Rematch("A", "100"));
}

TEST_F(SeenListsTest, ResultsBadgeComesBackForEachNewResult) {
    // 43260 seconds is one minute past 43200, twelve hours, so this challenge has closed and has
    // results to show.
    const auto closed = Cached("C", 43200 + 60);  // in its results period
    Cached("O", 60);                               // open
    EXPECT_TRUE(m_.HasRetaResultNotBeenSeen("anything")) << "an empty list has seen nothing";
    EXPECT_TRUE(m_.AreThereRetaResultsNotSeen());
    // Marking "C" alone is enough to clear the badge, since the open challenge has no results yet.
    m_.MarkRetaIDAsSeen("C");
    EXPECT_FALSE(m_.AreThereRetaResultsNotSeen());
    EXPECT_FALSE(m_.HasRetaResultNotBeenSeen("C"));
    // A rematch opens it again: the first load's completion takes it off the list.
    closed->epochGrupo = kEpoch - 10;
    // The period now began 10 seconds ago, well inside the 43200, so the challenge is open again
    // and its ID must go. Otherwise its next results would count as already seen.
    m_.VerifyActiveRetasNotOnResultsSeenList();
    EXPECT_TRUE(m_.RetasResultsOpened.empty());
    EXPECT_EQ(Stored(RetasManager::kResultsOpenedKey), "");
}

TEST_F(SeenListsTest, RematchBadgeFollowsThePeriodsStartTime) {
    // The two challenges have the same age and status and differ only in the count of wins, so
    // that alone decides the badge.
    const auto later = Cached("L", 60, true);  // a later period: open with a count of wins
    const auto first = Cached("F", 60, false);
    EXPECT_FALSE(m_.HasRetaRematchNotBeenSeen(*first)) << "a first period has no rematch badge";
    EXPECT_TRUE(m_.HasRetaRematchNotBeenSeen(*later));
    EXPECT_TRUE(m_.AreThereRetaRematchNotSeen());
    m_.MarkRematchIDAsSeen(*later);
    // The record joins the ID and the period's start, here "L-1699999940", so it covers this
    // period and not the challenge for good.
    EXPECT_EQ(Stored(RetasManager::kRematchOpenedKey), "L-" + std::to_string(kEpoch - 60));
    EXPECT_FALSE(m_.HasRetaRematchNotBeenSeen(*later));
    EXPECT_FALSE(m_.AreThereRetaRematchNotSeen());
    // The next rematch starts a new period: the old record no longer counts, and pruning drops it.
    later->epochGrupo = kEpoch;
    // The start is now 1700000000 while the record says 1699999940. The badge returns at once,
    // before any pruning.
    EXPECT_TRUE(m_.HasRetaRematchNotBeenSeen(*later));
    m_.PruneSeenRematches();
    EXPECT_TRUE(m_.RetasRematchOpened.empty());
}

TEST_F(SeenListsTest, PruningAgainstTheCache) {
    struct Case {
        const char* what;
        std::string results, rematches;
        bool emptyCache;
        std::string resultsAfter, rematchesAfter;
    };
    // The start of the period that Cached("A", 60) creates, so a record with this stamp is the
    // current one.
    const std::string stamp = std::to_string(kEpoch - 60);
    // Only "A" is cached, unless the case asks for an empty cache. A result entry survives if its
    // ID is cached; a rematch entry also needs a numeric stamp that fits the current period, so
    // "A-99" goes although "A" is cached.
    for (const Case& c : {
             Case{"an empty listing clears both", "A,X", "A-" + stamp, true, "", ""},
             Case{"ids no longer cached go", "X,A,Y", "X-" + stamp + ",A-" + stamp, false, "A", "A-" + stamp},
             Case{"a record without a stamp goes", "", "A,A-" + stamp, false, "", "A-" + stamp},
             Case{"a stamp that is no number goes", "", "A-12x,A-" + stamp, false, "", "A-" + stamp},
             Case{"a stamp of an older period goes", "", "A-99," + std::string("A-") + stamp, false, "", "A-" + stamp},
         }) {
        SCOPED_TRACE(c.what);
        // One manager serves all the cases and Cached appends, so the cache must start over each
        // time.
        m_.CachedRetas.reset();
        if (c.emptyCache)
            m_.CachedRetas.emplace();
        else
            Cached("A", 60);
        m_.RetasResultsOpened = RetasManager::ParseSeenRetas(c.results);
        m_.RetasRematchOpened = RetasManager::ParseSeenRematches(c.rematches);
        // The lists are set directly in memory, so text saved by an earlier case is removed from
        // the store.
        store_.DeleteKey(RetasManager::kResultsOpenedKey);
        store_.DeleteKey(RetasManager::kRematchOpenedKey);
        m_.PruneSeenRetas();
        m_.PruneSeenRematches();
        std::string results, rematches;
        // Joined back into one text so that content and order are compared together.
        for (const auto& r : m_.RetasResultsOpened) results += (results.empty() ? "" : ",") + r;
        for (const auto& r : m_.RetasRematchOpened) rematches += (rematches.empty() ? "" : ",") + r.ToString();
        EXPECT_EQ(results, c.resultsAfter);
        EXPECT_EQ(rematches, c.rematchesAfter);
    }
}

TEST_F(SeenListsTest, ACloseRemovesTheRematchRecordsOfItsChallenge) {
    const auto reta = Cached("A", 60, true);
    m_.RetasRematchOpened = RetasManager::ParseSeenRematches("A-1,B-2,A-3");
    // Every record of "A" goes whatever its stamp: neither 1 nor 3 is its current start, yet only
    // "B-2" is left, in memory and in the store.
    m_.RemoveRetaFromSeen(*reta, false);
    ASSERT_EQ(m_.RetasRematchOpened.size(), 1u);
    EXPECT_EQ(m_.RetasRematchOpened[0].ID, "B");
    EXPECT_EQ(Stored(RetasManager::kRematchOpenedKey), "B-2");
    // Closed challenges leave the list at the first load's completion.
    m_.RetasRematchOpened = RetasManager::ParseSeenRematches("A-1");
    // The start is still only 60 seconds ago, so it is the status that closes the challenge here.
    reta->configuration->Status = "ParticipacionCerrada";
    m_.VerifyClosedRetasNotOnRematchSeenList();
    EXPECT_TRUE(m_.RetasRematchOpened.empty());
}

}  // namespace
}  // namespace veredicto
