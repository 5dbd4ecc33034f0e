/*
 * Builds the table of callbacks through which a script runner questions and steers the running
 * app. The lambdas capture nothing and look up the map, panel manager, event system or UI root
 * when they are called, so the table can be made before a scene exists and stays usable when those
 * objects change. Where such an object is absent, the hooks that check for it answer with null, an
 * empty optional, zero or an empty panel state instead of failing.
 */
#include "app/AppHooks.h"

#include "board/Landmark.h"
#include "board/Map.h"
#include "board/Waypoint.h"
#include "platform/engine/SceneObject.h"
#include "platform/toolkit/LayoutCheck.h"
#include "platform/toolkit/UiRoot.h"
#include "platform/toolkit/EventSystem.h"
#include "platform/tracking/Tracker.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/Widget.h"
#include "ui/GUI_PanelManager.h"

namespace app {

frontend::ScriptHooks MakeScriptHooks() {
    frontend::ScriptHooks h;
    h.controlPoint = [](engine::SceneObject& o) { return toolkit::EventSystem::ScreenPointOf(o); };
    h.layoutToScreen = [](engine::Vector2 p) -> std::optional<engine::Vector2> {
        using toolkit::UiRoot;
        UiRoot* root = UiRoot::Find();
        if (!root) return std::nullopt;
        // Script points count from the top left with y downwards, virtual points from the centre
        // with y upwards. So (0, 0) becomes (-kVirtualWidth / 2, kVirtualHeight / 2), and the
        // middle of the layout becomes (0, 0).
        return root->VirtualToScreen({p.x - UiRoot::kVirtualWidth / 2, UiRoot::kVirtualHeight / 2 - p.y});
    };
    h.tapsIgnoredFor = [] {
        toolkit::EventSystem* pointer = toolkit::EventSystem::current();
        return pointer ? pointer->tapsIgnoredFor() : 0.0f;
    };
    h.hitTest = [](engine::Vector2 p) { return toolkit::EventSystem::HitTest(p); };
    h.visible = [](engine::SceneObject& o) { return toolkit::Widget::IsVisible(o); };
    h.shownText = [](engine::SceneObject& o) -> std::optional<std::string> {
        if (auto* label = o.GetComponent<toolkit::Label>()) return label->text();
        return std::nullopt;
    };
    h.panelState = []() -> nlohmann::json {
        if (GUI_PanelManager* pm = GUI_PanelManager::instance()) return pm->StateForScripts();
        return {{"current", nullptr}, {"additional", nlohmann::json::array()}};
    };
    h.overlayName = []() -> std::optional<std::string> {
        if (GUI_PanelManager* pm = GUI_PanelManager::instance()) return pm->OverlayForScripts();
        return std::nullopt;
    };
    h.waypointObject = [](int id) -> engine::SceneObject* {
        Map* map = Map::instance();
        Waypoint* w = map ? map->GetWaypoint(id) : nullptr;
        return w ? w->m_Instance.get() : nullptr;
    };
    h.landmarkObject = [](const std::string& name) -> engine::SceneObject* {
        Map* map = Map::instance();
        if (!map) return nullptr;
        // Empty slots are skipped, and the first landmark wins if two share a name.
        for (auto& l : map->m_Landmarks)
            if (l && l->m_sLandmarkName == name) return l->m_Instance.get();
        return nullptr;
    };
    h.layoutFaults = [] {
        std::vector<toolkit::DrawList> lists;
        // The lists are built afresh on each call, so the check sees the layout as it is now.
        for (toolkit::UiRoot* root : toolkit::UiRoot::All()) lists.push_back(root->BuildDrawList());
        return toolkit::LayoutCheck::Find(lists);
    };
    // The script says "found" while the tracker takes "lost", hence the negation.
    h.setTracking = [](bool found) { tracking::Tracker::SetForcedLost(!found); };
    h.singletonTypes = {"Map",          "GameData", "GUIfunc", "GUI_PanelManager", "SoundPlaya",
                        "DialogSystem", "Analyse",  "Ortung",  "OldHarrowmere",    "Sightseeing"};
    return h;
}

}  // namespace app
