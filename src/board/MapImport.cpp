// Import of the three board files: the board "SpielPlanHM", the landmarks "Landmarks" and the
// map sizes "MapScales", each loaded as "data/" + name and cut with "," as separator.
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "board/BoardCheck.h"

#include "board/Map.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace {

// Fills the board from its data files and makes the result usable. LoadPrefs sends each name in
// m_LoadFiles through ImportFile, which picks the loader; LinkConnections then sorts the
// connections into the lists of their start locations. ImportChecked wraps this with BoardCheck,
// default map sizes and the removal of links that lead nowhere. The board and landmark loaders
// skip rows whose first cell is no integer, while the format errors they do report come back as a
// Failure naming file, line and cell.
constexpr size_t kBoardCells = 12;
constexpr size_t kLandmarkCells = 4;
constexpr const char* kNoLocation =
    ": the board file holds no location; every row after the header line is skipped or there is none.";

// The board file's column names, for messages (cells count from 1, as in a spreadsheet).
const char* const kBoardColumns[kBoardCells] = {
    "Ortspunkt", "Verbindungen_Taxi", "Verbindungen_Bus", "Verbindungen_Ubahn", "Verbindungen_Schiff",
    "Sehenswürdigkeit", "Kontrollpunkt", "PosX", "PosY", "Startpunkt", "Treffpunkt", "Detektivstart"};

std::string CellName(size_t index) {
    std::string name = "cell " + std::to_string(index + 1);
    if (index < kBoardCells) name += std::string(" (") + kBoardColumns[index] + ")";
    return name;
}

engine::Failure BadCell(size_t index, const std::string& cell, const char* expected) {
    return engine::Failure{CellName(index) + ": \"" + cell + "\" is not " + expected};
}

// The text in what starts with the cell, so a message ends like this: line N, cell 8 (PosX): "abc"
// is not a number.
std::string AtLine(const std::string& file, size_t rowIndex, const std::string& what) {
    return file + ", line " + std::to_string(TextCells::LineOfRow(rowIndex)) + ", " + what;
}

}  // namespace

TextRows Map::SepearteValues(const std::vector<std::string>& FileLines, char separator) {
    return TextCells::CutRows(FileLines, separator);
}

// A failing file does not stop the others, and linking runs even then, because rows read before a
// failure stay on the board. The messages are joined by line breaks, which ImportChecked uses to
// take them apart again.
engine::Result<> Map::LoadPrefs() {
    std::string problems;
    for (const std::string& name : m_LoadFiles) {
        if (auto r = ImportFile(name); !r) {
            engine::Log::Error(r.error(), this);
            problems += (problems.empty() ? "" : "\n") + r.error();
        }
    }
    LinkConnections();
    if (!problems.empty()) return engine::Failure{problems};
    return {};
}

// Returns true only if neither the import nor the check found an error; the repairs at the end do
// not change that answer.
bool Map::ImportChecked() {
    engine::Result<> imported = LoadPrefs();
    // LoadPrefs has logged its own problems; the check's lines that say the same are left out.
    std::unordered_set<std::string> logged;
    if (!imported)
        for (const std::string& line : TextCells::SplitLines(imported.error())) logged.insert(line);
    BoardCheck check;
    // Runs before the repairs below, so that the check sees the sizes and links as they were
    // imported.
    check.CheckImported(*this);
    for (const std::string& w : check.warnings()) engine::Log::Warning(w, this);
    for (const std::string& e : check.errors())
        if (!logged.count(e)) engine::Log::Error(e, this);
    // A board of no size would put every location at infinity.
    auto sized = [](engine::Vector2 v) { return v.x > 0 && v.y > 0; };
    // One bad side replaces the whole pair: 1200 by 0 becomes the default size, not a mixture of
    // both.
    if (!sized(m_v2MeasureMapSize)) m_v2MeasureMapSize = kDefaultMeasureMapSize;
    if (!sized(m_v2FinalMapSize)) m_v2FinalMapSize = kDefaultFinalMapSize;
    // No rule may follow a link to a location the board does not have.
    std::unordered_set<int32_t> ids;
    for (const auto& w : m_Waypoints)
        if (w) ids.insert(w->m_iWaypointID);
    const size_t before = m_Connections.size();
    std::erase_if(m_Connections, [&](const auto& c) { return !c || !ids.count(c->m_iTo); });
    // The locations keep lists of their own, in which the erased links would otherwise live on.
    if (m_Connections.size() != before) LinkConnections();
    return imported && check.errors().empty();
}

engine::Result<> Map::ImportFile(const std::string& name) {
    std::string path = "data/" + name;
    // An unsafe path is not looked up at all; it ends in the same empty result, and so the same
    // message, as a missing file.
    auto file = engine::Resources::IsSafeRelativePath(path) ? engine::Resources::Locate(path) : std::nullopt;
    if (!file)
        return engine::Failure{path + ": the board import cannot find this file in " +
                               engine::Resources::Root().string() + "; check the names in m_LoadFiles."};
    auto text = engine::Resources::Read(*file, engine::Resources::Kind::Board);
    if (!text) return engine::Failure{text.error() + "."};
    std::string shown = file->string();
    if (name == "SpielPlanHM") {
        if (auto r = LoadMapLines(SepearteValues(TextCells::SplitLines(*text), ','), shown); !r) return r;
        // An empty or cut-off file reads without a format error but leaves nothing to play on.
        if (m_Waypoints.empty()) return engine::Failure{shown + kNoLocation};
        return {};
    }
    if (name == "Landmarks") return LoadLandmarks(SepearteValues(TextCells::SplitLines(*text), ','), shown);
    if (name == "MapScales") LoadMapScales(SepearteValues(TextCells::SplitLines(*text), ','));
    // Handed over uncut, since this table has another separator and ImportLoka does the cutting
    // itself.
    if (name == "Loka") return ImportLoka(*text, shown);
    return {};
}

// Empties the old board before reading and stops at the first bad row; the rows loaded before it
// are kept.
engine::Result<> Map::LoadMapLines(const TextRows& _AllCells, const std::string& _File) {
    m_Connections.clear();
    m_Waypoints.clear();
    for (size_t i = 0; i < _AllCells.size(); ++i)
        if (auto r = LoadMapLine(_AllCells[i]); !r) return engine::Failure{AtLine(_File, i, r.error())};
    return {};
}

// Success means loaded or skipped: a row is passed over without a message if cell 1 is no integer
// or cell 7, when present, is no flag. The length is tested twice, first so that cell 7 can be
// read at all, then for the full row. Nine cells with a valid flag report cell 10 (Startpunkt) as
// missing.
engine::Result<> Map::LoadMapLine(const TextRow& _LineCells) {
    int32_t id = 0;
    bool checkpoint = false;
    if (_LineCells.empty() || !TextCells::ReadInt(_LineCells[0], id)) return {};
    if (_LineCells.size() <= 6) return engine::Failure{CellName(_LineCells.size()) + ": missing; a board row has 12 cells"};
    if (!TextCells::ReadFlag(_LineCells[6], checkpoint)) return {};
    if (_LineCells.size() < kBoardCells)
        return engine::Failure{CellName(_LineCells.size()) + ": missing; a board row has 12 cells"};

    // Every cell is checked before the row changes the board, so a bad row leaves no trace.
    auto wp = std::make_shared<Waypoint>(id, checkpoint);
    const std::string& landmark = _LineCells[5];
    if (!landmark.empty() && !TextCells::ReadInt(landmark, wp->m_iNearbyLandmarkID))
        return BadCell(5, landmark, "a landmark ID (an integer)");
    // An empty cell is allowed and leaves the value the new Waypoint started with.
    if (!_LineCells[7].empty() && !TextCells::ReadFloat(_LineCells[7], wp->m_v2Pos.x))
        return BadCell(7, _LineCells[7], "a number");
    if (!_LineCells[8].empty() && !TextCells::ReadFloat(_LineCells[8], wp->m_v2Pos.y))
        return BadCell(8, _LineCells[8], "a number");
    bool* flags[3] = {&wp->m_bStartPoint, &wp->m_bMeetingpoint, &wp->m_bDetectiveStart};
    for (size_t k = 0; k < 3; ++k)
        if (!_LineCells[9 + k].empty() && !TextCells::ReadFlag(_LineCells[9 + k], *flags[k]))
            return BadCell(9 + k, _LineCells[9 + k], "True or False");

    const Transportation kinds[4] = {Transportation::Taxi, Transportation::Bus, Transportation::Subway,
                                     Transportation::Boat};
    for (size_t k = 0; k < 4; ++k) {
        for (const std::string& piece : TextCells::CutLine(_LineCells[1 + k], ',')) {
            int32_t to = 0;
            // A piece that is no integer is dropped without failing the row: "5,x,8" still gives
            // the connections to 5 and 8.
            if (TextCells::ReadInt(piece, to)) AddConnection(std::make_shared<Connection>(id, to, kinds[k]));
        }
    }
    m_Waypoints.push_back(std::move(wp));
    return {};
}

// Unlike the board, the landmarks are not cleared first; rows are merged by ID into those already
// there.
engine::Result<> Map::LoadLandmarks(const TextRows& _AllCells, const std::string& _File) {
    for (size_t i = 0; i < _AllCells.size(); ++i)
        if (auto r = LoadLandmark(_AllCells[i]); !r) return engine::Failure{AtLine(_File, i, r.error())};
    return {};
}

engine::Result<> Map::LoadLandmark(const TextRow& _LineCells) {
    int32_t id = 0;
    if (_LineCells.empty() || !TextCells::ReadInt(_LineCells[0], id)) return {};
    if (_LineCells.size() < kLandmarkCells)
        return engine::Failure{"cell " + std::to_string(_LineCells.size() + 1) +
                               ": missing; a landmark row has 4 cells (ID, Name, PosX, PosY)"};
    Landmark* landmark = GetLandMarkByID(id);
    if (!landmark) {
        m_Landmarks.push_back(std::make_shared<Landmark>(id, _LineCells[1]));
        landmark = m_Landmarks.back().get();
    }
    // Also reached for a known ID, so when an ID is repeated the last row's name counts.
    landmark->m_sLandmarkName = _LineCells[1];
    int32_t x = 0, y = 0;
    // Both numbers must be readable, or the landmark keeps the position it had.
    if (TextCells::ReadInt(_LineCells[2], x) && TextCells::ReadInt(_LineCells[3], y))
        landmark->m_v2Pos = {static_cast<float>(x), static_cast<float>(y)};
    return {};
}

// Goes by row position: the first row sets m_v2MeasureMapSize, the second m_v2FinalMapSize. Cell 1
// is not looked at, so "a,1200,800" means 1200 by 800. The first unusable row ends the reading,
// and the sizes not yet set keep their values.
void Map::LoadMapScales(const TextRows& _AllCells) {
    engine::Vector2* sizes[2] = {&m_v2MeasureMapSize, &m_v2FinalMapSize};
    for (size_t i = 0; i < 2 && i < _AllCells.size(); ++i) {
        const TextRow& row = _AllCells[i];
        int32_t w = 0, h = 0;
        if (row.size() < 3 || !TextCells::ReadInt(row[1], w) || !TextCells::ReadInt(row[2], h) || w <= 0 || h <= 0)
            return;
        *sizes[i] = {static_cast<float>(w), static_cast<float>(h)};
    }
}

// Rebuilds the locations' lists from m_Connections, so it has to run again whenever connections
// are removed there.
void Map::LinkConnections() {
    BoardChanged();
    // Cleared first so that an import without the board file does not list a connection twice.
    std::unordered_map<int32_t, Waypoint*> byId;
    for (auto& w : m_Waypoints) {
        w->m_Connections.clear();
        // emplace keeps the first entry, so when an ID is repeated its connections all go to the
        // first such location.
        byId.emplace(w->m_iWaypointID, w.get());
    }
    for (auto& c : m_Connections) {
        auto it = byId.find(c->m_iFrom);
        // An unknown start is only logged here; the connection itself stays in m_Connections.
        if (it != byId.end()) it->second->m_Connections.push_back(c);
        else engine::Log::Error("Could not find Wp" + std::to_string(c->m_iFrom), this);
    }
}
