// The command line's input script option: a file name, headless or in a window; its sync folder
// only with a script.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppOptions.h"

namespace veredicto {
namespace {

// A table of whole command lines goes through Parse. Three rows must run, and five must fail
// because a value is empty or absent, or because --sync comes without --input.
TEST(AppOptionsInput, NeedsAFileAndSyncNeedsAScript) {
    struct Case {
        std::vector<const char*> args;
        AppOptions::Outcome outcome;
        const char* named;  // the option the error names
    } cases[] = {
        {{"veredicto", "--headless", "--input", "play.script"}, AppOptions::Outcome::Run, nullptr},
        {{"veredicto", "--input", "play.script"}, AppOptions::Outcome::Run, nullptr},  // a window
        {{"veredicto", "--input", "play.script", "--sync", "marks"}, AppOptions::Outcome::Run, nullptr},
        {{"veredicto", "--headless", "--input", ""}, AppOptions::Outcome::Error, "--input"},
        {{"veredicto", "--headless", "--input"}, AppOptions::Outcome::Error, "--input"},
        {{"veredicto", "--sync", "marks"}, AppOptions::Outcome::Error, "--sync"},
        {{"veredicto", "--input", "play.script", "--sync", ""}, AppOptions::Outcome::Error, "--sync"},
        {{"veredicto", "--input", "play.script", "--sync"}, AppOptions::Outcome::Error, "--sync"},
    };
    for (const Case& c : cases) {
        AppOptions options;
        std::string error;
        // The program name is part of args, so the count matches argc as main would receive it.
        const auto outcome = AppOptions::Parse(static_cast<int>(c.args.size()), c.args.data(), options, error);
        EXPECT_EQ(outcome, c.outcome) << c.args.size() << " arguments: " << error;
        if (outcome == AppOptions::Outcome::Run) {
            EXPECT_EQ(options.input->string(), "play.script");
            // Among the rows that run, only the one with --sync has five entries (the others have
            // four and three), so the count tells whether a folder is expected.
            EXPECT_EQ(options.sync.has_value(), c.args.size() == 5);
        } else {
            // Each failing row gives a non-null name, so the search is valid here; the rows that
            // run hold nullptr and never reach it.
            EXPECT_NE(error.find(c.named), std::string::npos) << error;
        }
    }
}

// The desktop's link handler passes the link as the one positional argument.
TEST(AppOptionsLink, OnePositionalLinkOfBoundedLength) {
    // One character over the limit, the shortest link that must be refused. The string is declared
    // before the table because a row keeps its c_str() pointer.
    const std::string longLink(AppOptions::kMaxLinkLength + 1, 'a');
    struct Case {
        std::vector<const char*> args;
        AppOptions::Outcome outcome;
        // In a row that runs, nullptr means that no link may be reported. The row with --data-dir
        // shows that "d" is taken as the option's value, leaving "x" as the link.
        const char* link;
    } cases[] = {
        {{"veredicto", "veredicto://app/reta?0123456789ABCDEF"}, AppOptions::Outcome::Run,
         "veredicto://app/reta?0123456789ABCDEF"},
        {{"veredicto", "--data-dir", "d", "x"}, AppOptions::Outcome::Run, "x"},
        {{"veredicto", "--headless"}, AppOptions::Outcome::Run, nullptr},
        {{"veredicto", "a", "b"}, AppOptions::Outcome::Error, nullptr},
        {{"veredicto", longLink.c_str()}, AppOptions::Outcome::Error, nullptr},
        {{"veredicto", "-x"}, AppOptions::Outcome::Error, nullptr},
    };
    for (const Case& c : cases) {
        AppOptions options;
        std::string error;
        const auto outcome = AppOptions::Parse(static_cast<int>(c.args.size()), c.args.data(), options, error);
        EXPECT_EQ(outcome, c.outcome) << c.args.back() << ": " << error;
        if (outcome != AppOptions::Outcome::Run) continue;
        EXPECT_EQ(options.link.has_value(), c.link != nullptr);
        // EXPECT_EQ above does not end the test, so the optional is checked again before it is
        // dereferenced.
        if (c.link != nullptr && options.link) {
            EXPECT_EQ(*options.link, c.link);
        }
    }
}

}  // namespace
}  // namespace veredicto
