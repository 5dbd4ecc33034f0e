/*
 * Turns the words of a command line into work on the board and an exit code. A command checks its
 * words first, so a wrong command line ends with 2 before a board is loaded. The exporting and
 * printing commands then take the scene's Map from LoadBoard, which prints why it failed and
 * returns null. File writes go through Report, which turns a failure into a line on standard error
 * and a 1. Import works on a Map of its own, because LoadBoard refuses the faulty boards it has to
 * describe. Camera calibration needs no board.
 */
#include "AuthorCommands.h"

#include <cmath>
#include <cstdio>

#include "platform/tracking/PrintedSize.h"
#ifdef NYXOR_HAS_CAMERA
#include "platform/tracking/camera/CameraCalibration.h"
#endif

#include <iostream>

#include "board/BoardCheck.h"
#include "BoardPicture.h"
#include "board/Map.h"
#include "board/Waypont_Mono.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

namespace {

// The scene file that holds the board object, its templates and its scene data.
constexpr const char* kBoardScene = "main_board";

// Returns the code as well as printing, so that a caller can complain and leave in one statement.
int Usage(const char* command, const std::string& what) {
    std::cerr << "nyxor-author " << command << ": " << what << " (see nyxor-author --help)\n";
    return 2;
}

// A success prints nothing; a failure prints its own text after the command's name. A command can
// therefore return a write's outcome directly.
int Report(const engine::Result<>& r, const char* command) {
    if (r) return 0;
    std::cerr << "nyxor-author " << command << ": " << r.error() << "\n";
    return 1;
}

}  // namespace

// The root is shared by the whole process, and PrintBoard reads it for the font folder while it
// runs, so set it before calling a command.
void AuthorCommands::SetResources(std::filesystem::path folder) { engine::Resources::SetRoot(std::move(folder)); }

// Each null return has already printed its reason, so callers just return 1 without a message. The
// Map is the shared instance; callers do not delete it.
Map* AuthorCommands::LoadBoard() {
    // The board as the app builds it: the scene's Map, which imports the board files as it wakes.
    engine::LogCapture problems;
    // The capture above has to exist before this call, since the count below is about errors
    // logged during the load.
    if (auto r = engine::SceneManager::LoadSceneNow(kBoardScene); !r) {
        std::cerr << "nyxor-author: " << r.error() << "\n";
        return nullptr;
    }
    // A scene field or a board file that did not read leaves the board incomplete; exporting it
    // could write a shortened board over the author's file.
    if (int n = problems.Count(engine::LogLevel::Error); n > 0) {
        std::cerr << "nyxor-author: " << n << " error(s) while loading the scene " << kBoardScene
                  << " (listed above); fix them first.\n";
        return nullptr;
    }
    Map* map = Map::instance();
    if (!map) std::cerr << "nyxor-author: the scene " << kBoardScene << " holds no Map object.\n";
    return map;
}

int AuthorCommands::Import(const Args& args) {
    if (!args.empty()) return Usage("import", "takes no arguments");
    engine::Log::SetEcho(false);  // the check lists every problem itself
    engine::SceneObject* holder = engine::SceneObject::Create("Board");
    // Deactivated before the Map is added; the check fills this map itself by calling its
    // LoadPrefs.
    holder->SetActive(false);
    Map& map = *holder->AddComponent<Map>();
    BoardCheck check;
    check.Run(map);
    for (auto& w : check.warnings()) std::cerr << "warning: " << w << "\n";
    for (auto& e : check.errors()) std::cerr << "error: " << e << "\n";
    if (!check.errors().empty()) {
        std::cerr << "nyxor-author import: " << check.errors().size() << " error(s); the board is not usable.\n";
        return 1;
    }
    std::cout << "The board is sound: " << map.m_Waypoints.size() << " locations, " << map.m_Connections.size()
              << " connections, " << map.m_Landmarks.size() << " landmarks, map " << map.m_v2MeasureMapSize.x << " x "
              << map.m_v2MeasureMapSize.y << " units, " << check.warnings().size() << " warning(s).\n";
    return 0;
}

// Prints the export on standard output, or writes it to the file named in `args`.
static int ExportText(const AuthorCommands::Args& args, const char* command, Map* map,
                      std::string (Map::*text)() const, engine::Result<> (Map::*write)(const std::filesystem::path&) const) {
    // No message here: LoadBoard has already said why there is no map.
    if (!map) return 1;
    if (args.empty()) {
        // Standard output carries the export alone, while messages go to standard error, so the
        // text can be piped into a file.
        std::cout << (map->*text)();
        return 0;
    }
    return Report((map->*write)(args[0]), command);
}

int AuthorCommands::SaveCsv(const Args& args) {
    if (args.size() > 1) return Usage("save-csv", "takes at most one file name");
    // The member pointers pick the export: one makes the text, the other writes the same kind of
    // export to a path. LoadBoard runs after the argument check above, so a wrong command line
    // loads nothing.
    return ExportText(args, "save-csv", LoadBoard(), &Map::SpielplanText, &Map::CreateSpielplanSv);
}

int AuthorCommands::SaveLandmarkCsv(const Args& args) {
    if (args.size() > 1) return Usage("save-landmark-csv", "takes at most one file name");
    return ExportText(args, "save-landmark-csv", LoadBoard(), &Map::LandmarkCsvText, &Map::CreateLandmarkCsv);
}

int AuthorCommands::CreateXml(const Args& args) {
    if (args.size() != 1) return Usage("create-xml", "needs the file to write, such as trackgen.xml.bytes");
    Map* map = LoadBoard();
    if (!map) return 1;
    return Report(map->CreateXML(args[0]), "create-xml");
}

int AuthorCommands::ReadPositionsFromScene(const Args& args) {
    if (args.size() > 1) return Usage("read-positions-from-scene", "takes at most one file name");
    Map* map = LoadBoard();
    if (!map) return 1;
    // Copies of the positions, taken before the read-back overwrites them. They are compared by
    // index below, which relies on the waypoints keeping their order and number.
    std::vector<engine::Vector2> before;
    for (auto& w : map->m_Waypoints) before.push_back(w->m_v2Pos);
    // The app hides its location points as it wakes; reading back sees only active objects.
    for (auto& w : map->m_Waypoints)
        if (w->m_Instance) w->m_Instance->SetActive(true);
    map->ReadPositionFromScene();
    size_t moved = 0;
    // Differences up to 0.01 units count as rounding: 100 to 100.005 is no move. The count is for
    // the message; the export holds whatever was read back.
    for (size_t i = 0; i < before.size(); ++i)
        if (engine::Vector2::Distance(before[i], map->m_Waypoints[i]->m_v2Pos) > 0.01f) ++moved;
    std::cerr << "nyxor-author read-positions-from-scene: " << moved << " of " << before.size()
              << " locations moved in the scene.\n";
    return ExportText(args, "read-positions-from-scene", map, &Map::SpielplanText, &Map::CreateSpielplanSv);
}

// Options and the file name may come in any order, so rules that involve two of them are tested
// after the loop.
int AuthorCommands::PrintBoard(const Args& args) {
    std::string out;
    bool texture = false, mips = false;
    int width = 2048;
    tracking::PrintedSize paper;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--texture") texture = true;
        else if (args[i] == "--mips") mips = true;
        else if (args[i] == "--paper" && i + 1 < args.size()) {
            // The increment also consumes the option's value. An option that ends the command line
            // has no value, fails the test above and is reported as unknown.
            auto p = tracking::PrintedSize::Parse(args[++i]);
            if (!p || p->paper == tracking::PrintedSize::Paper::Millimetres)
                return Usage("print-board", "--paper needs A2, A3 or A4");
            paper = *p;
        }
        else if (args[i] == "--width" && i + 1 < args.size()) {
            try {
                // std::stoi throws both for text without a leading number and for one too large
                // for int; either ends in the same usage message.
                width = std::stoi(args[++i]);
            } catch (...) {
                return Usage("print-board", "--width needs a number of pixels");
            }
            if (width < 256 || width > 16384) return Usage("print-board", "--width must lie between 256 and 16384");
        } else if (!args[i].empty() && args[i][0] == '-') {
            return Usage("print-board", "unknown option " + args[i]);
        } else if (out.empty()) {
            out = args[i];
        } else {
            return Usage("print-board", "takes one file name");
        }
    }
    if (out.empty()) return Usage("print-board", "needs the file to write, OUT.png or OUT.pdf");
    if (mips && !texture) return Usage("print-board", "--mips goes with --texture");
    Map* map = LoadBoard();
    if (!map) return 1;
    BoardPicture picture(*map, engine::Resources::Root() / "fonts");
    // Has to come before Write, which sizes the page by this scale. A texture does not use it.
    picture.SetPaperScale(paper.PaperScale());
    // The width matters to the texture alone and the 150 dots per inch to a PNG poster alone.
    int code = Report(picture.Write(out, texture ? BoardPicture::Layout::Texture : BoardPicture::Layout::Poster, width, 150,
                                    mips ? BoardPicture::Mips::Beside : BoardPicture::Mips::None),
                      "print-board");
    if (code == 0 && !texture) {
        // The argument is the board's width divided by its height. Write fails on a size of 0 or
        // less, so a code of 0 means the divisor is above 0.
        auto mm = paper.BoardMm(map->m_v2MeasureMapSize.x / map->m_v2MeasureMapSize.y);
        std::cerr << "nyxor-author print-board: the poster on " << paper.Describe() << "; its board is " << std::lround(mm[0])
                  << " x " << std::lround(mm[1]) << " mm (nyxor --board-size " << paper.Describe() << ").\n";
    }
    return code;
}

int AuthorCommands::CalibrateCamera(const Args& args) {
#ifdef NYXOR_HAS_CAMERA
    std::vector<std::string> plain;
    // Used when the options are absent: 9 x 6 inner corners, squares of 25 mm.
    int columns = 9, rows = 6;
    double square = 25;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--chessboard" && i + 1 < args.size()) {
            // Both numbers must be read: "9x6" gives 2, while "9" gives 1 and is refused.
            if (std::sscanf(args[++i].c_str(), "%dx%d", &columns, &rows) != 2)
                return Usage("calibrate-camera", "--chessboard needs COLUMNSxROWS of inner corners, such as 9x6");
        } else if (args[i] == "--square" && i + 1 < args.size()) {
            try {
                square = std::stod(args[++i]);
            } catch (...) {
                return Usage("calibrate-camera", "--square needs the squares' size in millimetres");
            }
        } else if (!args[i].empty() && args[i][0] == '-' && args[i].rfind("/dev/", 0) != 0) {
            return Usage("calibrate-camera", "unknown option " + args[i]);
        } else {
            plain.push_back(args[i]);
        }
    }
    if (plain.size() != 2) return Usage("calibrate-camera", "needs the pictures (SOURCE) and the file to write (OUT.json)");
    std::string report;
    auto c = tracking::camera::CameraCalibration::FromChessboard(plain[0], columns, rows, square, &report);
    // Printed before the result is tested, so that the report also appears when the calibration
    // fails.
    std::cerr << report;
    // Wraps the error in a Failure so that Report prints it and supplies the 1.
    if (!c) return Report(engine::Failure{c.error()}, "calibrate-camera");
    if (int code = Report(c->Write(plain[1]), "calibrate-camera")) return code;
    std::cerr << "nyxor-author calibrate-camera: wrote " << plain[1] << " (" << c->intrinsics.width << " x "
              << c->intrinsics.height << ", focal length " << std::lround(c->intrinsics.fx) << " px); start nyxor with "
              << "--camera-calibration " << plain[1] << ".\n";
    return 0;
#else
    // Returns 1, not 2: the command line may be right, but this build cannot carry it out.
    std::cerr << "nyxor-author calibrate-camera: this build has no camera backend (OpenCV was not found).\n";
    return 1;
#endif
}
