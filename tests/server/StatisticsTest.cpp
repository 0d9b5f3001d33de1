#include "server/Schema.h"
#include "server/Statistics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace veredicto::server {
namespace {

class StatisticsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/veredicto-statistics-XXXXXX";
        folder_ = mkdtemp(pattern);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // Each statistic's stored rows as "player=value@updated", by statistic and version.
    static std::map<std::string, std::vector<std::string>> Rows(Database& db) {
        std::map<std::string, std::vector<std::string>> rows;
        auto& q = db.Prepare(
            "SELECT v.name || '/' || v.version, v.player_id, v.value, v.updated FROM statistic_values v "
            "ORDER BY v.name, v.version, v.player_id");
        while (q.Step())
            rows[q.Text(0)].push_back(q.Text(1) + "=" + std::to_string(q.Int(2)) + "@" + std::to_string(q.Int(3)));
        return rows;
    }

    std::string folder_;
};

// Submissions applied together leave what they would have left one after another: the better
// value per player (a player may come twice, better or worse), each board its own, a board
// created at its first submission's time, and runs longer than one statement.
TEST_F(StatisticsTest, SubmissionsTogetherLeaveWhatTheyWouldOneByOne) {
    Database together(folder_ + "/together.db", Database::Mode::ReadWrite);
    Database alone(folder_ + "/alone.db", Database::Mode::ReadWrite);
    std::vector<std::string> players;
    for (Database* db : {&together, &alone}) {
        Schema::Migrate(*db);
        for (int i = 0; i < 3; ++i) {
            const std::string id = "P" + std::to_string(i);
            db->Prepare("INSERT INTO players (id, entity_id, created) VALUES (?1, ?1, 1)").Bind(1, id).Run();
            if (db == &together) players.push_back(id);
        }
    }
    std::vector<Statistics::Submission> submissions = {
        {"A", players[0], 5, 10}, {"A", players[0], 9, 11}, {"A", players[1], 4, 12}, {"B", players[1], 7, 13},
        {"A", players[1], 2, 14}, {"A", players[0], 8, 15}, {"B", players[2], 1, 16},
    };
    // Enough rows of one board for several statements.
    for (int i = 0; i < 3 * static_cast<int>(Statistics::kRowsPerStatement) + 5; ++i)
        submissions.push_back({"C", players[static_cast<size_t>(i) % 3], i % 50, 20 + i});
    std::vector<const Statistics::Submission*> items;
    for (const auto& s : submissions) items.push_back(&s);

    Statistics::SubmitAll(together, items);
    for (const auto& s : submissions) Statistics::Submit(alone, s.name, s.playerId, s.value, s.now);

    const auto rows = Rows(together);
    EXPECT_EQ(rows, Rows(alone));
    EXPECT_EQ(rows.at("A/0"), (std::vector<std::string>{"P0=9@11", "P1=4@12"}));
    EXPECT_EQ(rows.at("B/0"), (std::vector<std::string>{"P1=7@13", "P2=1@16"}));
    auto& activated = together.Prepare("SELECT activated FROM statistic_versions WHERE name = 'B'");
    ASSERT_TRUE(activated.Step());
    EXPECT_EQ(activated.Int(0), 13);
}

}  // namespace
}  // namespace veredicto::server
