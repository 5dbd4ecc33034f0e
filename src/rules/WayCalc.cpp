#include "rules/WayCalc.h"

#include <algorithm>
#include <unordered_map>

#include "board/Map.h"
#include "platform/engine/Log.h"
#include "rules/Helicopter.h"

namespace {

// Waypoints by ID for one search, first match winning as in Map::GetWaypoint. Dense IDs (the
// printed board numbers its locations from 1) go into a flat table, anything else into a hash.
class WaypointIndex {
public:
    explicit WaypointIndex(Map& map) : map_(map) {
        int32_t maxId = 0;
        bool dense = true;
        for (auto& wp : map.m_Waypoints) {
            if (!wp) continue;
            if (wp->m_iWaypointID < 0) dense = false;
            else if (wp->m_iWaypointID > maxId) maxId = wp->m_iWaypointID;
        }
        if (maxId > static_cast<int32_t>(map.m_Waypoints.size()) * 4 + 1024) dense = false;
        if (dense) flat_.assign(static_cast<size_t>(maxId) + 1, nullptr);
        for (auto& wp : map.m_Waypoints) {
            if (!wp) continue;
            if (dense) {
                Waypoint*& slot = flat_[static_cast<size_t>(wp->m_iWaypointID)];
                if (!slot) slot = wp.get();
            } else {
                hashed_.emplace(wp->m_iWaypointID, wp.get());
            }
        }
        dense_ = dense;
    }

    // The waypoint, or null after Map's not-found error in the log.
    Waypoint* Find(int32_t id) const {
        Waypoint* found = nullptr;
        if (dense_) {
            if (id >= 0 && static_cast<size_t>(id) < flat_.size()) found = flat_[static_cast<size_t>(id)];
        } else if (auto it = hashed_.find(id); it != hashed_.end()) {
            found = it->second;
        }
        return found ? found : map_.GetWaypoint(id);
    }

private:
    Map& map_;
    bool dense_ = true;
    std::vector<Waypoint*> flat_;
    std::unordered_map<int32_t, Waypoint*> hashed_;
};

}  // namespace

// The rules' tables of one board: the taxi distance from every location to every other (one row
// per location ID, one mark per waypoint in board order, as the search leaves them) and the links
// leaving each location ID in connection order. They stay valid while the board keeps its
// locations, its links and each location's link count; an import drops them (Map::BoardChanged).
class BoardTables {
public:
    explicit BoardTables(Map& map) {
        TakeShape(map);
        const size_t n = map.m_Waypoints.size();
        // First match wins, as in Map::GetWaypoint.
        std::unordered_map<int32_t, size_t> first;
        for (size_t k = 0; k < n; ++k)
            if (map.m_Waypoints[k]) first.emplace(map.m_Waypoints[k]->m_iWaypointID, k);
        std::vector<int32_t> missing;
        std::vector<size_t> queue;
        queue.reserve(n);
        for (size_t k = 0; k < n; ++k) {
            Waypoint* start = map.m_Waypoints[k].get();
            if (!start || first.at(start->m_iWaypointID) != k) continue;
            const int32_t id = start->m_iWaypointID;
            rowOf_.emplace(id, rows_);
            distances_.resize((rows_ + 1) * n);
            int32_t* row = &distances_[rows_ * n];
            ++rows_;
            for (size_t j = 0; j < n; ++j)
                row[j] = map.m_Waypoints[j] && map.m_Waypoints[j]->m_iWaypointID == id ? 0 : WayCalc::kUnreached;
            // Breadth first: with every link one step long, a location's first mark is final.
            queue.assign(1, k);
            for (size_t head = 0; head < queue.size(); ++head) {
                Waypoint* from = map.m_Waypoints[queue[head]].get();
                const int32_t distance = row[queue[head]];
                for (auto& c : from->m_Connections) {
                    if (!c || c->m_iFrom != from->m_iWaypointID || !c->CheckTransport(Transportation::Taxi)) continue;
                    auto to = first.find(c->m_iTo);
                    if (to == first.end()) {
                        if (std::find(missing.begin(), missing.end(), c->m_iTo) == missing.end()) missing.push_back(c->m_iTo);
                        continue;
                    }
                    if (distance + 1 >= row[to->second]) continue;
                    row[to->second] = distance + 1;
                    queue.push_back(to->second);
                }
            }
        }
        // Map's own message for each location a link leads to but the board lacks.
        for (int32_t id : missing) map.GetWaypoint(id);

        std::unordered_map<int32_t, std::vector<size_t>> leaving;
        for (size_t i = 0; i < map.m_Connections.size(); ++i)
            if (const auto& c = map.m_Connections[i]) leaving[c->m_iFrom].push_back(i);
        for (auto& [from, links] : leaving) {
            movesOf_.emplace(from, std::make_pair(moveTo_.size(), links.size()));
            for (size_t i : links) {
                moveTo_.push_back(map.m_Connections[i]->m_iTo);
                moveFlags_.push_back(map.m_Connections[i]->m_iTransportFlag);
                maxTarget_ = std::max(maxTarget_, map.m_Connections[i]->m_iTo);
                if (map.m_Connections[i]->m_iTo < 0) negativeTarget_ = true;
            }
        }
    }

    // True while the board has the shape the tables were made from.
    bool Fits(const Map& map) const {
        if (map.m_Waypoints.size() != shape_.size() || map.m_Connections.size() != connections_ ||
            map.m_Connections.data() != connectionsData_)
            return false;
        for (size_t k = 0; k < shape_.size(); ++k) {
            const Waypoint* w = map.m_Waypoints[k].get();
            if (w != shape_[k].waypoint || (w && (w->m_iWaypointID != shape_[k].id ||
                                                  w->m_Connections.size() != shape_[k].links)))
                return false;
        }
        return true;
    }

    // The marks of a search from `id` (one per waypoint in board order), or null when no
    // location has that ID.
    const int32_t* Row(int32_t id) const {
        auto it = rowOf_.find(id);
        return it == rowOf_.end() ? nullptr : &distances_[it->second * shape_.size()];
    }
    bool Moves(int32_t from, const int32_t*& to, const int32_t*& flags, size_t& count) const {
        auto it = movesOf_.find(from);
        if (it == movesOf_.end()) return count = 0, true;
        to = &moveTo_[it->second.first];
        flags = &moveFlags_[it->second.first];
        count = it->second.second;
        return true;
    }
    int32_t MaxTarget() const { return negativeTarget_ ? -1 : maxTarget_; }

private:
    struct Shape {
        const Waypoint* waypoint;
        int32_t id;
        size_t links;
    };
    void TakeShape(const Map& map) {
        for (auto& w : map.m_Waypoints)
            shape_.push_back({w.get(), w ? w->m_iWaypointID : 0, w ? w->m_Connections.size() : 0});
        connections_ = map.m_Connections.size();
        connectionsData_ = map.m_Connections.data();
    }

    std::vector<Shape> shape_;
    size_t connections_ = 0;
    const void* connectionsData_ = nullptr;
    size_t rows_ = 0;
    std::unordered_map<int32_t, size_t> rowOf_;
    std::vector<int32_t> distances_;  // rows_ x waypoints
    std::unordered_map<int32_t, std::pair<size_t, size_t>> movesOf_;  // first move, count
    std::vector<int32_t> moveTo_, moveFlags_;
    int32_t maxTarget_ = -1;
    bool negativeTarget_ = false;
};

namespace {

const BoardTables& TablesOf(Map& map) {
    if (!map.m_BoardTables || !map.m_BoardTables->Fits(map)) map.m_BoardTables = std::make_shared<BoardTables>(map);
    return *map.m_BoardTables;
}

}  // namespace

void WayCalc::ResetDistances(int32_t _iStart) {
    Map* map = Map::instance();
    if (!map) return;
    for (auto& wp : map->m_Waypoints)
        if (wp) wp->m_iDistance = wp->m_iWaypointID == _iStart ? 0 : kUnreached;
}

// A breadth-first search in place of a depth-first relaxation: with every link one step long, the
// first time a location is improved it gets its final mark, so each location is expanded once and
// the marks equal the relaxation's.
void WayCalc::CalcAdjazent(int32_t _WP, int32_t _CurDistance) {
    Map* map = Map::instance();
    if (!map) {
        engine::Log::Error("WayCalc: no board (Map) in the scene; the distance search needs one");
        return;
    }
    if (_CurDistance == 0) {
        // A row of the board's table: every mark as the search below would leave it.
        if (const int32_t* row = TablesOf(*map).Row(_WP)) {
            for (size_t k = 0; k < map->m_Waypoints.size(); ++k)
                if (Waypoint* w = map->m_Waypoints[k].get()) w->m_iDistance = row[k];
            return;
        }
        ResetDistances(_WP);
    }
    WaypointIndex index(*map);
    Waypoint* start = index.Find(_WP);
    if (!start) return;

    struct Step {
        Waypoint* waypoint;
        int32_t distance;
    };
    std::vector<Step> queue;
    queue.reserve(map->m_Waypoints.size());
    queue.push_back({start, _CurDistance});
    for (size_t head = 0; head < queue.size(); ++head) {
        auto [from, distance] = queue[head];
        for (auto& c : from->m_Connections) {
            if (!c || c->m_iFrom != from->m_iWaypointID || !c->CheckTransport(Transportation::Taxi)) continue;
            Waypoint* to = index.Find(c->m_iTo);
            if (!to || distance + 1 >= to->m_iDistance) continue;
            to->m_iDistance = distance + 1;
            queue.push_back({to, distance + 1});
        }
    }
}

std::vector<int32_t> WayCalc::GetPossibleLocations(int32_t _StartLocation, Transportation _Transport) {
    if (_Transport == Transportation::Heli) return Helicopter::CalculateHeliWaypoints(_StartLocation);
    std::vector<int32_t> out;
    Map* map = Map::instance();
    if (!map) {
        engine::Log::Error("WayCalc: no board (Map) in the scene; no move can be listed");
        return out;
    }
    if (auto moves = Moves()) moves->ForEach(_StartLocation, _Transport, [&out](int32_t to) { out.push_back(to); });
    return out;
}

std::optional<WayCalc::MoveTable> WayCalc::Moves() {
    Map* map = Map::instance();
    if (!map) return std::nullopt;
    TablesOf(*map);
    MoveTable t;
    t.tables_ = map->m_BoardTables;
    return t;
}

void WayCalc::MoveTable::Of(int32_t from, const int32_t*& to, const int32_t*& flags, size_t& count) const {
    tables_->Moves(from, to, flags, count);
}

int32_t WayCalc::MoveTable::MaxTarget() const { return tables_->MaxTarget(); }
