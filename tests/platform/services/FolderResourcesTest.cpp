/*
 * Checks that game resources are found by relative path below one root folder, with errors that
 * name what went wrong. The fixture writes a small resource tree to a temporary folder, and the
 * tests load from it through one FolderResources object. Typed loads go through a cache that
 * shares its entries with callers until ReleaseUnused drops the idle ones, while raw picture reads
 * bypass it. The last test covers how the root itself is chosen from the environment.
 */
#include "platform/services/FolderResources.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/services/Png.h"
#include "tests/platform/services/TempFolder.h"

namespace veredicto {
namespace {

class FolderResourcesTest : public ::testing::Test {
  protected:
    // Runs before each test, so files a test adds or damages do not carry over to the next one.
    void SetUp() override {
        // The three leading bytes are the UTF-8 byte-order mark, put there so that LoadText has
        // something to strip.
        Write("LangData.txt", "\xEF\xBB\xBFKey\tES\tEN\nHola\tHola\tHello\n");
        Write("PreguntasData/ES/PreguntasDataCultura.txt", "ID\tTxt\n0\tuno\n");
        Write("sounds/Coin.ogg", "OggS fake");
        Write("StreamingAssets/QuestionImages/Ciencia/Ciencia_12.png", "bytes");
        // Two pixels wide and one high. Only the right pixel is set, so reading At(1, 0) later
        // also shows that the column is not mixed up.
        Picture picture(2, 1);
        picture.Set(1, 0, 0xff0000ff);
        std::filesystem::create_directories(folder / "sprites");
        ASSERT_TRUE(Png::WriteFile(picture, folder / "sprites/Mural.png"));
    }
    // Creates the parent folders first, because ofstream does not make them. Binary mode keeps the
    // bytes exactly as given.
    void Write(const std::string& name, const std::string& content) {
        std::filesystem::create_directories((folder / name).parent_path());
        std::ofstream(folder / name, std::ios::binary) << content;
    }

    TempFolder folder;
    // Must stay declared after folder: members are initialised in declaration order, and this one
    // takes its path from folder.
    FolderResources resources{folder.Path()};
};

TEST_F(FolderResourcesTest, LoadsEachKindByPathWithoutExtension) {
    std::string error;
    const auto lang = resources.LoadText("LangData", &error);
    ASSERT_TRUE(lang) << error;
    EXPECT_EQ(*lang, "Key\tES\tEN\nHola\tHola\tHello\n");  // byte-order mark dropped
    const auto bank = resources.LoadText("PreguntasData/ES/PreguntasDataCultura", &error);
    ASSERT_TRUE(bank) << error;
    EXPECT_EQ(*bank, "ID\tTxt\n0\tuno\n");
    const auto mural = resources.LoadPicture("sprites/Mural", &error);
    ASSERT_TRUE(mural) << error;
    EXPECT_EQ(mural->At(1, 0), 0xff0000ffu);
    const auto coin = resources.LoadSound("sounds/Coin", &error);
    ASSERT_TRUE(coin) << error;
    EXPECT_EQ(std::string(coin->begin(), coin->end()), "OggS fake");
    // Streaming assets are named with their extension, unlike the other kinds, and are looked up
    // below StreamingAssets.
    const auto asset = resources.ReadStreamingAsset("QuestionImages/Ciencia/Ciencia_12.png", &error);
    ASSERT_TRUE(asset) << error;
    EXPECT_EQ(asset->size(), 5u);
}

// The content is deliberately no PNG, so the read succeeds only if nothing tries to decode it. The
// bytes are not cached either. The path rules still hold: a missing name and a parent step are
// reported differently.
TEST_F(FolderResourcesTest, PictureFilesAreReadAsStored) {
    Write("sprites/Odd.png", "any bytes, never decoded");
    std::string error;
    const auto odd = resources.ReadPictureFile("sprites/Odd", &error);
    ASSERT_TRUE(odd) << error;
    EXPECT_EQ(std::string(odd->begin(), odd->end()), "any bytes, never decoded");
    EXPECT_EQ(resources.CachedCount(), 0u);
    EXPECT_FALSE(resources.ReadPictureFile("sprites/Missing", &error));
    EXPECT_NE(error.find("no picture resource \"sprites/Missing\""), std::string::npos) << error;
    EXPECT_FALSE(resources.ReadPictureFile("../sprites/Odd", &error));
    EXPECT_NE(error.find("refused"), std::string::npos) << error;
}

// A well-formed path without a file says which resource is missing, while a malformed one is
// refused. Malformed means a parent or "." step, an absolute path, an empty segment, a backslash
// or an empty string.
TEST_F(FolderResourcesTest, MissingOrUnsafePathsGiveAClearError) {
    struct Case {
        const char* path;
        const char* reason;
    } cases[] = {
        {"Nothing", "no text resource \"Nothing\""},
        {"sprites/Mural", "no text resource"},  // a picture is no text
        {"../outside", "refused"},
        {"/etc/passwd", "refused"},
        {"PreguntasData//ES", "refused"},
        {"PreguntasData/./ES", "refused"},
        {"a\\b", "refused"},
        {"", "refused"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(resources.LoadText(c.path, &error)) << c.path;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.path << ": " << error;
    }
    std::string error;
    // SetUp did write LangData.txt one level above StreamingAssets, so the file exists and it is
    // the parent step that makes this fail.
    EXPECT_FALSE(resources.ReadStreamingAsset("../LangData.txt", &error));
    EXPECT_FALSE(resources.ReadStreamingAsset("QuestionImages/Ciencia/Ciencia_14.png", &error));
    EXPECT_NE(error.find("Ciencia_14.png"), std::string::npos);
    Write("sprites/Broken.png", "not a png at all");
    // The file is found but cannot be decoded, and the error has to name it so the broken file can
    // be located.
    EXPECT_FALSE(resources.LoadPicture("sprites/Broken", &error));
    EXPECT_NE(error.find("Broken.png"), std::string::npos) << error;
}

// The cache keeps an entry alive on its own, and ReleaseUnused removes those that no caller still
// refers to.
TEST_F(FolderResourcesTest, ReleaseUnusedDropsOnlyWhatNobodyHolds) {
    auto held = resources.LoadText("LangData");
    EXPECT_EQ(resources.LoadText("LangData"), held);  // cached, shared
    // The results of these two loads are discarded at once, leaving the cache as their only
    // holder.
    resources.LoadText("PreguntasData/ES/PreguntasDataCultura");
    resources.LoadPicture("sprites/Mural");
    // Three entries after four loads, because the second request for LangData was answered from
    // the cache.
    EXPECT_EQ(resources.CachedCount(), 3u);
    // Two of the three go. LangData stays because held still refers to it, and its text remains
    // readable.
    EXPECT_EQ(resources.ReleaseUnused(), 2u);
    EXPECT_EQ(resources.CachedCount(), 1u);
    EXPECT_EQ(*held, "Key\tES\tEN\nHola\tHola\tHello\n");
    held.reset();
    EXPECT_EQ(resources.ReleaseUnused(), 1u);
    EXPECT_EQ(resources.CachedCount(), 0u);
}

TEST_F(FolderResourcesTest, TheVariableChoosesTheFolder) {
    Environment env;
    env.Set(FolderResources::kRootVariable, folder.Path().string());
    std::string error;
    EXPECT_EQ(FolderResources::FindRoot(env, &error), folder.Path());
    EXPECT_TRUE(error.empty());
    env.Set(FolderResources::kRootVariable, (folder / "nope").string());
    // A folder that does not exist is not accepted as root. What is returned instead depends on
    // the machine, so only the difference and the error text are checked.
    EXPECT_NE(FolderResources::FindRoot(env, &error), folder / "nope");
    EXPECT_NE(error.find("nope"), std::string::npos);
}

}  // namespace
}  // namespace veredicto
