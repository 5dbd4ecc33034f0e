// The subcommands of nyxor-author. Each takes the words after its name and returns the exit
// code: 0 done, 1 the board or a file has a problem, 2 the command line is wrong.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

class Map;

class AuthorCommands {
public:
    using Args = std::vector<std::string>;

    // Checks the three board files and the board's invariants; lists every problem.
    static int Import(const Args& args);
    // Writes the board file to OUT, or to standard output.
    static int SaveCsv(const Args& args);
    // Writes the landmark file to OUT, or to standard output.
    static int SaveLandmarkCsv(const Args& args);
    // Writes the tracking configuration to OUT.
    static int CreateXml(const Args& args);
    // Reads the positions of the board's scene objects back and writes the board file.
    static int ReadPositionsFromScene(const Args& args);
    // Draws the board as a poster (PNG or PDF) or, with --texture, as the 3D board's texture.
    static int PrintBoard(const Args& args);
    static int CalibrateCamera(const Args& args);

    // The resource folder the commands work on.
    static void SetResources(std::filesystem::path folder);

private:
    static Map* LoadBoard();
};
