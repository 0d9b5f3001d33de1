/*
 * Turns the argument list into an AppOptions, or into a Help or Error outcome. Parse makes one
 * pass from left to right, storing each option as it reads it, and leaves the checks between
 * options until the whole list has been seen. Numbers and sizes go through ReadSeconds and
 * ReadSize, which write their results only on success. After Help or Error the options may be
 * partly filled; only Run means that the whole list was accepted.
 */
#include "app/AppOptions.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

namespace veredicto {

namespace {

bool ReadSeconds(const char* text, double& out) {
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    // The whole text must be consumed: "1.5" gives 1.5, while "1.5s" stops at the s and fails.
    // Empty text fails because end stays at the start, and "nan" and "inf" do parse but are turned
    // away by isfinite.
    if (end == text || *end != '\0' || !std::isfinite(value) || value < 0.0) return false;
    out = value;
    return true;
}

bool ReadSize(std::string_view text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    // strtol needs terminated text, which a view does not promise, so both halves are copied.
    // "640x480" splits into "640" and "480"; "1x2x3" splits at the first x, and its second half
    // then fails at the other one.
    const std::string w(text.substr(0, x)), h(text.substr(x + 1));
    char* end = nullptr;
    const long wv = std::strtol(w.c_str(), &end, 10);
    // An empty half would pass the *end test, because strtol leaves end on the terminator, so
    // emptiness is tested as well.
    if (w.empty() || *end != '\0') return false;
    const long hv = std::strtol(h.c_str(), &end, 10);
    if (h.empty() || *end != '\0') return false;
    // Large enough to see, small enough that a surface of it is never gigabytes.
    if (wv < 16 || hv < 16 || wv > 8192 || hv > 8192) return false;
    // A number too big for long comes back from strtol as the limit of long and fails the range
    // check above, so these casts cannot lose anything.
    width = static_cast<int>(wv);
    height = static_cast<int>(hv);
    return true;
}

}  // namespace

const char* AppOptions::Usage() {
    return "usage: veredicto [options] [LINK]\n"
           "  LINK                a challenge invitation link (veredicto://app/reta?ID) to join;\n"
           "                      handed to the game already running on the data folder, if any\n"
           "  --headless          run without a window: drawn off-screen, fixed 1/60 s step\n"
           "  --screenshot FILE   write the frame at --at seconds to FILE (PNG) and exit\n"
           "  --at SECONDS        when to take the screenshot (default 0: the first frame)\n"
           "  --seconds S         stop after S seconds, running the quit event\n"
           "  --input FILE        replay the input script FILE (wait SECONDS, tap PATH,\n"
           "                      drag PATH DX DY, swipe left|right, key back, type TEXT,\n"
           "                      screenshot FILE, until PATH SECONDS, signal NAME,\n"
           "                      await NAME SECONDS, quit; '#' comments): headless in stepped\n"
           "                      time, in a window in real time; a bad line exits 2, a line\n"
           "                      that fails when it runs exits 1\n"
           "  --sync DIR          with --input: the folder of the markers signal creates and\n"
           "                      await waits for (made when missing)\n"
           "  --data-dir DIR      the data folder (also VEREDICTO_DATA_DIR)\n"
           "  --size WxH          window or off-screen size in pixels (default 900 high)\n"
           "  --overlay           start with the F3 overlay shown\n"
           "  --debug-names       write sprite names on placeholders (F2 in the window)\n"
           "  --help              this list\n"
           "keys: mouse = touch, left/right arrows = swipe, Escape/Backspace = back,\n"
           "      F3 = frame times overlay, F2 = sprite names\n";
}

AppOptions::Outcome AppOptions::Parse(int argc, const char* const* argv, AppOptions& options,
                                      std::string& error) {
    // Moves i on to the option's value, so the loop does not read it again as an argument. The
    // next argument is taken whatever it looks like: in "--at -1" the -1 reaches ReadSeconds and
    // gets its message.
    auto value = [&](int& i, const char* name) -> const char* {
        if (i + 1 >= argc) {
            error = std::string(name) + " needs a value";
            return nullptr;
        }
        return argv[++i];
    };
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Help ends the pass at once, so later arguments go unread, but a mistake before it has
        // already returned Error.
        if (arg == "--help" || arg == "-h") return Outcome::Help;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--overlay") {
            options.overlay = true;
        } else if (arg == "--debug-names") {
            options.debugNames = true;
        } else if (arg == "--screenshot") {
            const char* v = value(i, "--screenshot");
            if (!v) return Outcome::Error;
            if (*v == '\0') {
                error = "--screenshot needs a file name";
                return Outcome::Error;
            }
            options.screenshot = v;
        } else if (arg == "--at" || arg == "--seconds") {
            // argv[i] is read before the call moves i, so the message names the option and not its
            // value. arg still views the option's own text and picks the field to set below.
            const char* v = value(i, argv[i]);
            if (!v) return Outcome::Error;
            double seconds = 0.0;
            if (!ReadSeconds(v, seconds)) {
                error = std::string(arg) + " needs a number of seconds, 0 or more: " + v;
                return Outcome::Error;
            }
            (arg == "--at" ? options.at : options.seconds) = seconds;
        } else if (arg == "--input") {
            const char* v = value(i, "--input");
            if (!v) return Outcome::Error;
            if (*v == '\0') {
                error = "--input needs a file name";
                return Outcome::Error;
            }
            options.input = v;
        } else if (arg == "--sync") {
            const char* v = value(i, "--sync");
            if (!v) return Outcome::Error;
            if (*v == '\0') {
                error = "--sync needs a folder";
                return Outcome::Error;
            }
            options.sync = v;
        } else if (arg == "--data-dir") {
            const char* v = value(i, "--data-dir");
            if (!v) return Outcome::Error;
            options.dataDir = v;
        } else if (arg.rfind("--data-dir=", 0) == 0) {
            // 11 is the length of "--data-dir=", so "--data-dir=/tmp/v" leaves "/tmp/v".
            options.dataDir = std::string(arg.substr(11));
        } else if (arg == "--size") {
            const char* v = value(i, "--size");
            if (!v) return Outcome::Error;
            if (!ReadSize(v, options.width, options.height)) {
                error = std::string("--size needs WIDTHxHEIGHT between 16 and 8192: ") + v;
                return Outcome::Error;
            }
        } else if (!arg.empty() && arg[0] != '-') {
            // The form of the link is not looked at here, only the count and the length: 2048
            // characters pass, 2049 do not. A lone "-" or an empty argument misses this branch and
            // is reported as an unknown option.
            if (options.link) {
                error = "only one link may be given";
                return Outcome::Error;
            }
            if (arg.size() > kMaxLinkLength) {
                error = "the link is longer than " + std::to_string(kMaxLinkLength) + " characters";
                return Outcome::Error;
            }
            options.link = std::string(arg);
        } else {
            error = "unknown option " + std::string(arg);
            return Outcome::Error;
        }
    }
    // Tested after the loop so that the two options may come in either order. Since at is an
    // optional, an explicit "--at 0" counts as given too.
    if (options.at && !options.screenshot) {
        error = "--at needs --screenshot";
        return Outcome::Error;
    }
    if (options.sync && !options.input) {
        error = "--sync needs --input (its markers are the script's)";
        return Outcome::Error;
    }
    return Outcome::Run;
}

}  // namespace veredicto
