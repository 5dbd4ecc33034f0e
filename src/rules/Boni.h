// One row of the bonus table: what the fugitive gets when he has reached a number of checkpoints.
#pragma once

#include <cstdint>

#include "platform/engine/Reflect.h"

class Boni {
public:
    // Lists the fields under their names, for scene files.
    void Reflect(engine::Reflector& r);

    int32_t m_i_when_CheckpointCount = 1;  // the number of reached checkpoints the row is for
    bool m_bGameOver = false;              // reaching that number wins the game for the fugitive
    int32_t m_iBlackTicket = 0;            // black tickets added
    int32_t m_iDoubleTicket = 0;           // double moves added
};
