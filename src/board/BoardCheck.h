// The one check of the three board files (data/SpielPlanHM, data/Landmarks, data/MapScales), for
// `nyxor-author import` and for the program when it imports the board at start: every format
// error with file, line and cell, what the import would skip (and an export would then drop), and
// the board's invariants that the rules rely on. The tool lists the problems and exits 1; the
// program logs the same lines and goes on with what it could read (Map::ImportChecked).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "board/Map.h"

class BoardCheck {
public:
    // The authoring tool: imports the three files into `map` (its m_LoadFiles set to those that
    // exist) and checks them, reporting a file that cannot be read too.
    void Run(Map& map);
    // The program: checks the board files among `map.m_LoadFiles`, which LoadPrefs has just
    // imported into `map`. A file that cannot be read is left to LoadPrefs's own message.
    void CheckImported(const Map& map);

    // One line per problem that makes the board unusable or loses data, in file order.
    const std::vector<std::string>& errors() const { return errors_; }
    // One line per oddity that the import accepts but that is likely a mistake.
    const std::vector<std::string>& warnings() const { return warnings_; }

    // The most helicopter reach walks (steps over links) the check takes on; a larger board is
    // checked for everything else and said to be too large for that rule.
    static constexpr size_t kMostReachSteps = 20'000'000;

private:
    struct Rows {
        std::filesystem::path file;
        TextRows rows;
    };
    enum class Missing { Report, LeaveToImport };

    bool Read(const std::string& name, Rows& out, Missing missing);
    void CheckFiles(const Map& map, bool haveBoard, bool haveLandmarks, bool haveScales, const Rows& board,
                    const Rows& landmarks, const Rows& scales);
    // False when a row has a format error, at which the import stops.
    bool CheckBoardRows(const Rows& board);
    void CheckLandmarkRows(const Rows& landmarks);
    void CheckScaleRows(const Rows& scales);
    void CheckInvariants(const Map& map, const Rows& board);
    std::string At(const Rows& f, size_t rowIndex) const;

    std::vector<std::string> errors_;
    std::vector<std::string> warnings_;
};
