/*
 * Finds the faults of the three board files and sorts them into errors, which make the board
 * unusable, and warnings, which the import passes over. Run reads the files as rows and tries the
 * rows singly on a throwaway Map, so one bad row does not hide the next. It then imports the same
 * files into the caller's map and, if the board rows gave no error, checks rules that span rows,
 * such as destinations that must exist. The messages gather in two lists shared by the checks, so
 * their order follows the order of the calls.
 */
#include "BoardCheck.h"

#include <deque>
#include <map>
#include <set>
#include <unordered_map>

#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"

namespace {

// Runs parallel to kKinds: index k names the same kind in both, and its cell in a board row is
// row[1 + k]. Messages count cells from 1, so row[1] is "cell 2".
const char* const kKindCells[4] = {"cell 2 (Verbindungen_Taxi)", "cell 3 (Verbindungen_Bus)",
                                   "cell 4 (Verbindungen_Ubahn)", "cell 5 (Verbindungen_Schiff)"};
const Transportation kKinds[4] = {Transportation::Taxi, Transportation::Bus, Transportation::Subway,
                                  Transportation::Boat};

// Landmarks that the helicopter can reach from `start`: those of waypoints that a taxi route
// reaches, other than the start's own landmark.
std::set<int32_t> HeliLandmarks(const Map& map, const std::unordered_map<int32_t, const Waypoint*>& byId,
                                const Waypoint& start) {
    // A breadth-first search over taxi links. The start is marked as seen at once, and others as
    // they are queued, so loops in the network end and no location is queued twice.
    std::set<int32_t> seen{start.m_iWaypointID};
    std::deque<const Waypoint*> queue{&start};
    std::set<int32_t> landmarks;
    while (!queue.empty()) {
        const Waypoint* w = queue.front();
        queue.pop_front();
        // -1 means no landmark. The set keeps a landmark once, even if several reached locations
        // share it.
        if (w->m_iNearbyLandmarkID != -1 && w->m_iNearbyLandmarkID != start.m_iNearbyLandmarkID)
            landmarks.insert(w->m_iNearbyLandmarkID);
        for (const auto& c : w->m_Connections) {
            if (!c->CheckTransport(Transportation::Taxi) || seen.count(c->m_iTo)) continue;
            auto it = byId.find(c->m_iTo);
            // A destination that is not on the board is passed over here; CheckInvariants reports
            // it separately.
            if (it == byId.end()) continue;
            seen.insert(c->m_iTo);
            queue.push_back(it->second);
        }
    }
    return landmarks;
}

}  // namespace

BoardCheck::BoardCheck(std::filesystem::path resources) : resources_(std::move(resources)) {}

// On failure adds one error and leaves `out` as it was, so the caller must not use the rows after
// a false.
bool BoardCheck::Read(const std::string& name, Rows& out) {
    auto file = engine::Resources::Locate("data/" + name);
    if (!file) {
        errors_.push_back((resources_ / "data" / (name + ".txt")).string() + ": the file is missing.");
        return false;
    }
    auto text = engine::Resources::Read(*file, engine::Resources::Kind::Board);
    if (!text) {
        errors_.push_back(text.error() + ".");
        return false;
    }
    out.file = *file;
    out.rows = Map::SepearteValues(TextCells::SplitLines(*text), ',');
    return true;
}

std::string BoardCheck::At(const Rows& f, size_t rowIndex) const {
    return f.file.string() + ", line " + std::to_string(TextCells::LineOfRow(rowIndex));
}

// The order matters: single rows first, then the import into `map`, then the rules across rows,
// which read the imported map.
void BoardCheck::Run(Map& map) {
    Rows board, landmarks, scales;
    bool haveBoard = Read("SpielPlanHM", board);
    bool haveLandmarks = Read("Landmarks", landmarks);
    bool haveScales = Read("MapScales", scales);

    // Rows are tried one by one on a scratch board, so that every bad row is reported, not
    // only the first one at which the import stops.
    engine::SceneObject* holder = engine::SceneObject::Create("BoardCheck");
    holder->SetActive(false);
    Map& scratch = *holder->AddComponent<Map>();
    // Taken after the three reads, so that a missing landmark or scale file does not count as a
    // fault in the board rows.
    const size_t errorsBefore = errors_.size();
    if (haveBoard) CheckBoardRows(board, scratch);
    // A location defined twice is an error too, so it also postpones the rules across rows.
    const bool boardReadWhole = errors_.size() == errorsBefore;
    if (haveLandmarks) CheckLandmarkRows(landmarks, scratch);
    if (haveScales) CheckScaleRows(scales);
    engine::DestroyImmediate(holder);

    // Names just the files that could be read, as the missing ones already have their error.
    map.m_LoadFiles.clear();
    if (haveBoard) map.m_LoadFiles.push_back("SpielPlanHM");
    if (haveLandmarks) map.m_LoadFiles.push_back("Landmarks");
    if (haveScales) map.m_LoadFiles.push_back("MapScales");
    (void)map.LoadPrefs();  // its format errors were reported row by row above
    // The import stops at the first row it cannot read: the rules of a board read only in part
    // would report what the missing rows hold as missing.
    if (haveBoard && boardReadWhole) CheckInvariants(map, board);
    else if (haveBoard)
        warnings_.push_back(board.file.string() +
                            ": the board's rules (destinations, start and checkpoint locations, landmarks) are checked once "
                            "every row reads; they were skipped.");
}

void BoardCheck::CheckBoardRows(const Rows& board, Map& scratch) {
    std::map<int32_t, size_t> firstRow;
    for (size_t i = 0; i < board.rows.size(); ++i) {
        const TextRow& row = board.rows[i];
        // The scratch map applies the import's own row parser, so what counts as an error here is
        // what the import refuses.
        if (auto r = scratch.LoadMapLine(row); !r) {
            errors_.push_back(At(board, i) + ", " + r.error());
            continue;
        }
        int32_t id = 0;
        bool flag = false;
        if (row.empty() || !TextCells::ReadInt(row[0], id)) {
            // A blank line arrives as one empty cell and is passed over without a warning.
            bool blank = row.size() == 1 && row[0].empty();
            if (!blank) warnings_.push_back(At(board, i) + ", cell 1 (Ortspunkt): \"" + row[0] +
                                            "\" is no location number; the import skips the row.");
            continue;
        }
        if (row.size() > 6 && !TextCells::ReadFlag(row[6], flag)) {
            warnings_.push_back(At(board, i) + ", cell 7 (Kontrollpunkt): \"" + row[6] +
                                "\" is not True or False; the import skips the row.");
            continue;
        }
        for (size_t k = 0; k < 4; ++k) {
            // A cell can list several destinations. In "12,,x" the 12 is fine, the empty piece is
            // ignored and "x" gives a warning.
            for (const std::string& piece : TextCells::CutLine(row[1 + k], ',')) {
                int32_t to = 0;
                if (!piece.empty() && !TextCells::ReadInt(piece, to))
                    warnings_.push_back(At(board, i) + ", " + kKindCells[k] + ": \"" + piece +
                                        "\" is no location number; the import skips it.");
            }
        }
        // emplace leaves an existing entry alone, so a third definition is also reported against
        // the first line, not the second.
        if (auto [it, added] = firstRow.emplace(id, i); !added)
            errors_.push_back(At(board, i) + ", cell 1 (Ortspunkt): location " + std::to_string(id) +
                              " is defined again (first on line " + std::to_string(TextCells::LineOfRow(it->second)) +
                              "); lookups would only ever find the first.");
    }
}

void BoardCheck::CheckLandmarkRows(const Rows& landmarks, Map& scratch) {
    for (size_t i = 0; i < landmarks.rows.size(); ++i) {
        const TextRow& row = landmarks.rows[i];
        if (auto r = scratch.LoadLandmark(row); !r) {
            errors_.push_back(At(landmarks, i) + ", " + r.error());
            continue;
        }
        int32_t id = 0, v = 0;
        if (row.empty() || !TextCells::ReadInt(row[0], id)) continue;
        // Indexes 2 and 3 are the position, reported as cells 3 and 4. `v` just receives the
        // number; its value is not used.
        for (size_t k = 2; k < 4; ++k)
            if (!TextCells::ReadInt(row[k], v))
                warnings_.push_back(At(landmarks, i) + ", cell " + std::to_string(k + 1) + ": \"" + row[k] +
                                    "\" is not a whole number; the import keeps the landmark's old position.");
        // Rows are cut at commas, so a name such as "Mill, Old" becomes two cells and pushes the
        // position one cell on.
        if (row.size() > 4)
            warnings_.push_back(At(landmarks, i) + ": " + std::to_string(row.size()) +
                                " cells where 4 are expected; does the name hold a comma?");
    }
}

void BoardCheck::CheckScaleRows(const Rows& scales) {
    const char* names[2] = {"the measured map size", "the final map size"};
    for (size_t i = 0; i < 2; ++i) {
        // Row 0 is the measured size and row 1 the final one. A blank line counts as missing, like
        // a file that ends too early.
        if (i >= scales.rows.size() || (scales.rows[i].size() == 1 && scales.rows[i][0].empty())) {
            errors_.push_back(scales.file.string() + ", line " + std::to_string(TextCells::LineOfRow(i)) + ": " +
                              names[i] + " is missing.");
            continue;
        }
        const TextRow& row = scales.rows[i];
        // Cell 1 is not looked at; width and height are cells 2 and 3, and 0 is refused as well as
        // negative numbers.
        for (size_t k = 1; k < 3; ++k) {
            int32_t v = 0;
            if (k >= row.size())
                errors_.push_back(At(scales, i) + ", cell " + std::to_string(k + 1) + ": missing; " + names[i] +
                                  " needs a width and a height.");
            else if (!TextCells::ReadInt(row[k], v) || v <= 0)
                errors_.push_back(At(scales, i) + ", cell " + std::to_string(k + 1) + ": \"" + row[k] +
                                  "\" is not a whole number above 0 (" + names[i] + ").");
        }
    }
}

// Gives the line of the first row with this number, or 0 if no row has it.
int BoardCheck::LineOf(const Rows& board, int32_t waypointId) const {
    for (size_t i = 0; i < board.rows.size(); ++i) {
        int32_t id = 0;
        if (!board.rows[i].empty() && TextCells::ReadInt(board.rows[i][0], id) && id == waypointId)
            return TextCells::LineOfRow(i);
    }
    return 0;
}

void BoardCheck::CheckInvariants(Map& map, const Rows& board) {
    const std::string file = board.file.string();
    std::unordered_map<int32_t, const Waypoint*> byId;
    // The pointers belong to the map's waypoints, so that list must not change while this lookup
    // is in use.
    for (const auto& w : map.m_Waypoints) byId.emplace(w->m_iWaypointID, w.get());

    for (const auto& c : map.m_Connections) {
        if (byId.count(c->m_iTo)) continue;
        // Gives one message per kind of transport: a taxi and bus connection to an unknown 250 is
        // reported for cell 2 and for cell 3.
        for (size_t k = 0; k < 4; ++k)
            if (c->CheckTransport(kKinds[k]))
                errors_.push_back(file + ", line " + std::to_string(LineOf(board, c->m_iFrom)) + ", " + kKindCells[k] +
                                  ": the destination " + std::to_string(c->m_iTo) + " is no location of the board.");
    }

    bool anyStart = false, anyDetective = false;
    for (const auto& w : map.m_Waypoints) {
        anyStart = anyStart || w->m_bStartPoint;
        anyDetective = anyDetective || w->m_bDetectiveStart;
    }
    if (map.m_Waypoints.empty())
        errors_.push_back(file + ": the board file holds no location; every row after the header line is skipped or there is none.");
    // An empty board has its own error above; without the emptiness test it would also be blamed
    // for lacking start locations.
    if (!map.m_Waypoints.empty() && !anyStart)
        errors_.push_back(file + ", cell 10 (Startpunkt): no location is a start location of the fugitive.");
    if (!map.m_Waypoints.empty() && !anyDetective)
        errors_.push_back(file + ", cell 12 (Detektivstart): no location is a detective start location.");

    for (const auto& w : map.m_Waypoints) {
        // Searches afresh from each location, since a one-way taxi link can make the result differ
        // between neighbours.
        std::set<int32_t> reachable = HeliLandmarks(map, byId, *w);
        if (reachable.size() >= 2) continue;
        errors_.push_back(file + ", line " + std::to_string(LineOf(board, w->m_iWaypointID)) + ": from location " +
                          std::to_string(w->m_iWaypointID) + " the helicopter reaches " +
                          std::to_string(reachable.size()) +
                          " landmark(s) by taxi, not counting its own; it needs two.");
    }
}
