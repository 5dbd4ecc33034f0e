// What the board's camera can see of the printed location numbers: whether a standing object (a
// figure, a model, taken as the upright cylinder around it) hides a number, and where beside
// its location disc a figure can stand so that it hides none.
//
// A number is the circle of kNumberRadius around its location's point; it counts as hidden when
// the line from the camera to any of nine points of that circle passes through the cylinder.
// A figure stands on the board: never past its edges, on the table around it.
#pragma once

#include <vector>

#include "platform/engine/Math.h"

class Map;

struct BoardSight {
    // The printed location disc and the circle its number (three digits included) keeps inside,
    // in board units (tools/author/BoardPicture draws them).
    static constexpr float kDiscRadius = 52;
    static constexpr float kNumberRadius = 44;

    // An upright cylinder standing on `foot`, in world units.
    struct Standing {
        engine::Vector3 foot;
        float radius = 0;
        float height = 0;
    };

    // Whether the line from `eye` to `point` passes through `s` (its end points included).
    static bool HidesPoint(const Standing& s, engine::Vector3 eye, engine::Vector3 point);
    // Whether `s` hides any part of the number circle of `radius` around `centre` from `eye`.
    static bool HidesNumber(const Standing& s, engine::Vector3 eye, engine::Vector3 centre, float radius);

    static constexpr float kNoEdge = 1e30f;

    // The board's location points in world units, and the disc and number radii in world units.
    // The board's edges, in world x and z, are where a figure's foot keeps inside; a board
    // without them has no edges.
    struct Board {
        std::vector<engine::Vector3> points;
        float discRadius = 0;
        float numberRadius = 0;
        float minX = -kNoEdge, maxX = kNoEdge, minZ = -kNoEdge, maxZ = kNoEdge;

        // Whether an upright cylinder of `radius` standing on `foot` keeps inside the edges.
        bool Holds(engine::Vector3 foot, float radius) const;
    };
    // The board of `map` as the scene places it (under its root, m_goScene).
    static Board Of(const Map& map);

    // Where, as an offset from the location `at`, a figure of `radius` and `height` stands beside
    // the disc there, `gap` clear of its rim, on the board: behind it as the camera at `eye`
    // looks, or turned as little as needed to stand on no other disc and hide no number; where
    // every side hides one, the side that hides the fewest.
    static engine::Vector3 FigureSpot(const Board& board, engine::Vector3 at, engine::Vector3 eye, float radius,
                                      float height, float gap);
};
