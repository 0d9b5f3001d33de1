// Every sprite name the game asks the presenter for has a picture, so the coloured placeholder
// never reaches a player. The names come from the art catalogue's fields, every scene file, the
// literal names the code assigns, and the pictures the code loads by file name. A new screen that
// names a sprite elsewhere adds it to kNamedByCode; the pictures come from resources/sprites.recipe.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/SpriteRefs.h"
#include "platform/services/FolderResources.h"

namespace veredicto {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = VEREDICTO_SOURCE_DIR;

// Pictures the code loads by name rather than through a catalogue field or the scene: the hub's
// copies into the data folder (collection murals, share pictures).
const char* const kNamedByCode[] = {
    "CollectionMural_00", "CollectionMural_01",    "CollectionMural_02",
    "CollectionMural_03", "CollectionMural_04",    "CollectionMural_05",
    "RetaLinkImgShare",   "RematchLinkImgShareES", "RematchLinkImgShareEN",
};

void CollectSceneSprites(const nlohmann::json& node, std::set<std::string>& names) {
    if (node.is_object()) {
        if (auto it = node.find("sprite");
            it != node.end() && it->is_string() && !it->get<std::string>().empty())
            names.insert(it->get<std::string>());
        for (const auto& [key, child] : node.items()) CollectSceneSprites(child, names);
    } else if (node.is_array()) {
        for (const auto& child : node) CollectSceneSprites(child, names);
    }
}

// `x.sprite = "Name"`, `kCardSprite = "Name"` and `{"sprite", "Name"}` in the game's code.
void CollectCodeSprites(std::set<std::string>& names) {
    static const std::regex assigned(R"([Ss]prite\s*=\s*"([A-Za-z0-9_]+)\")");
    static const std::regex keyed(R"re("sprite"\s*,\s*"([A-Za-z0-9_]+)")re");
    for (const char* folder : {"core", "gameplay", "home", "engagement", "online", "challenges", "app"}) {
        std::error_code ec;
        if (!fs::is_directory(kSource / folder, ec)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(kSource / folder)) {
            const auto ext = entry.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            const std::string code = text.str();
            for (const std::regex* re : {&assigned, &keyed})
                for (std::sregex_iterator it(code.begin(), code.end(), *re), end; it != end; ++it)
                    names.insert((*it)[1].str());
        }
    }
}

TEST(SpriteCoverage, EveryNameTheGameUsesHasAPicture) {
    std::set<std::string> names(std::begin(kNamedByCode), std::end(kNamedByCode));
    for (std::string_view field : SpriteRefs::FieldNames()) names.emplace(field);
    const size_t catalogue = names.size();
    for (const auto& entry : fs::recursive_directory_iterator(kSource / "resources/scene")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        CollectSceneSprites(nlohmann::json::parse(in), names);
    }
    EXPECT_GT(names.size(), catalogue) << "the scene names pictures of its own";
    CollectCodeSprites(names);

    FolderResources resources(kSource / "resources");
    std::string missing;
    for (const std::string& name : names) {
        auto picture = resources.LoadPicture("sprites/" + name);
        if (!picture || picture->Empty()) missing += " " + name;
    }
    EXPECT_EQ(missing, "") << "no picture for these names; add them to resources/sprites.recipe";
}

}  // namespace
}  // namespace veredicto
