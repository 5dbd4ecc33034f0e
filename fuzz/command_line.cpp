// The program's options: the input is the argument list, one argument per NUL-separated piece.
// Every list either reads, and then every value lies in its range, or fails with a one-line message
// that names the option it is about (or, for a word that is no option, that word).
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "app/CommandLine.h"

namespace {

bool IsOption(const std::string& a) {
    static const char* const kOptions[] = {"--headless", "--debug", "--help", "-h", "--version", "--script", "--scene",
                                           "--prefs", "--resources", "--lang", "--seed", "--fps", "--ar-init-error",
                                           "--size", "--camera", "--camera-fov", "--camera-calibration",
                                           "--board-size"};
    for (const char* o : kOptions)
        if (a == o) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text = fuzz::Text(data, size);
    std::vector<std::string> args;
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find('\0', start);
        if (end == std::string_view::npos) end = text.size();
        args.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    if (size == 0) args.clear();

    auto r = app::ParseCommandLine(args);
    if (r.ok()) {
        const app::Options& o = r.value();
        fuzz::Check(o.fps >= 1 && o.fps <= 1000, "the frame rate lies in its range");
        fuzz::Check(o.width >= 320 && o.width <= 8192 && o.height >= 200 && o.height <= 8192, "the size lies in its range");
        fuzz::Check(!o.headless || o.script || o.help || o.version, "a headless run has a script");
        for (const std::string& a : args) fuzz::Check(!a.empty(), "an empty argument is refused");
        return 0;
    }
    const std::string& why = r.error();
    fuzz::Check(!why.empty(), "a wrong option says why");
    bool named = false;
    for (const std::string& a : args)
        if ((IsOption(a) && why.rfind(a, 0) == 0) || why.find("\"" + a + "\"") != std::string::npos) named = true;
    fuzz::Check(named, "the message names the option, or quotes the word that is none");
    return 0;
}
