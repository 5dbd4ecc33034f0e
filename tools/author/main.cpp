// nyxor-author: the authoring commands of the board (and later the localisation), run on the
// resource folder. Start-up (options), the subcommand, shut-down.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "AuthorCommands.h"
#include "LokaCommands.h"
#include "platform/engine/FrameLoop.h"

namespace {

// One row of the command table, used both for the help text and for the dispatch. `run` gets the
// words after the command's name and returns the exit code of the program.
struct Subcommand {
    const char* name;
    const char* arguments;
    const char* summary;
    int (*run)(const AuthorCommands::Args&);
};

// Every subcommand, in the order --help lists them. New authoring commands add a row here.
const Subcommand kSubcommands[] = {
    {"import", "", "check the board files (every format error with file, line and cell) and the board's rules",
     &AuthorCommands::Import},
    {"save-csv", "[OUT]", "write the board file (to standard output without OUT)", &AuthorCommands::SaveCsv},
    {"save-landmark-csv", "[OUT]", "write the landmark file (to standard output without OUT)",
     &AuthorCommands::SaveLandmarkCsv},
    {"create-xml", "OUT", "write the tracking configuration of the board's markers", &AuthorCommands::CreateXml},
    {"read-positions-from-scene", "[OUT]",
     "read the positions of the board's scene objects back and write the board file", &AuthorCommands::ReadPositionsFromScene},
    {"print-board", "OUT.png|OUT.pdf [--paper A2|A3|A4] [--texture [--width PX] [--mips]]",
     "draw the board: a poster (A2, or the same board scaled to A3 or A4), or with --texture the 3D board's "
     "texture (PNG, PX wide, 2048 unless told; --mips writes its mip levels to OUT.mips.png)",
     &AuthorCommands::PrintBoard},
    {"calibrate-camera", "SOURCE OUT.json [--chessboard COLSxROWS] [--square MM]",
     "measure a camera's lens from pictures of a printed chessboard (a folder of pictures, a video, or a camera "
     "such as /dev/video0 while you move the chessboard; 9x6 inner corners of 25 mm by default) and write the "
     "file that nyxor --camera-calibration reads",
     &AuthorCommands::CalibrateCamera},
    {"import-loka", "[FILE]", "check the localisation table (every short row and empty key with file, line and cell)",
     &LokaCommands::ImportLoka},
    {"lokalize", "LANGUAGE [TEXT...]", "show texts as the labels show them in LANGUAGE (without TEXT: every key)",
     &LokaCommands::Lokalize},
};

// The caller chooses the stream: help that was asked for goes to standard output with code 0, help
// for a missing command to standard error with code 2.
void PrintHelp(std::ostream& out) {
    out << "usage: nyxor-author [--resources DIR] COMMAND [ARGUMENTS]\n\n"
           "The authoring commands of the board. They read the resource folder (DIR, else $NYXOR_RESOURCES,\n"
           "else the project's resources) and never write into it unless you name a file there as OUT.\n\n"
           "options:\n"
           "  --resources DIR   the folder of data/, scenes/ and fonts/\n"
           "  --help            this text\n\n"
           "commands:\n";
    for (const Subcommand& s : kSubcommands) {
        // The space is added only when the command has arguments, so that "import" gets no
        // trailing blank.
        std::string head = std::string(s.name) + (*s.arguments ? " " : "") + s.arguments;
        out << "  " << head << "\n      " << s.summary << "\n";
    }
    out << "\nexit codes: 0 done, 1 the board or a file has a problem, 2 the command line is wrong.\n";
}

// The name must match exactly, and nullptr means that there is no such command. The pointer leads
// into the constant table, so it stays valid for the whole run.
const Subcommand* Find(const std::string& name) {
    for (const Subcommand& s : kSubcommands)
        if (name == s.name) return &s;
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    // The folder is settled from the weakest source to the strongest: the built-in default, then a
    // non-empty NYXOR_RESOURCES, then --resources, the last one given winning.
    std::filesystem::path resources = NYXOR_DEFAULT_RESOURCES;
    if (const char* env = std::getenv("NYXOR_RESOURCES"); env && *env) resources = env;
    int i = 1;
    // Options of the program stand before the command, and the loop ends at the first word without
    // a dash. In "--resources DIR import" the inner ++i skips DIR, and i stops at 3, on "import".
    // Words with a dash after the command belong to the command.
    for (; i < argc && argv[i][0] == '-'; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            PrintHelp(std::cout);
            return 0;
        }
        if (a == "--resources" && i + 1 < argc) {
            resources = argv[++i];
            continue;
        }
        // "--resources" comes here only as the last word, with no folder behind it.
        std::cerr << "nyxor-author: " << (a == "--resources" ? "--resources needs a folder" : "unknown option " + a)
                  << "; see nyxor-author --help\n";
        return 2;
    }
    if (i >= argc) {
        PrintHelp(std::cerr);
        return 2;
    }
    const Subcommand* command = Find(argv[i]);
    if (!command) {
        std::cerr << "nyxor-author: there is no command named " << argv[i] << "; see nyxor-author --help\n";
        return 2;
    }
    // With an error code, is_directory returns false for a path that cannot be examined instead of
    // throwing, so that case gets the same message.
    std::error_code ec;
    if (!std::filesystem::is_directory(resources, ec)) {
        std::cerr << "nyxor-author: " << resources.string() << " is not a folder; name the resources with --resources.\n";
        return 2;
    }
    // This must come before the command runs, as the command looks up its files in this folder.
    AuthorCommands::SetResources(resources);

    // The range starts behind the command's name and is empty when nothing follows it.
    int code = command->run(AuthorCommands::Args(argv + i + 1, argv + argc));

    // The engine is reset after failed commands too, so the code is kept until then.
    engine::FrameLoop::Reset();
    return code;
}
