/*
 * Turns the faults of the board's text tables into messages, in two passes. The first goes over
 * the raw rows, feeding board and landmark rows to a throwaway Map so that one bad row does not
 * hide the next. The second looks at the map that LoadPrefs filled, joining its waypoints and
 * links back to line numbers. Run and CheckImported both end in CheckFiles, which needs that
 * import to be done already. Messages pile up in errors_ and warnings_, and nothing here clears
 * them between calls.
 */
#include "board/BoardCheck.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "platform/engine/Resources.h"

namespace {

const char* const kKindCells[4] = {"cell 2 (Verbindungen_Taxi)", "cell 3 (Verbindungen_Bus)",
                                   "cell 4 (Verbindungen_Ubahn)", "cell 5 (Verbindungen_Schiff)"};
// Runs parallel to kKindCells: index k stands for the same transport in both, so the two must keep
// one order.
const Transportation kKinds[4] = {Transportation::Taxi, Transportation::Bus, Transportation::Subway,
                                  Transportation::Boat};
// CheckFiles takes its arguments in this order, so index 0 must stay the board, 1 the landmarks
// and 2 the scales.
constexpr const char* kBoardFiles[3] = {"SpielPlanHM", "Landmarks", "MapScales"};

// Landmarks that the helicopter can reach from `start`: those of waypoints that a taxi route
// reaches, other than the start's own landmark. The walk stops at `enough` of them; `steps`
// counts the links it followed.
std::set<int32_t> HeliLandmarks(const std::unordered_map<int32_t, const Waypoint*>& byId, const Waypoint& start,
                                size_t enough, size_t& steps) {
    // Waypoints are marked when queued, not when visited, so one that several links lead to is
    // queued once and cycles end.
    std::unordered_set<int32_t> seen{start.m_iWaypointID};
    std::deque<const Waypoint*> queue{&start};
    std::set<int32_t> landmarks;
    while (!queue.empty() && landmarks.size() < enough) {
        const Waypoint* w = queue.front();
        queue.pop_front();
        // -1 stands for no landmark. With a start at landmark 5 and taxi neighbours at 5, 7, -1
        // and 9, the set becomes {7, 9}, and an `enough` of 2 ends the walk there.
        if (w->m_iNearbyLandmarkID != -1 && w->m_iNearbyLandmarkID != start.m_iNearbyLandmarkID)
            landmarks.insert(w->m_iNearbyLandmarkID);
        for (const auto& c : w->m_Connections) {
            // Counted before the filter, so that links of other transports and links already
            // followed use up the caller's budget too.
            ++steps;
            if (!c->CheckTransport(Transportation::Taxi) || seen.count(c->m_iTo)) continue;
            auto it = byId.find(c->m_iTo);
            // A link to an unknown location is passed over quietly here; CheckInvariants reports
            // it from the connection list.
            if (it == byId.end()) continue;
            seen.insert(c->m_iTo);
            queue.push_back(it->second);
        }
    }
    return landmarks;
}

}  // namespace

// Fills `out` only on success; after a false result its rows are still empty. `missing` decides
// whether a failure to find or to read the file leaves a message.
bool BoardCheck::Read(const std::string& name, Rows& out, Missing missing) {
    auto file = engine::Resources::Locate("data/" + name);
    if (!file) {
        if (missing == Missing::Report)
            errors_.push_back((engine::Resources::Root() / "data" / (name + ".txt")).string() + ": the file is missing.");
        return false;
    }
    auto text = engine::Resources::Read(*file, engine::Resources::Kind::Board);
    if (!text) {
        if (missing == Missing::Report) errors_.push_back(text.error() + ".");
        return false;
    }
    out.file = *file;
    out.rows = Map::SepearteValues(TextCells::SplitLines(*text), ',');
    return true;
}

std::string BoardCheck::At(const Rows& f, size_t rowIndex) const {
    return f.file.string() + ", line " + std::to_string(TextCells::LineOfRow(rowIndex));
}

void BoardCheck::Run(Map& map) {
    Rows files[3];
    bool have[3];
    for (int i = 0; i < 3; ++i) have[i] = Read(kBoardFiles[i], files[i], Missing::Report);
    // The list is rebuilt from the files that were just read, so that LoadPrefs is not sent after
    // one already reported.
    map.m_LoadFiles.clear();
    for (int i = 0; i < 3; ++i)
        if (have[i]) map.m_LoadFiles.push_back(kBoardFiles[i]);
    (void)map.LoadPrefs();  // its messages are the check's own, made below row by row
    // Has to follow LoadPrefs, since the invariants are checked on the imported waypoints and
    // connections, not on the rows.
    CheckFiles(map, have[0], have[1], have[2], files[0], files[1], files[2]);
}

void BoardCheck::CheckImported(const Map& map) {
    Rows files[3];
    // The loop sets only the entries of listed files, so the others depend on starting as false.
    bool have[3] = {false, false, false};
    for (int i = 0; i < 3; ++i)
        if (std::find(map.m_LoadFiles.begin(), map.m_LoadFiles.end(), kBoardFiles[i]) != map.m_LoadFiles.end())
            have[i] = Read(kBoardFiles[i], files[i], Missing::LeaveToImport);
    CheckFiles(map, have[0], have[1], have[2], files[0], files[1], files[2]);
}

void BoardCheck::CheckFiles(const Map& map, bool haveBoard, bool haveLandmarks, bool haveScales, const Rows& board,
                            const Rows& landmarks, const Rows& scales) {
    // Rows are tried one by one, so that every bad row is reported, not only the first one at
    // which the import stops.
    const bool boardReadWhole = haveBoard && CheckBoardRows(board);
    if (haveLandmarks) CheckLandmarkRows(landmarks);
    if (haveScales) CheckScaleRows(scales);
    // The import stops at the first row it cannot read: the rules of a board read only in part
    // would report what the missing rows hold as missing.
    if (haveBoard && boardReadWhole) CheckInvariants(map, board);
    else if (haveBoard)
        warnings_.push_back(board.file.string() +
                            ": the board's rules (destinations, start and checkpoint locations, landmarks) are checked once "
                            "every row reads; they were skipped.");
}

bool BoardCheck::CheckBoardRows(const Rows& board) {
    // Rows are loaded into a separate map, so that trying them leaves the imported one as it is.
    auto scratch = std::make_unique<Map>();
    // Turns false only when LoadMapLine refuses a row. Rows and links that the import merely skips
    // are errors too, but they do not stop it, so the invariants can still be checked.
    bool readWhole = true;
    std::unordered_map<int32_t, size_t> firstRow;
    for (size_t i = 0; i < board.rows.size(); ++i) {
        const TextRow& row = board.rows[i];
        if (auto r = scratch->LoadMapLine(row); !r) {
            errors_.push_back(At(board, i) + ", " + r.error());
            readWhole = false;
            continue;
        }
        int32_t id = 0;
        bool flag = false;
        // What the import skips, an export would drop: a row or a link that does not read is an
        // error, so that the author sees it before an export writes the board without it.
        if (row.empty() || !TextCells::ReadInt(row[0], id)) {
            bool blank = row.size() == 1 && row[0].empty();
            if (!blank)
                errors_.push_back(At(board, i) + ", cell 1 (Ortspunkt): \"" + row[0] +
                                  "\" is no location number; the import skips the row.");
            continue;
        }
        // A row of six cells or fewer has no seventh to test, and its absence gives no message
        // here.
        if (row.size() > 6 && !TextCells::ReadFlag(row[6], flag)) {
            errors_.push_back(At(board, i) + ", cell 7 (Kontrollpunkt): \"" + row[6] +
                              "\" is not True or False; the import skips the row.");
            continue;
        }
        // Indexes count from 0 and messages from 1: k = 0 reads row[1], which kKindCells names
        // cell 2. An empty piece is no error.
        for (size_t k = 0; k < 4; ++k) {
            for (const std::string& piece : TextCells::CutLine(row[1 + k], ',')) {
                int32_t to = 0;
                if (!piece.empty() && !TextCells::ReadInt(piece, to))
                    errors_.push_back(At(board, i) + ", " + kKindCells[k] + ": \"" + piece +
                                      "\" is no location number; the import skips it.");
            }
        }
        // emplace keeps the first entry, so if rows 3, 9 and 14 share a number, the messages for 9
        // and 14 both point to row 3.
        if (auto [it, added] = firstRow.emplace(id, i); !added)
            errors_.push_back(At(board, i) + ", cell 1 (Ortspunkt): location " + std::to_string(id) +
                              " is defined again (first on line " + std::to_string(TextCells::LineOfRow(it->second)) +
                              "); lookups would only ever find the first.");
    }
    return readWhole;
}

void BoardCheck::CheckLandmarkRows(const Rows& landmarks) {
    auto scratch = std::make_unique<Map>();
    for (size_t i = 0; i < landmarks.rows.size(); ++i) {
        const TextRow& row = landmarks.rows[i];
        if (auto r = scratch->LoadLandmark(row); !r) {
            errors_.push_back(At(landmarks, i) + ", " + r.error());
            continue;
        }
        int32_t id = 0, v = 0;
        // A row without a readable number gets no message and none of the checks below.
        if (row.empty() || !TextCells::ReadInt(row[0], id)) continue;
        if (row[1].empty()) errors_.push_back(At(landmarks, i) + ", cell 2 (Name): landmark " + std::to_string(id) + " has no name.");
        for (size_t k = 2; k < 4; ++k)
            if (!TextCells::ReadInt(row[k], v))
                warnings_.push_back(At(landmarks, i) + ", cell " + std::to_string(k + 1) + ": \"" + row[k] +
                                    "\" is not a whole number; the import keeps the landmark's old position.");
        // A row such as 7,Hafen,Nord,120,340 has five cells: the name was split, and "Nord" in
        // cell 3 has already drawn the position warning above.
        if (row.size() > 4)
            warnings_.push_back(At(landmarks, i) + ": " + std::to_string(row.size()) +
                                " cells where 4 are expected; does the name hold a comma?");
    }
}

void BoardCheck::CheckScaleRows(const Rows& scales) {
    const char* names[2] = {"the measured map size", "the final map size"};
    // The casts drop any fraction, which affects only the text of the messages.
    auto size = [](engine::Vector2 v) {
        return std::to_string(static_cast<int>(v.x)) + " x " + std::to_string(static_cast<int>(v.y));
    };
    const std::string kDefaults[2] = {size(Map::kDefaultMeasureMapSize), size(Map::kDefaultFinalMapSize)};
    // Only the first two rows count, the measured size and then the final one; later rows are not
    // looked at.
    for (size_t i = 0; i < 2; ++i) {
        if (i >= scales.rows.size() || (scales.rows[i].size() == 1 && scales.rows[i][0].empty())) {
            errors_.push_back(scales.file.string() + ", line " + std::to_string(TextCells::LineOfRow(i)) + ": " +
                              names[i] + " is missing; the board keeps the size it had, or " + kDefaults[i] + ".");
            continue;
        }
        const TextRow& row = scales.rows[i];
        // Cell 1 is not checked. Width and height in cells 2 and 3 are tested separately, so a row
        // with both wrong gives two errors; 0 and negative numbers are refused as well.
        for (size_t k = 1; k < 3; ++k) {
            int32_t v = 0;
            if (k >= row.size())
                errors_.push_back(At(scales, i) + ", cell " + std::to_string(k + 1) + ": missing; " + names[i] +
                                  " needs a width and a height; the board keeps the size it had, or " + kDefaults[i] + ".");
            else if (!TextCells::ReadInt(row[k], v) || v <= 0)
                errors_.push_back(At(scales, i) + ", cell " + std::to_string(k + 1) + ": \"" + row[k] +
                                  "\" is not a whole number above 0 (" + names[i] + "); the board keeps the size it had, or " +
                                  kDefaults[i] + ".");
        }
    }
}

void BoardCheck::CheckInvariants(const Map& map, const Rows& board) {
    const std::string file = board.file.string();
    std::unordered_map<int32_t, const Waypoint*> byId;
    // The pointers are borrowed from the map, which must outlive this table. For a repeated number
    // the first waypoint wins, as the first row does in lineOf, so both describe the same
    // location.
    for (const auto& w : map.m_Waypoints) byId.emplace(w->m_iWaypointID, w.get());
    std::unordered_map<int32_t, int> lineOf;
    for (size_t i = 0; i < board.rows.size(); ++i) {
        int32_t id = 0;
        if (!board.rows[i].empty() && TextCells::ReadInt(board.rows[i][0], id))
            lineOf.emplace(id, TextCells::LineOfRow(i));
    }
    auto line = [&](int32_t id) {
        auto it = lineOf.find(id);
        return std::to_string(it == lineOf.end() ? 0 : it->second);
    };

    for (const auto& c : map.m_Connections) {
        if (byId.count(c->m_iTo)) continue;
        // A link open to several transports gives one error for each, because its destination
        // stands in a separate cell for each of them.
        for (size_t k = 0; k < 4; ++k)
            if (c->CheckTransport(kKinds[k]))
                errors_.push_back(file + ", line " + line(c->m_iFrom) + ", " + kKindCells[k] + ": the destination " +
                                  std::to_string(c->m_iTo) + " is no location of the board.");
    }

    bool anyStart = false, anyDetective = false;
    for (const auto& w : map.m_Waypoints) {
        anyStart = anyStart || w->m_bStartPoint;
        anyDetective = anyDetective || w->m_bDetectiveStart;
    }
    // An empty board gets this one message; the two start rules below are held back, as they would
    // fail merely for want of locations.
    if (map.m_Waypoints.empty())
        errors_.push_back(file + ": the board file holds no location; every row after the header line is skipped or there is none.");
    if (!map.m_Waypoints.empty() && !anyStart)
        errors_.push_back(file + ", cell 10 (Startpunkt): no location is a start location of the fugitive.");
    if (!map.m_Waypoints.empty() && !anyDetective)
        errors_.push_back(file + ", cell 12 (Detektivstart): no location is a detective start location.");

    // Shared by the walks from all locations, so the limit bounds the whole check rather than a
    // single walk.
    size_t steps = 0;
    for (const auto& w : map.m_Waypoints) {
        // Tested between walks, so the last one may run past the limit. The location named in the
        // warning is the first one left unchecked.
        if (steps > kMostReachSteps) {
            warnings_.push_back(file + ": the board is too large to check that the helicopter reaches two landmarks "
                                       "from every location; the check stopped at location " +
                                std::to_string(w->m_iWaypointID) + ".");
            break;
        }
        // Two landmarks settle the rule, so the walk may end early. With fewer it has run until
        // its queue was empty, which makes the 0 or 1 in the message the full count.
        std::set<int32_t> reachable = HeliLandmarks(byId, *w, 2, steps);
        if (reachable.size() >= 2) continue;
        errors_.push_back(file + ", line " + line(w->m_iWaypointID) + ": from location " +
                          std::to_string(w->m_iWaypointID) + " the helicopter reaches " +
                          std::to_string(reachable.size()) +
                          " landmark(s) by taxi, not counting its own; it needs two.");
    }
}
