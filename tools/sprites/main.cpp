// veredicto-sprites: makes every picture of the recipe file. The build runs it; by hand:
//   veredicto-sprites --recipe resources/art/sprites.recipe --out resources [--sheet FILE] [--stamp FILE]
// Each folder the recipe writes to holds only its pictures: a PNG no line names any more is removed.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "platform/services/Png.h"
#include "tools/sprites/SpritePainter.h"
#include "tools/sprites/SpriteRecipe.h"

namespace fs = std::filesystem;
using namespace veredicto;
using namespace veredicto::sprites;

namespace {

const char* kUsage =
    "usage: veredicto-sprites --recipe FILE --out DIR [--sheet FILE.png] [--stamp FILE]\n"
    "  --recipe FILE   the recipe file (one line per sprite)\n"
    "  --out DIR       the folder the recipe's folders are under (resources/)\n"
    "  --sheet FILE    also write a contact sheet of every picture\n"
    "  --stamp FILE    touch FILE when done (for the build)\n";

// Prints the message and hands back 1, so a caller can either return it at once or store it in
// status and carry on.
int Fail(const std::string& message) {
    std::fprintf(stderr, "veredicto-sprites: %s\n", message.c_str());
    return 1;
}

}  // namespace

// Runs in strict order: options, recipe, painting in memory, saving on several threads, removal of
// stale files, contact sheet, stamp. The exit code is 0 on success or --help, 2 when --recipe or
// --out is missing, and 1 for other failures.
int main(int argc, char** argv) {
    std::map<std::string, std::string> args;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        // An option given as the last argument has no value after it, so it falls through to the
        // error branch. A repeated option keeps its last value.
        if ((a == "--recipe" || a == "--out" || a == "--sheet" || a == "--stamp") && i + 1 < argc) {
            args[a] = argv[++i];
        } else {
            std::fputs(kUsage, stderr);
            return Fail("unknown or incomplete option " + a);
        }
    }
    if (!args.count("--recipe") || !args.count("--out")) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::ifstream in(args["--recipe"], std::ios::binary);
    if (!in) return Fail("cannot read " + args["--recipe"]);
    std::stringstream text;
    text << in.rdbuf();

    if (TTF_Init() != 0) return Fail(std::string("SDL_ttf: ") + TTF_GetError());
    int status = 0;
    {
        // The enclosing block ends before TTF_Quit, so the fonts and the painter are destroyed
        // while SDL_ttf is still running.
        GlyphFonts fonts{FontFiles{}};
        std::string error;
        if (!fonts.Ready(error)) return Fail(error);
        SpriteRecipe recipe;
        // Parsing finishes before any folder or picture is touched, so a bad recipe leaves the
        // output as it was.
        if (!recipe.Parse(text.str(), &fonts, error)) return Fail(args["--recipe"] + ": " + error);

        SpritePainter painter(fonts);
        const fs::path out = args["--out"];
        std::map<std::string, std::set<std::string>> made;  // folder -> file names
        std::vector<std::pair<std::string, Picture>> pictures;
        pictures.reserve(recipe.Sprites().size());
        for (const Sprite& sprite : recipe.Sprites()) {
            std::error_code ec;
            fs::create_directories(out / sprite.folder, ec);
            made[sprite.folder].insert(sprite.name + ".png");
            // Painting stays on this thread. Pictures are added in recipe order, so save can use
            // one index for both lists.
            pictures.emplace_back(sprite.name, painter.Paint(sprite));
        }
        // Encoding is most of the work: spread it over a few threads, and leave a file that
        // already holds the same picture alone.
        std::atomic<size_t> next{0};
        // Guards status while the workers run; after the joins it is read without the lock.
        std::mutex failed;
        auto save = [&] {
            // The atomic counter gives each index to one thread. With 10 pictures and 4 threads, 0
            // to 9 are shared out, then each thread draws one of 10 to 13 and stops.
            for (size_t i = next++; i < pictures.size(); i = next++) {
                const Sprite& sprite = recipe.Sprites()[i];
                const fs::path file = out / sprite.folder / (sprite.name + ".png");
                std::string why;
                auto old = Png::ReadFile(file, Png::kPackedLimits, &why);
                // An unchanged file is not rewritten and keeps its modification time.
                if (old && *old == pictures[i].second) continue;
                if (!Png::WriteFile(pictures[i].second, file, &why)) {
                    std::lock_guard lock(failed);
                    // A failed write does not stop the loop, so one run reports every picture that
                    // could not be saved.
                    status = Fail("line " + std::to_string(sprite.line) + ": " + why);
                }
            }
        };
        std::vector<std::thread> workers;
        // hardware_concurrency may return 0 when the count is unknown, hence the lower bound. This
        // thread also saves, so 8 cores give 4 threads: three workers and this one.
        const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
        for (unsigned t = 1; t < threads; ++t) workers.emplace_back(save);
        save();
        for (std::thread& w : workers) w.join();
        // Only folders that received a sprite in this run are swept, without their subfolders; a
        // folder the recipe has stopped using keeps its files.
        for (const auto& [folder, files] : made) {
            std::error_code ec;
            for (const auto& entry : fs::directory_iterator(out / folder, ec))
                if (entry.path().extension() == ".png" && !files.count(entry.path().filename().string()))
                    fs::remove(entry.path(), ec);
        }
        std::vector<std::pair<std::string, const Picture*>> sheet;
        for (const auto& [name, picture] : pictures) sheet.emplace_back(name, &picture);
        if (status == 0 && args.count("--sheet")) {
            std::error_code ec;
            fs::create_directories(fs::path(args["--sheet"]).parent_path(), ec);
            if (!Png::WriteFile(painter.ContactSheet(sheet), args["--sheet"], &error)) status = Fail(error);
        }
        if (status == 0) {
            std::printf("veredicto-sprites: %zu pictures\n", pictures.size());
            for (const Sprite& sprite : recipe.Sprites())
                if (sprite.TextOnly())
                    std::printf("  placeholder (text only): %s (line %d)\n", sprite.name.c_str(),
                                sprite.line);
        }
    }
    TTF_Quit();
    // Written only on success, even if no picture changed, so a failed run leaves the old stamp in
    // place.
    if (status == 0 && args.count("--stamp")) std::ofstream(args["--stamp"]) << "done\n";
    return status;
}
