// The checks of `nyxor-author import`: every format error of the three board files, with file,
// line and cell, and the board's invariants that the rules rely on.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "board/Map.h"

class BoardCheck {
public:
    // Checks data/SpielPlanHM, data/Landmarks and data/MapScales under the resource folder.
    explicit BoardCheck(std::filesystem::path resources);

    // Runs every check; the board that the files give is imported into `map` on the way.
    void Run(Map& map);

    // One line per problem that makes the board unusable, in file order.
    const std::vector<std::string>& errors() const { return errors_; }
    // One line per oddity that the import accepts but that is likely a mistake.
    const std::vector<std::string>& warnings() const { return warnings_; }

private:
    struct Rows {
        std::filesystem::path file;
        TextRows rows;
    };

    bool Read(const std::string& name, Rows& out);
    void CheckBoardRows(const Rows& board, Map& scratch);
    void CheckLandmarkRows(const Rows& landmarks, Map& scratch);
    void CheckScaleRows(const Rows& scales);
    void CheckInvariants(Map& map, const Rows& board);
    std::string At(const Rows& f, size_t rowIndex) const;
    int LineOf(const Rows& board, int32_t waypointId) const;

    std::filesystem::path resources_;
    std::vector<std::string> errors_;
    std::vector<std::string> warnings_;
};
