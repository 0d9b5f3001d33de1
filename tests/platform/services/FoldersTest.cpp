/*
 * Checks where the program keeps its data and cache, and how settings are read from the data
 * folder. Folder resolution is table driven: each case gives a command line and an environment,
 * and compares the resulting paths. The settings tests write a JSON file, load it together with
 * environment variables and look at the merged values. They also hold two rules for failure and
 * display: a bad file is left as it was, and secret values never show up in a description or an
 * error.
 */
#include "platform/services/Folders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "platform/services/Settings.h"
#include "tests/platform/services/TempFolder.h"

namespace veredicto {
namespace {

// One row of the resolution table. The arguments and both expected paths may contain "$T" as well,
// and are expanded with the same root as the environment.
struct FolderCase {
    const char* name;
    std::vector<std::string> args;
    std::map<std::string, std::string, std::less<>> env;  // "$T" stands for a temp folder
    const char* data;
    const char* cache;
};

// Replaces each "$T" in turn, so "$T/one" with root /tmp/x becomes /tmp/x/one. The search restarts
// from the beginning after each replacement, so the root must not contain "$T" itself or the loop
// would not end.
std::string Expand(std::string text, const std::string& root) {
    for (size_t at; (at = text.find("$T")) != std::string::npos;) text.replace(at, 2, root);
    return text;
}

// The option wins over VEREDICTO_DATA_DIR, which wins over the XDG variables, which win over the
// defaults below HOME. Choosing a data folder by option or variable moves the cache to its "cache"
// subfolder, unless VEREDICTO_CACHE_DIR names another place. XDG bases get "veredicto" appended,
// while explicitly chosen folders are used as they are.
TEST(Folders, ResolveFollowsOptionThenVariableThenXdg) {
    const std::map<std::string, std::string, std::less<>> home{{"HOME", "$T/ana"}};
    const FolderCase cases[] = {
        {"plain home", {"veredicto"}, home, "$T/ana/.local/share/veredicto", "$T/ana/.cache/veredicto"},
        {"xdg",
         {"veredicto"},
         {{"HOME", "$T/ana"}, {"XDG_DATA_HOME", "$T/x/data"}, {"XDG_CACHE_HOME", "$T/x/cache"}},
         "$T/x/data/veredicto",
         "$T/x/cache/veredicto"},
        {"relative xdg is ignored",
         {"veredicto"},
         {{"HOME", "$T/ana"}, {"XDG_DATA_HOME", "rel"}},
         "$T/ana/.local/share/veredicto",
         "$T/ana/.cache/veredicto"},
        {"variable",
         {"veredicto"},
         {{"HOME", "$T/ana"}, {"VEREDICTO_DATA_DIR", "$T/one"}},
         "$T/one",
         "$T/one/cache"},
        {"option beats variable",
         {"veredicto", "--data-dir", "$T/two"},
         {{"VEREDICTO_DATA_DIR", "$T/one"}},
         "$T/two",
         "$T/two/cache"},
        {"option with equals",
         {"veredicto", "--windowed", "--data-dir=$T/three"},
         home,
         "$T/three",
         "$T/three/cache"},
        {"own cache variable",
         {"veredicto", "--data-dir=$T/four"},
         {{"VEREDICTO_CACHE_DIR", "$T/c"}},
         "$T/four",
         "$T/c"},
        {"option without value is ignored",
         {"veredicto", "--data-dir"},
         home,
         "$T/ana/.local/share/veredicto",
         "$T/ana/.cache/veredicto"},
    };
    for (const auto& c : cases) {
        // A new folder for each case, so the directory check at the end cannot pass on a folder
        // left by an earlier case.
        TempFolder temp;
        const std::string root = temp.Path().string();
        std::vector<std::string> args;
        for (const auto& arg : c.args) args.push_back(Expand(arg, root));
        // Filled only once args is complete. The pointers refer to the strings inside args, and
        // adding to that vector could move them.
        std::vector<const char*> argv;
        for (const auto& arg : args) argv.push_back(arg.c_str());
        Environment env;
        for (const auto& [name, value] : c.env) env.Set(name, Expand(value, root));
        const Folders folders = Folders::Resolve(static_cast<int>(argv.size()), argv.data(), env);
        EXPECT_EQ(folders.Data().string(), Expand(c.data, root)) << c.name;
        EXPECT_EQ(folders.Cache().string(), Expand(c.cache, root)) << c.name;
        // Resolving or asking for the path has to leave a real directory behind, including missing
        // parents such as .local/share.
        EXPECT_TRUE(std::filesystem::is_directory(folders.Data())) << c.name;
    }
}

// Constructing the object touches nothing on disk. The folders and their missing parents appear
// when Data or Cache is called.
TEST(Folders, FoldersAreCreatedPrivateOnFirstUse) {
    TempFolder temp;
    const Folders folders(temp / "a/b/data", temp / "c/cache");
    EXPECT_FALSE(std::filesystem::exists(temp / "a"));
    EXPECT_TRUE(std::filesystem::is_directory(folders.Data()));
    EXPECT_TRUE(std::filesystem::is_directory(folders.Cache()));
    struct stat info {};
    ASSERT_EQ(stat(folders.Data().c_str(), &info), 0);
    // Only the owner may enter, list or change the folder, and the mask strips the file type bits
    // before comparing.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

class SettingsTest : public ::testing::Test {
  protected:
    TempFolder folder;
    // The stream is a temporary, so the text is flushed and the file closed before the function
    // returns.
    void WriteSettings(const std::string& text) { std::ofstream(folder / Settings::kFileName) << text; }
};

// VEREDICTO_NEWS_HOST maps to the setting news_host: the prefix is removed and the rest put in
// lower case. It replaces the value from the file, while store_id, which has no variable, keeps
// the file's value. Numbers and booleans in the JSON are available through the typed getters.
TEST_F(SettingsTest, FileValuesAreOverriddenByTheEnvironment) {
    WriteSettings(R"({"news_host":"https://file.example","store_id":"com.file","retries":3,"tls":true})");
    Environment env;
    env.Set("VEREDICTO_NEWS_HOST", "http://127.0.0.1:9000");
    env.Set("VEREDICTO_NEWS_DECK_CODE", "s3cr3t");
    // Has no VEREDICTO_ prefix, so it must not turn into a setting called path.
    env.Set("PATH", "/bin");
    std::string error;
    const Settings settings = Settings::Load(folder.Path(), env, &error);
    EXPECT_TRUE(error.empty()) << error;
    EXPECT_EQ(settings.Get("news_host"), "http://127.0.0.1:9000");
    EXPECT_EQ(settings.Get("store_id"), "com.file");
    EXPECT_EQ(settings.GetInt("retries", 0), 3);
    EXPECT_TRUE(settings.GetBool("tls", false));
    EXPECT_EQ(settings.GetSecret("news_deck_code").Reveal(), "s3cr3t");
    EXPECT_EQ(settings.Get("missing", "default"), "default");
    EXPECT_FALSE(settings.Has("path"));
}

// Describe prints ordinary values but replaces secret ones with "(set)", so a reader can tell that
// a secret is present without seeing it.
TEST_F(SettingsTest, SecretsAreNeverShown) {
    Settings settings;
    settings.Set("news_deck_code", "s3cr3t");
    settings.Set("admin_key", "k3y");
    settings.Set("host", "example.org");
    const std::string text = settings.Describe();
    EXPECT_EQ(text.find("s3cr3t"), std::string::npos);
    EXPECT_EQ(text.find("k3y"), std::string::npos);
    EXPECT_NE(text.find("news_deck_code = (set)"), std::string::npos);
    EXPECT_NE(text.find("host = example.org"), std::string::npos);
}

TEST_F(SettingsTest, UnreadableFileIsReportedLeftAloneAndTheEnvironmentStillApplies) {
    // Three ways to be unusable: text cut off in the middle, valid JSON that is not an object, and
    // an object whose value is itself an object.
    for (const std::string& bad : {std::string("{\"news_host\": "), std::string("[1]"),
                                   std::string(R"({"admin_key":{"nested":"s3cr3t"}})")}) {
        WriteSettings(bad);
        std::string error;
        const Settings settings = Settings::Load(
            folder.Path(),
            Environment(std::map<std::string, std::string, std::less<>>{{"VEREDICTO_STORE_ID", "env"}}),
            &error);
        EXPECT_NE(error.find("settings.json"), std::string::npos) << bad;
        // The third text contains this value, so the error may name the file but must not quote
        // its content.
        EXPECT_EQ(error.find("s3cr3t"), std::string::npos) << bad;
        EXPECT_FALSE(settings.Has("admin_key")) << bad;
        EXPECT_EQ(settings.Get("store_id"), "env") << bad;
        // The file is read back to show that loading did not rewrite or empty it, so its owner can
        // still repair it.
        std::ifstream in(folder / Settings::kFileName);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bad);
    }
}

}  // namespace
}  // namespace veredicto
