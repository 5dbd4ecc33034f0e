/*
 * Stores the camera's placement on Awake, restores it on ResetView and compares against it in
 * AtDefault. Awake has to run before anything moves the camera, or the moved view becomes the
 * default.
 */
#include "board/BoardView.h"

#include "board/BoardFraming.h"
#include "platform/engine/MethodTable.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Scene.h"

ENGINE_REGISTER_COMPONENT(BoardView);

BoardView* BoardView::instance() { return engine::Singleton<BoardView>::instance(); }

void BoardView::Awake() {
    position_ = transform().position();
    rotation_ = transform().rotation();
}

void BoardView::ResetView() {
    // The framing first: with its glide dropped it cannot carry the camera away again.
    if (auto* framing = GetComponent<BoardFraming>()) framing->Forget();
    transform().position(position_);
    transform().rotation(rotation_);
}

bool BoardView::AtDefault() const {
    constexpr float kClose = 1e-3f;
    const engine::Vector3 f = transform().rotation() * engine::Vector3::forward();
    const engine::Vector3 g = rotation_ * engine::Vector3::forward();
    // The dot product limit of 0.999 allows the viewing direction to be about 2.6 degrees off.
    // Only the forward axes are compared, so a roll about them goes unnoticed.
    return (transform().position() - position_).magnitude() < kClose && engine::Vector3::Dot(f, g) > 1 - kClose;
}

void BoardView::Reflect(engine::Reflector& r) {
    // Read-only for scripts: whether the view is the default one.
    r.Property("m_bAtDefault", [this] { return AtDefault(); }, [](bool) {});
}

const engine::MethodTable* BoardView::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::For<BoardView>().Add("ResetView", &BoardView::ResetView);
    return &table;
}
