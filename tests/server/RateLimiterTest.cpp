#include "server/RateLimiter.h"

#include <gtest/gtest.h>

#include <string>

namespace veredicto::server {
namespace {

TEST(RateLimiter, AKeyRenewedAfterItsWindowKeepsItsNewCountWhenOldEntriesExpire) {
    RateLimiter limiter(1, 60);
    EXPECT_TRUE(limiter.Allow("a", 0));
    EXPECT_FALSE(limiter.Allow("a", 59));
    EXPECT_TRUE(limiter.Allow("a", 61)) << "a new window";
    // Checks of other keys drop the expired entries, the one "a" opened at 0 among them...
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(limiter.Allow("k" + std::to_string(i), 62));
    // ...but not the window "a" opened at 61.
    EXPECT_FALSE(limiter.Allow("a", 62));
}

TEST(RateLimiter, ExpiredKeysAreDroppedAsNewOnesArrive) {
    RateLimiter limiter(3, 60);
    for (int i = 0; i < 20000; ++i) limiter.Allow("old" + std::to_string(i), 0);
    EXPECT_EQ(limiter.Keys(), 20000u);
    for (int i = 0; i < 20000; ++i) limiter.Allow("new" + std::to_string(i), 60);
    EXPECT_EQ(limiter.Keys(), 20000u) << "every old key gone, every new one kept";
}

TEST(RateLimiter, ARefundGivesBackOneAttemptOfTheCurrentWindow) {
    RateLimiter limiter(1, 60);
    EXPECT_TRUE(limiter.Allow("a", 0));
    limiter.Refund("a", 1);
    EXPECT_TRUE(limiter.Allow("a", 2));
    EXPECT_FALSE(limiter.Allow("a", 3));
}

}  // namespace
}  // namespace veredicto::server
