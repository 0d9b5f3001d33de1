/*
 * Nests two ServiceScope objects to show that the inner one hides the outer and each restores the
 * previous service when it ends; a lookup with nothing installed gives null from TryGet and ends
 * the process from Get.
 */
#include "platform/services/Services.h"

#include <gtest/gtest.h>

namespace veredicto {
namespace {

struct FakeService {
    int value = 0;
};

TEST(Services, ScopeInstallsAndRestores) {
    EXPECT_EQ(Services::TryGet<FakeService>(), nullptr);
    FakeService outer{1}, inner{2};
    {
        ServiceScope<FakeService> a(&outer);
        EXPECT_EQ(Services::Get<FakeService>().value, 1);
        {
            ServiceScope<FakeService> b(&inner);
            EXPECT_EQ(Services::Get<FakeService>().value, 2);
        }
        EXPECT_EQ(Services::Get<FakeService>().value, 1);
    }
    EXPECT_EQ(Services::TryGet<FakeService>(), nullptr);
}

TEST(ServicesDeathTest, MissingServiceIsReportedByName) {
    EXPECT_DEATH(Services::Get<FakeService>(), "FakeService");
}

}  // namespace
}  // namespace veredicto
