// The command line's input script option: it needs the headless loop and a file name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppOptions.h"

namespace veredicto {
namespace {

TEST(AppOptionsInput, NeedsHeadlessAndAFile) {
    struct Case {
        std::vector<const char*> args;
        AppOptions::Outcome outcome;
    } cases[] = {
        {{"veredicto", "--headless", "--input", "play.script"}, AppOptions::Outcome::Run},
        {{"veredicto", "--input", "play.script"}, AppOptions::Outcome::Error},
        {{"veredicto", "--headless", "--input", ""}, AppOptions::Outcome::Error},
        {{"veredicto", "--headless", "--input"}, AppOptions::Outcome::Error},
    };
    for (const Case& c : cases) {
        AppOptions options;
        std::string error;
        const auto outcome = AppOptions::Parse(static_cast<int>(c.args.size()), c.args.data(), options, error);
        EXPECT_EQ(outcome, c.outcome) << c.args.size() << " arguments: " << error;
        if (outcome == AppOptions::Outcome::Run) {
            EXPECT_EQ(options.input->string(), "play.script");
        } else {
            EXPECT_NE(error.find("--input"), std::string::npos) << error;
        }
    }
}

}  // namespace
}  // namespace veredicto
