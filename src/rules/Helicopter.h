// The helicopter ticket's rule: it flies the fugitive to any location of the second-nearest
// landmark by taxi distance, not counting the landmark at his start.
#pragma once

#include <cstdint>
#include <vector>

class Helicopter {
public:
    // The waypoint IDs, in board order, that a helicopter move from `_iStart` may end on. Empty,
    // with an error in the log, when `_iStart` is no waypoint or taxi routes from it reach fewer
    // than two landmarks besides the start's own.
    static std::vector<int32_t> CalculateHeliWaypoints(int32_t _iStart);

private:
    // The landmark nearest by the current distance marks, passing over `_iIgnore` and `_iAlso`;
    // among equally near ones the first in board order; -1 when none is reached.
    static int32_t NearestLandmark(int32_t _iIgnore, int32_t _iAlso);

    static inline int32_t m_iLandMarkToIgnore = -1;  // the landmark of the last computation's start
};
