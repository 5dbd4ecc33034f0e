#include "board/BoardFraming.h"

#include <algorithm>
#include <cmath>

#include "board/Map.h"
#include "platform/engine/Camera.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/LayoutRect.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"

ENGINE_REGISTER_COMPONENT(BoardFraming);

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kLayoutWidth = 1280, kLayoutHeight = 720;
constexpr float kNear = 0.5f;       // world units every framed point stays in front of the camera
constexpr int kDrawerEvery = 6;     // frames between reads of the drawer's state, its object unknown
constexpr float kMovedBy = 1e-3f;   // world units (and cosine) beyond which someone else moved the camera

// The bounds on one unknown b from constraints c * b <= m, gathered one by one.
struct Interval {
    float low = -1e30f, high = 1e30f;
    void AtMost(float c, float m) {  // c * b <= m
        if (std::fabs(c) < 1e-9f) {
            if (m < 0) low = 1e30f, high = -1e30f;  // cannot hold
        } else if (c > 0) {
            high = std::min(high, m / c);
        } else {
            low = std::max(low, m / c);
        }
    }
    bool empty() const { return low > high; }
};

// One framing at a fixed distance. The camera's basis is fixed (right r, up u, forward f; r level);
// its pivot T moves on the plane by `a` along r and by `b` along the level forward h, and the
// camera stands at T - f * distance. A point X then lies at, in the camera's frame,
//   x = x0 - a,   y = y0 - b (h.u),   z = z0 + distance - b (h.f)
// with x0, y0, z0 its coordinates seen from the plane's point under the origin. Every side of the
// free area is one linear bound on a and b, so the feasible pivots at one distance are found exactly.
struct Solver {
    std::vector<Vector3> local;  // (x0, y0, z0) per point
    float hu = 0, hf = 0, kx = 0, ky = 0;
    BoardFraming::Area area;

    // The pivot offsets (a, b) in the middle of the feasible ones at this distance, or none.
    std::optional<Vector2> At(float distance) const {
        Interval b;
        float lowA = -1e30f, highA = 1e30f;  // a's bounds at b = 0, and their slopes in b:
        const float slopeLow = area.right * kx * hf, slopeHigh = area.left * kx * hf;
        for (const Vector3& p : local) {
            const float z = p.z + distance;
            b.AtMost(hf, z - kNear);                                     // in front of the camera
            b.AtMost(area.top * ky * hf - hu, area.top * ky * z - p.y);  // under the top edge
            b.AtMost(hu - area.bottom * ky * hf, p.y - area.bottom * ky * z);  // over the bottom edge
            lowA = std::max(lowA, p.x - area.right * kx * z);  // a >= lowA + slopeLow * b
            highA = std::min(highA, p.x - area.left * kx * z); // a <= highA + slopeHigh * b
        }
        // Left and right meet where highA + slopeHigh b >= lowA + slopeLow b.
        b.AtMost(slopeLow - slopeHigh, highA - lowA);
        if (b.empty()) return std::nullopt;
        const float mid = 0.5f * (b.low + b.high);
        const float a = 0.5f * (lowA + slopeLow * mid + highA + slopeHigh * mid);
        return Vector2{a, mid};
    }
};

}  // namespace

std::optional<BoardFraming::Frame> BoardFraming::FrameOn(const std::vector<Vector3>& points, Vector3 forward,
                                                         float planeY, float fovDegrees, float aspect, Area area,
                                                         float minDistance, float maxDistance) {
    if (points.empty() || !(maxDistance > 0) || forward.y > -1e-3f || !(area.left < area.right) ||
        !(area.bottom < area.top))
        return std::nullopt;
    const Vector3 f = forward.normalized();
    const Vector3 h = Vector3{f.x, 0, f.z}.normalized();
    const Vector3 r = Vector3::Cross(Vector3::up(), f).normalized();
    const Vector3 u = Vector3::Cross(f, r);
    Vector3 origin;
    for (const Vector3& p : points) origin = origin + p;
    origin = origin * (1.0f / static_cast<float>(points.size()));
    origin.y = planeY;

    Solver s;
    s.hu = Vector3::Dot(h, u);
    s.hf = Vector3::Dot(h, f);
    s.ky = std::tan(std::clamp(fovDegrees, 5.0f, 170.0f) * 0.5f * engine::kDeg2Rad);
    s.kx = s.ky * aspect;
    s.area = area;
    for (const Vector3& p : points) {
        const Vector3 d = p - origin;
        s.local.push_back({Vector3::Dot(d, r), Vector3::Dot(d, u), Vector3::Dot(d, f)});
    }

    minDistance = std::clamp(minDistance, 0.0f, maxDistance);
    float lo = minDistance, hi = maxDistance;
    std::optional<Vector2> best = s.At(lo);
    if (best) {
        hi = lo;
    } else {
        best = s.At(hi);
        if (!best) return std::nullopt;
        // Farther views show more of the board; the closest that still fits is found by halving.
        for (int i = 0; i < 40 && hi - lo > 1e-3f * maxDistance; ++i) {
            const float mid = 0.5f * (lo + hi);
            if (auto at = s.At(mid)) {
                hi = mid;
                best = at;
            } else {
                lo = mid;
            }
        }
    }
    return Frame{origin + r * best->x + h * best->y, hi};
}

BoardFraming::Area BoardFraming::AreaOf(Vector2 layoutMin, Vector2 layoutMax, float margin, float width,
                                        float height) {
    if (width <= 0 || height <= 0) return {};
    const float scale = std::min(width / kLayoutWidth, height / kLayoutHeight);
    // Layout units about the screen's centre to screen pixels, then to -1..1.
    const engine::Rect r = engine::LayoutRect(layoutMin, layoutMax, margin, {kLayoutWidth, kLayoutHeight});
    const float sx = scale / (width / 2), sy = scale / (height / 2);
    return {r.x * sx, (r.x + r.width) * sx, r.y * sy, (r.y + r.height) * sy};
}

// ---------------------------------------------------------------- the behaviour

void BoardFraming::Update() {
    engine::Camera* cam = GetComponent<engine::Camera>();
    if (!cam) return;
    // Anyone else who moved the camera since the framing placed it (a player's drag or zoom)
    // takes it over: the glide stops where it is.
    if (moved_) {
        const View now = Now();
        if ((now.position - last_.position).magnitude() > kMovedBy ||
            Vector3::Dot(now.rotation * Vector3::forward(), last_.rotation * Vector3::forward()) < 1 - kMovedBy) {
            moved_ = gliding_ = false;
        }
    }

    std::vector<int> lit;
    std::vector<Vector3> points;
    if (FramingWanted(lit, points)) {
        lit.push_back(DrawerIn() ? -2 : -1);
        if (!framed_) {
            home_ = Now();
            framed_ = true;
        }
        if (lit != litKey_) {
            litKey_ = lit;
            auto board = CameraOrbit::FindBoard();
            const float planeY = board ? board->centre.y : 0.0f;
            const Vector3 forward = cam->transform().forward();
            const auto homePivot = CameraOrbit::PivotOf(home_.position, home_.rotation * Vector3::forward(), planeY);
            const float homeDistance = homePivot ? (*homePivot - home_.position).magnitude() : 0.0f;
            const float fit = board ? CameraOrbit::FitDistance(board->radius, cam->fieldOfView) : homeDistance;
            const Area area = drawerIn_ ? AreaOf(m_v2FreeMinDrawer, m_v2FreeMaxDrawer, m_fMargin,
                                                 static_cast<float>(engine::Screen::width()),
                                                 static_cast<float>(engine::Screen::height()))
                                        : AreaOf(m_v2FreeMin, m_v2FreeMax, m_fMargin,
                                                 static_cast<float>(engine::Screen::width()),
                                                 static_cast<float>(engine::Screen::height()));
            const float closest = std::max(m_fClosest * homeDistance, CameraOrbit::kMinDistance * fit);
            if (auto frame = FrameOn(points, forward, planeY, cam->fieldOfView, cam->aspect(), area, closest,
                                     CameraOrbit::kMaxDistance * fit)) {
                View to{frame->pivot - forward * frame->distance, cam->transform().rotation()};
                GlideTo(Now(), to);
            } else {
                GlideTo(Now(), home_);  // too far apart for the free part: the view he started from
            }
        }
    } else if (framed_) {
        framed_ = false;
        litKey_.clear();
        drawerKnown_ = false;  // read afresh when the options come again
        GlideTo(Now(), home_);
    }
    Advance();
}

bool BoardFraming::FramingWanted(std::vector<int>& lit, std::vector<Vector3>& points) {
    Map* map = Map::instance();
    engine::Component* panels = Cached(panels_, "GUI_PanelManager");
    if (!map || !panels) return false;
    engine::Json fields;
    engine::Reflector read(engine::Reflector::Mode::Save, fields);
    read.SaveOnly("m_CurrentPanel");
    panels->Reflect(read);
    auto current = fields.find("m_CurrentPanel");
    if (current == fields.end() || !current->is_string() || current->get<std::string>() != m_sFramePanel) return false;
    for (auto& w : map->m_Waypoints) {
        engine::SceneObject* point = w->m_Instance.get();
        if (!point || !point->activeInHierarchy()) continue;
        lit.push_back(w->m_iWaypointID);
        points.push_back(point->transform().position());
    }
    if (lit.empty()) return false;
    // His own location, whether or not his figure stands on the board now.
    if (engine::Component* game = Cached(game_, "GameData")) {
        engine::Json here;
        engine::Reflector read(engine::Reflector::Mode::Save, here);
        read.SaveOnly("m_iCurrentNyxorPos");
        game->Reflect(read);
        auto it = here.find("m_iCurrentNyxorPos");
        if (it != here.end() && it->is_number_integer())
            for (auto& w : map->m_Waypoints)  // not GetWaypoint: an unknown one is no error here
                if (w->m_iWaypointID == it->get<int32_t>() && w->m_Instance)
                    points.push_back(w->m_Instance->transform().position());
    }
    if (engine::SceneObject* figure = map->m_goNyxorInstance.get(); figure && figure->activeInHierarchy())
        points.push_back(figure->transform().position());
    return true;
}

engine::Component* BoardFraming::Cached(engine::Ref<engine::SceneObject>& holder, const char* type) {
    if (engine::SceneObject* o = holder.get())
        if (engine::Component* c = o->GetComponent(type)) return c;
    engine::Component* c = engine::Scene::Active().FindObjectOfType(type, engine::Inactive::Include);
    holder = c ? c->gameObject() : nullptr;
    return c;
}

bool BoardFraming::DrawerIn() {
    // The panel table is read whole through its fields, too slow for every frame; it is read
    // again when the drawer's object has moved (it slides in and out) and once when it has come
    // to rest. Without that object it is read every few frames.
    engine::SceneObject* drawer = drawer_.get();
    if (!drawer && !m_sDrawerObject.empty()) {
        drawer_ = engine::Scene::Active().FindByPath(m_sDrawerObject);
        if ((drawer = drawer_.get())) drawerAt_ = drawer->transform().position();
    }
    if (drawer) {
        const Vector3 at = drawer->transform().position();
        const bool moving = at != drawerAt_;
        drawerAt_ = at;
        if (!moving && !drawerMoving_ && drawerKnown_) return drawerIn_;
        drawerMoving_ = moving;
    } else if (drawerKnown_ && drawerWait_-- > 0) {
        return drawerIn_;
    }
    drawerWait_ = kDrawerEvery - 1;
    drawerKnown_ = true;
    drawerIn_ = false;
    engine::Component* panels = Cached(panels_, "GUI_PanelManager");
    if (!panels) return false;
    engine::Json fields;
    engine::Reflector read(engine::Reflector::Mode::Save, fields);
    read.SaveOnly("m_Panels");
    panels->Reflect(read);
    auto all = fields.find("m_Panels");
    if (all == fields.end() || !all->is_array()) return false;
    for (const engine::Json& panel : *all) {
        if (!panel.is_object() || panel.value("m_Name", std::string()) != m_sFramePanel) continue;
        auto subs = panel.find("m_SubPanels");
        if (subs == panel.end() || !subs->is_array()) continue;
        for (const engine::Json& sub : *subs)
            if (sub.is_object() && sub.value("m_Name", std::string()) == m_sDrawerSubPanel)
                drawerIn_ = sub.value("m_bToggleState", false);
    }
    return drawerIn_;
}

void BoardFraming::GlideTo(const View& from, const View& to) {
    from_ = from;
    to_ = to;
    t_ = 0;
    gliding_ = true;
}

void BoardFraming::Advance() {
    if (!gliding_) return;
    engine::FrameLoop::WakeWithin(0);
    t_ = m_fGlideSeconds > 0 ? std::min(1.0f, t_ + engine::Time::deltaTime() / m_fGlideSeconds) : 1.0f;
    if (t_ >= 1) {
        Set(to_);
        gliding_ = false;
        return;
    }
    const float e = t_ * t_ * (3 - 2 * t_);  // eased in and out
    // Both ends as poses about the point they look at, so that the view turns about the board
    // rather than cutting across it.
    auto board = CameraOrbit::FindBoard();
    const float planeY = board ? board->centre.y : 0.0f;
    auto pivotOf = [&](const View& v) {
        return CameraOrbit::PivotOf(v.position, v.rotation * Vector3::forward(), planeY);
    };
    auto a = pivotOf(from_), b = pivotOf(to_);
    if (!a || !b) {
        Set({Vector3::Lerp(from_.position, to_.position, e), engine::Quaternion::Slerp(from_.rotation, to_.rotation, e)});
        return;
    }
    const Vector3 pivot = Vector3::Lerp(*a, *b, e);
    const CameraOrbit::Pose pose =
        CameraOrbit::Between(CameraOrbit::PoseOf(from_.position, *a), CameraOrbit::PoseOf(to_.position, *b), e);
    engine::Transform& t = transform();
    t.position(CameraOrbit::PositionOf(pose, pivot));
    t.LookAt(pivot);
    last_ = Now();
    moved_ = true;
}

void BoardFraming::Forget() {
    framed_ = gliding_ = moved_ = false;
    litKey_.clear();
    drawerKnown_ = false;
}

BoardFraming::View BoardFraming::Now() const { return {transform().position(), transform().rotation()}; }

void BoardFraming::Set(const View& v) {
    transform().position(v.position);
    transform().rotation(v.rotation);
    last_ = Now();
    moved_ = true;
}

void BoardFraming::Reflect(engine::Reflector& r) {
    r("m_sFramePanel", m_sFramePanel);
    r("m_sDrawerSubPanel", m_sDrawerSubPanel);
    r("m_sDrawerObject", m_sDrawerObject);
    r("m_v2FreeMin", m_v2FreeMin);
    r("m_v2FreeMax", m_v2FreeMax);
    r("m_v2FreeMinDrawer", m_v2FreeMinDrawer);
    r("m_v2FreeMaxDrawer", m_v2FreeMaxDrawer);
    r("m_fMargin", m_fMargin);
    r("m_fGlideSeconds", m_fGlideSeconds);
    r("m_fClosest", m_fClosest);
}
