/*
 * Checks two engine helpers without a scene: Event, whose subscriber list may change while it is
 * being raised, and Random, whose results must repeat for a given seed and stay within their
 * bounds. Seeds are fixed, so the statistical checks give the same outcome on each run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/Random.h"

namespace veredicto {
namespace {

TEST(Event, RaisesToEverySubscriberAndToleratesChangesWhileRaising) {
    Event<int> changed;
    std::vector<int> got;
    Event<int>::Handle second = 0;
    // Raise(1) logs 1, drops the second handler before its turn and adds one that waits. Raise(2)
    // logs 2 and then 200 from that addition, while adding another. One original plus two
    // additions make the final count of 3.
    changed.Subscribe([&](int v) {
        got.push_back(v);
        changed.Unsubscribe(second);                                // a later handler, skipped at once
        changed.Subscribe([&](int w) { got.push_back(w * 100); });  // runs from the next raise
    });
    second = changed.Subscribe([&](int v) { got.push_back(-v); });
    changed.Raise(1);
    EXPECT_EQ(got, (std::vector<int>{1}));
    got.clear();
    changed.Raise(2);
    EXPECT_EQ(got, (std::vector<int>{2, 200}));
    EXPECT_EQ(changed.SubscriberCount(), 3u);
}

TEST(Random, SameSeedSameSequence) {
    Random a(42), b(42), c(43);
    std::vector<int> sa, sb, sc;
    for (int i = 0; i < 20; ++i) {
        sa.push_back(a.Range(0, 1000));
        sb.push_back(b.Range(0, 1000));
        sc.push_back(c.Range(0, 1000));
    }
    EXPECT_EQ(sa, sb);
    EXPECT_NE(sa, sc);
}

TEST(Random, RangesKeepTheirBounds) {
    Random r(7);
    std::set<int> exclusive, inclusive;
    for (int i = 0; i < 2000; ++i) {
        exclusive.insert(r.Range(3, 8));
        inclusive.insert(r.RangeInclusive(4, 6));
        const float v = r.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        const Vector3 p = r.InsideUnitSphere();
        ASSERT_LE(Vector3::Dot(p, p), 1.0f);
    }
    EXPECT_EQ(exclusive, (std::set<int>{3, 4, 5, 6, 7})) << "upper bound excluded, all others reached";
    EXPECT_EQ(inclusive, (std::set<int>{4, 5, 6}));
    EXPECT_EQ(r.Range(5, 5), 5) << "an empty range gives its lower bound";
    EXPECT_EQ(r.Range(5, 2), 5);
    EXPECT_EQ(r.RangeInclusive(9, 9), 9);
    int extremes = 0;
    // The span from INT32_MIN to INT32_MAX holds 2^32 values, more than an int can count. A width
    // that wrapped to zero could give a constant, so nearly all of the 100 draws must differ from
    // 0.
    for (int i = 0; i < 100; ++i) extremes += r.RangeInclusive(INT32_MIN, INT32_MAX) != 0;
    EXPECT_GT(extremes, 90) << "the full int range works";
}

TEST(Random, ShuffleIsAPermutationAndReachesEveryOrder) {
    Random r(1);
    std::set<std::vector<int>> orders;
    // Three elements have 6 orders, so each is expected about 100 times.
    for (int i = 0; i < 600; ++i) {
        std::vector<int> v = {1, 2, 3};
        r.Shuffle(v);
        orders.insert(v);
    }
    EXPECT_EQ(orders.size(), 6u);
    std::vector<int> big(50);
    std::iota(big.begin(), big.end(), 0);
    r.Shuffle(big);
    std::vector<int> sorted = big;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> expected(50);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(sorted, expected);
    EXPECT_NE(big, expected);
}

}  // namespace
}  // namespace veredicto
