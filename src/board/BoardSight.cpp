/*
 * Finds which printed numbers an upright cylinder hides from the camera, and where beside a
 * location disc a figure hides the fewest. Of turns the map into world-space points, radii and
 * edges; FigureSpot then tries spots around one location and scores each with Holds and
 * HidesNumber, which samples the number circle through HidesPoint. A Board is a snapshot, so it
 * has to be taken again after the scene root moves.
 */
#include "board/BoardSight.h"

#include <algorithm>
#include <cmath>

#include "board/Map.h"
#include "platform/engine/SceneObject.h"

using engine::Vector2;
using engine::Vector3;

namespace {

// Clamping t keeps the nearest point between the ends: for a (0,0), b (10,0) and p (13,4), t is
// 1.3, becomes 1, and the distance is 5. A segment of no length, as when the eye is straight above
// the point, measures to a.
float DistanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 d = b - a;
    const float length2 = d.x * d.x + d.y * d.y;
    float t = length2 > 0 ? ((p.x - a.x) * d.x + (p.y - a.y) * d.y) / length2 : 0;
    t = std::clamp(t, 0.0f, 1.0f);
    return (p - (a + d * t)).magnitude();
}

Vector2 Flat(Vector3 v) { return {v.x, v.z}; }

}  // namespace

bool BoardSight::HidesPoint(const Standing& s, Vector3 eye, Vector3 point) {
    // The part of the sight line within the cylinder's heights, seen from above, against its foot.
    const float rise = eye.y - point.y;
    float t0 = 0, t1 = 1;
    if (std::fabs(rise) < 1e-6f) {
        if (point.y < s.foot.y || point.y > s.foot.y + s.height) return false;
    } else {
        float a = (s.foot.y - point.y) / rise, b = (s.foot.y + s.height - point.y) / rise;
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return false;
    }
    const Vector3 p0 = point + (eye - point) * t0, p1 = point + (eye - point) * t1;
    return DistanceToSegment(Flat(s.foot), Flat(p0), Flat(p1)) <= s.radius;
}

bool BoardSight::HidesNumber(const Standing& s, Vector3 eye, Vector3 centre, float radius) {
    if (HidesPoint(s, eye, centre)) return true;
    for (int i = 0; i < 8; ++i) {
        const float a = engine::kPi * 2 * static_cast<float>(i) / 8;
        if (HidesPoint(s, eye, centre + Vector3{std::cos(a) * radius, 0, std::sin(a) * radius})) return true;
    }
    return false;
}

bool BoardSight::Board::Holds(Vector3 foot, float radius) const {
    return foot.x - radius >= minX && foot.x + radius <= maxX && foot.z - radius >= minZ && foot.z + radius <= maxZ;
}

BoardSight::Board BoardSight::Of(const Map& map) {
    Board b;
    const engine::SceneObject* root = map.m_goScene.get();
    auto world = [&](Vector2 boardPos) {
        const Vector3 local = map.BoardToScene(boardPos);
        return root ? root->transform().TransformPoint(local) : local;
    };
    for (const auto& w : map.m_Waypoints) b.points.push_back(world(w->m_v2Pos));
    const Vector3 origin = world({0, 0});
    b.discRadius = (world({kDiscRadius, 0}) - origin).magnitude();
    b.numberRadius = (world({kNumberRadius, 0}) - origin).magnitude();
    const Vector3 far = world(map.m_v2MeasureMapSize);
    // The root may turn or mirror the board, so either corner can hold the smaller coordinate.
    b.minX = std::min(origin.x, far.x), b.maxX = std::max(origin.x, far.x);
    b.minZ = std::min(origin.z, far.z), b.maxZ = std::max(origin.z, far.z);
    return b;
}

Vector3 BoardSight::FigureSpot(const Board& board, Vector3 at, Vector3 eye, float radius, float height, float gap) {
    Vector2 away = Flat(at - eye);
    // A camera straight above gives no direction to normalise, so -x stands in.
    away = away.magnitude() > 1e-4f ? away / away.magnitude() : Vector2{-1, 0};
    const float reach = board.discRadius + radius + gap;
    // Only points this near can be stood on or hidden.
    const float near = reach + 2 * radius + board.numberRadius + height * 3;
    std::vector<Vector3> around;
    for (const Vector3& p : board.points)
        if ((Flat(p) - Flat(at)).magnitude() < near) around.push_back(p);

    // Straight behind first, then turned ever further to either side; nearer the disc first.
    Vector3 best;
    int bestHidden = 1 << 30;
    for (int k = 0; k <= 18; ++k) {
        // The integer division gives turns of 0, 20, -20, 40, -40 degrees and so on up to 180.
        const float turn = static_cast<float>((k + 1) / 2 * 20 * (k % 2 ? 1 : -1)) * engine::kDeg2Rad;
        const Vector2 dir{away.x * std::cos(turn) - away.y * std::sin(turn),
                          away.x * std::sin(turn) + away.y * std::cos(turn)};
        for (float out : {reach, reach + radius}) {
            const Vector3 offset{dir.x * out, 0, dir.y * out};
            const Standing s{at + offset, radius, height};
            // The weights rank the faults: overlapping one other disc and hiding three numbers
            // scores 103, still far better than leaving the board.
            int hidden = board.Holds(s.foot, radius) ? 0 : 10000;  // off the board, on the table
            for (const Vector3& p : around) {
                const bool own = (Flat(p) - Flat(at)).magnitude() < 1e-3f;
                if (!own && (Flat(p) - Flat(s.foot)).magnitude() < board.discRadius + radius) hidden += 100;  // on a disc
                if (HidesNumber(s, eye, p, board.numberRadius)) ++hidden;
            }
            // Only a strictly lower score replaces the best, so on a tie the smaller turn and
            // nearer spot stay.
            if (hidden < bestHidden) bestHidden = hidden, best = offset;
            if (hidden == 0) return best;
        }
    }
    return best;
}
