// Invitation links and the ids of links and pushes: only the configured base, "/reta?" and an id
// of the service's form join; the receiver drops the rest.

#include <gtest/gtest.h>

#include "challenges/RetaLink.h"

namespace veredicto {
namespace {

TEST(RetaLink, OnlyTheBaseTheRouteAndAServiceIdJoin) {
    const std::string base = "veredicto://app";
    const std::string id = "0123456789ABCDEF";
    struct Case {
        std::string link;
        std::optional<std::string> id;
    };
    for (const Case& c : {
             Case{base + "/reta?" + id, id},
             Case{base + "/reta?" + id + "?utm=x", id},          // text after a second "?" is ignored
             Case{base + "/reta?" + id + "?", id},
             Case{base + "/reta?" + "0123456789abcdef", std::nullopt},  // the service writes upper case
             Case{base + "/reta?" + id + "0", std::nullopt},
             Case{base + "/reta?" + id.substr(1), std::nullopt},
             Case{base + "/reta?", std::nullopt},
             Case{base + "/reta", std::nullopt},
             Case{base + "/retas?" + id, std::nullopt},
             Case{"https://evil.example/reta?" + id, std::nullopt},
             Case{"veredicto://app.evil/reta?" + id, std::nullopt},
             Case{"xveredicto://app/reta?" + id, std::nullopt},
             Case{base + "/reta?" + id + "? x", std::nullopt},     // no spaces or control characters
             Case{base + "/reta?" + id + "?\n", std::nullopt},
             Case{base + "/reta?" + id + "?" + std::string(3000, 'a'), std::nullopt},
             Case{"", std::nullopt},
             Case{"?" + id, std::nullopt},
         }) {
        EXPECT_EQ(RetaLink::GroupIdFromLink(c.link, base), c.id) << RetaLink::ForLog(c.link);
    }
    EXPECT_FALSE(RetaLink::GroupIdFromLink("a?b/reta?" + id, "a?b")) << "a base with a \"?\" is refused";
    EXPECT_FALSE(RetaLink::GroupIdFromLink("/reta?" + id, ""));
    EXPECT_EQ(RetaLink::GroupIdFromLink("https://veredicto.example/r/reta?" + id, "https://veredicto.example/r"), id);
}

TEST(RetaLink, LogFormIsBoundedAndPrintable) {
    EXPECT_EQ(RetaLink::ForLog("a\nb\x01"), "a?b?");
    EXPECT_EQ(RetaLink::ForLog(std::string(500, 'x')).size(), 123u);
}

}  // namespace
}  // namespace veredicto
