/*
 * Shifts a child figure away from the location its parent stands on, using the disc layout from
 * BoardSight, the camera position and the figure's own size. The work is skipped while neither
 * position has changed since the last placement.
 */
#include "board/StandBeside.h"

#include <algorithm>
#include <cmath>

#include "board/BoardSight.h"
#include "board/Map.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"

ENGINE_REGISTER_COMPONENT(StandBeside);

void StandBeside::LateUpdate() {
    engine::Camera* camera = engine::Camera::main();
    Map* map = Map::instance();
    engine::Transform* figure = transform().Find(m_sFigure);
    // Returning before the positions are stored lets the next frame try again.
    if (!camera || !map || !figure) return;
    const engine::Vector3 at = transform().position(), eye = camera->transform().position();
    if (engine::Vector3::Distance(at, placedAt_) < 1e-4f && engine::Vector3::Distance(eye, placedEye_) < 1e-4f) return;
    placedAt_ = at;
    placedEye_ = eye;

    float radius = 0.5f, height = 1;
    if (auto* box = figure->gameObject()->GetComponent<engine::BoxCollider>()) {
        const engine::Vector3 s = figure->lossyScale();
        radius = 0.5f * std::max(std::fabs(box->size.x * s.x), std::fabs(box->size.z * s.z));
        // Top of the box above the figure's origin: centre 0.5, size 1 and scale 2 give 2.
        height = std::fabs((box->center.y + box->size.y / 2) * s.y);
    }
    const engine::Vector3 step = BoardSight::FigureSpot(BoardSight::Of(*map), at, eye, radius, height, m_fGap);
    // The step is a world direction, so it is turned into the parent's space without its
    // translation.
    figure->localPosition(transform().worldToLocalMatrix().MultiplyVector(step));
}

void StandBeside::Reflect(engine::Reflector& r) {
    r("m_sFigure", m_sFigure);
    r("m_fGap", m_fGap);
}
