/*
 * Turns the argument list into an Options value, or into a message about the first argument that
 * is wrong. The parser walks the list once, and an option that takes a value also consumes the
 * argument after it. Numbers are checked for form and range here, so the code that runs the game
 * can use them without testing again. Rules that span several options are tested after the walk,
 * which makes the order of options irrelevant to them.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <filesystem>
#include <limits>

#include "platform/engine/FloatText.h"

namespace app {

namespace {

// A whole number that `out` can hold, and nothing after it.
template <class Whole>
bool ToWhole(const std::string& s, Whole& out) {
    // from_chars skips no blanks and accepts no plus sign, and it reports overflow as an error. It
    // stops at the first character that does not fit, so "12x" parses as 12 with p at the "x" and
    // is refused by the end test. An empty text fails too, and so does "-1" when Whole is
    // unsigned.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

bool ToInt(const std::string& s, int& out) { return ToWhole(s, out); }

}  // namespace

std::string Usage() {
    // The defaults named in this text are typed by hand; they must be kept in step with the
    // initial values in Options and with the ranges checked below.
    return "Usage: nyxor [options]\n"
           "Without options the game opens in a window on the start-up scene.\n"
           "\n"
           "  --headless            run without a window or sound device (needs --script)\n"
           "  --script FILE|-       run a script of commands (- reads standard input)\n"
           "  --scene NAME          open this scene instead of \"Startup\"\n"
           "  --prefs PATH          the settings store file\n"
           "  --resources DIR       the folder of scenes, texts, sounds and pictures\n"
           "  --seed N              seed the random generator, for repeatable games\n"
           "  --lang NAME           act as if the device spoke this language (e.g. German)\n"
           "  --fps N               frames per second of a scripted run (default 60)\n"
           "  --size WxH            the window's size (default 1280x720)\n"
           "  --ar-init-error CODE  make the AR start fail with this code\n"
           "  --camera SOURCE       track the printed board with a camera: auto, /dev/videoN, a video\n"
           "                        file or a folder of numbered PNG/JPEG frames\n"
           "  --camera-fov DEGREES  the camera's horizontal field of view (default 60)\n"
           "  --camera-calibration FILE  the camera's lens, from nyxor-author calibrate-camera\n"
           "  --board-size SIZE     the printed board: A2 (default), A3, A4 or its width in mm\n"
           "  --debug               write debug lines to the log\n"
           "  --version             print the version\n"
           "  --help                print this text\n";
}

engine::Result<Options> ParseCommandLine(const std::vector<std::string>& args) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        // The reference stays on the option's own element, so messages still name the option after
        // value() has moved i on.
        const std::string& a = args[i];
        // Advancing i here keeps the loop from reading the value as an option. Whatever follows is
        // taken as it stands, even if it starts with dashes.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") o.headless = true;
        else if (a == "--debug") o.debug = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--version") o.version = true;
        else if (a == "--script" || a == "--scene" || a == "--prefs" || a == "--resources" || a == "--lang" ||
                 a == "--seed" || a == "--fps" || a == "--ar-init-error" || a == "--size" || a == "--camera" ||
                 a == "--camera-fov" || a == "--camera-calibration" || a == "--board-size") {
            // A missing value and an empty one, as in --lang "", get the same answer.
            if (!value(v) || v.empty()) return engine::Failure{a + " needs a value."};
            int n = 0;
            // When an option is given twice, the later value replaces the earlier one.
            if (a == "--script") o.script = v;
            else if (a == "--scene") o.scene = v;
            else if (a == "--prefs") o.prefs = v;
            else if (a == "--resources") o.resources = v;
            else if (a == "--lang") o.language = v;
            else if (a == "--camera") o.camera = v;
            else if (a == "--camera-calibration") o.cameraCalibration = v;
            else if (a == "--camera-fov") {
                double fov = 0;
                // The number must use up the whole text, so "60deg" fails. The range is written as
                // a negated "inside" test because comparisons with NaN are false: this form
                // refuses NaN, whereas fov < 10 || fov > 170 would let it through.
                if (engine::ReadFloat(v, fov) != v.size() || !(fov >= 10 && fov <= 170))
                    return engine::Failure{"--camera-fov needs the horizontal field of view in degrees, from 10 to 170, not \"" +
                                           v + "\"."};
                o.cameraFov = fov;
            } else if (a == "--board-size") {
                auto size = tracking::PrintedSize::Parse(v);
                if (!size)
                    return engine::Failure{"--board-size needs A2, A3, A4 or the printed board's width in millimetres (50 to "
                                           "5000), not \"" + v + "\"."};
                o.boardSize = *size;
            }
            else if (a == "--seed") {
                unsigned seed = 0;
                if (!ToWhole(v, seed))
                    return engine::Failure{"--seed needs a whole number from 0 to " + std::to_string(std::numeric_limits<unsigned>::max()) +
                                           ", not \"" + v + "\"."};
                o.seed = seed;
            } else if (a == "--fps") {
                // The lower bound matters beyond good sense: the frame time is worked out as 1 /
                // fps, so 0 must not get through.
                if (!ToInt(v, n) || n < 1 || n > 1000) return engine::Failure{"--fps needs a whole number from 1 to 1000, not \"" + v + "\"."};
                o.fps = n;
            } else if (a == "--ar-init-error") {
                // Any int is accepted, negative codes included.
                if (!ToInt(v, n)) return engine::Failure{"--ar-init-error needs a whole number, not \"" + v + "\"."};
                o.arInitError = n;
            } else if (a == "--size") {
                size_t x = v.find('x');
                int w = 0, h = 0;
                // For "1920x1080" x is 4, giving "1920" and "1080". The npos test has to come
                // first, as x + 1 would otherwise wrap to 0. "1920x" leaves an empty height and
                // "640x480x2" a height of "480x2"; ToInt refuses both.
                if (x == std::string::npos || !ToInt(v.substr(0, x), w) || !ToInt(v.substr(x + 1), h) || w < 320 ||
                    h < 200 || w > 8192 || h > 8192)
                    return engine::Failure{"--size needs WIDTHxHEIGHT from 320x200 to 8192x8192, such as 1920x1080, not \"" + v +
                                           "\"."};
                o.width = w;
                o.height = h;
            }
        } else {
            return engine::Failure{"Unknown option \"" + a + "\"."};
        }
    }
    // The headless run dereferences the script option without a test and relies on this check.
    // Help and version are let through because main answers them before any run starts.
    if (o.headless && !o.script && !o.help && !o.version)
        return engine::Failure{"--headless needs --script FILE (or - for standard input)."};
    return o;
}

std::string OpenScript(const std::string& path, std::ifstream& in) {
    std::error_code ec;
    // A folder opens as a stream that reads nothing, which would pass for an empty script.
    if (std::filesystem::is_directory(path, ec)) return "the script " + path + " is a folder; name a script file";
    // The stream belongs to the caller, which goes on reading from it. A path that does not exist
    // is no folder, so it arrives here and gets the message below. Callers deal with "-"
    // themselves before coming here.
    in.open(path);
    if (!in) return "cannot read the script " + path;
    return {};
}

}  // namespace app
