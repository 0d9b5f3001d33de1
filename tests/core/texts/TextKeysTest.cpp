// Every text key the game names, in its code or in its scene files, is in the shipped text table
// in both languages; a missing one would show the player the bare key.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/LangDataManager.h"
#include "platform/services/FolderResources.h"

namespace veredicto {
namespace {

namespace fs = std::filesystem;

// Scans the source tree as plain text and the scene files as JSON, gathers (file, key) pairs from
// both, and looks each key up in the Spanish and English tables loaded from the same tree. The
// file travels with the key only so that a failure can say where the key is used. Paths hang on
// VEREDICTO_SOURCE_DIR, which the build must define.
const fs::path kSource = VEREDICTO_SOURCE_DIR;

// A file that cannot be opened yields an empty string: a source file then adds no keys, while a
// scene fails the JSON check.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// (file, key) for every GetLangTxt("literal") in the game's folders.
std::set<std::pair<std::string, std::string>> KeysInCode() {
    // Finds only keys written as a literal right after the bracket; one built at run time or
    // passed in a variable goes unseen. \s* also spans line breaks, so a wrapped call is found.
    // The backslash before the last quote must stay: without it, )" would end the raw string
    // early.
    static const std::regex call(R"(GetLangTxt\(\s*"([^"]+)\")");
    std::set<std::pair<std::string, std::string>> keys;
    // Code in a folder missing from this list is not scanned.
    for (const char* folder : {"core", "gameplay", "home", "engagement", "online", "challenges"}) {
        if (!fs::exists(kSource / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(kSource / folder)) {
            const auto ext = entry.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            const std::string text = ReadFile(entry.path());
            // The matches point into text, so it must be a named variable that outlives the loop.
            // Group 1 is the key without its quotes.
            for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it)
                keys.emplace(fs::relative(entry.path(), kSource).string(), (*it)[1].str());
        }
    }
    return keys;
}

void CollectSceneKeys(const nlohmann::json& node, const std::string& file,
                      std::set<std::pair<std::string, std::string>>& keys) {
    if (node.is_object()) {
        // value() throws on anything but an object, so it is called only after the is_object
        // check. A matching node's children are still searched below.
        if (node.value("type", "") == "LangStringHandler" && node.contains("LangKey") &&
            node["LangKey"].is_string())
            keys.emplace(file, node["LangKey"].get<std::string>());
        for (const auto& [name, child] : node.items()) CollectSceneKeys(child, file, keys);
    } else if (node.is_array()) {
        for (const auto& child : node) CollectSceneKeys(child, file, keys);
    }
}

std::set<std::pair<std::string, std::string>> KeysInScenes() {
    std::set<std::pair<std::string, std::string>> keys;
    const fs::path scenes = kSource / "resources" / "scene";
    if (!fs::exists(scenes)) return keys;
    for (const auto& entry : fs::recursive_directory_iterator(scenes)) {
        if (entry.path().extension() != ".json") continue;
        const std::string file = fs::relative(entry.path(), kSource).string();
        // With exceptions off, bad JSON gives a discarded value, which is neither object nor
        // array. The walk then adds nothing and the remaining scenes are still read.
        const auto json = nlohmann::json::parse(ReadFile(entry.path()), nullptr, false);
        EXPECT_FALSE(json.is_discarded()) << file << " is not valid JSON";
        CollectSceneKeys(json, file, keys);
    }
    return keys;
}

TEST(TextKeys, EveryKeyNamedInCodeAndScenesExistsInBothLanguages) {
    FolderResources resources(kSource / "resources");
    LangDataManager lang;
    std::string error;
    ASSERT_TRUE(lang.LoadLangData(resources, &error)) << error;

    auto keys = KeysInCode();
    const auto sceneKeys = KeysInScenes();
    keys.insert(sceneKeys.begin(), sceneKeys.end());
    // Without this, a scan that found nothing would pass, as the loop below would have nothing to
    // check.
    EXPECT_FALSE(keys.empty()) << "the scan found no keys at all: is it looking in the right place?";
    for (const auto& [file, key] : keys) {
        auto es = lang.LangDataES.find(key);
        auto en = lang.LangDataEN.find(key);
        // EXPECT keeps the loop going, so one run lists all missing texts. An entry that exists
        // but is empty counts as missing.
        EXPECT_TRUE(es != lang.LangDataES.end() && !es->second.empty())
            << key << " (" << file << ") has no Spanish text";
        EXPECT_TRUE(en != lang.LangDataEN.end() && !en->second.empty())
            << key << " (" << file << ") has no English text";
    }
}

}  // namespace
}  // namespace veredicto
