// The import of the board files: the first byte picks the board, the landmark or the map size
// file, the rest is the file's text. After an import the board's lookups and exports run over
// whatever was read.
#include <cstdint>

#include "FuzzSupport.h"
#include "board/Map.h"
#include "platform/engine/SceneObject.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietEngine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const uint8_t which = data[0] % 3;
    TextRows rows = Map::SepearteValues(TextCells::SplitLines(fuzz::Text(data + 1, size - 1)), ',');

    // A Map that does not wake, as the authoring tool holds one for its commands.
    engine::SceneObject* holder = engine::SceneObject::Create("Board");
    holder->SetActive(false);
    Map* map = holder->AddComponent<Map>();
    switch (which) {
        case 0: {
            const size_t before = rows.size();
            auto r = map->LoadMapLines(rows, "fuzz");
            fuzz::Check(r.ok() || !r.error().empty(), "a failed import says why");
            fuzz::Check(map->m_Waypoints.size() <= before, "no more waypoints than rows");
            for (auto& wp : map->m_Waypoints) fuzz::Check(map->GetWaypoint(wp->m_iWaypointID) != nullptr, "an imported waypoint is found");
            (void)map->SpielplanText();
            break;
        }
        case 1: {
            auto r = map->LoadLandmarks(rows, "fuzz");
            fuzz::Check(r.ok() || !r.error().empty(), "a failed import says why");
            (void)map->LandmarkCsvText();
            (void)map->TrackingXmlText();
            break;
        }
        default:
            map->LoadMapScales(rows);
            (void)map->BoardToScene({1, 1});
            (void)map->SceneToBoard({1, 0, 1});
            break;
    }
    engine::FrameLoop::Reset();
    return 0;
}
