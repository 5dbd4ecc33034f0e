// Sits on the main camera and keeps the board view's default: the place the scene gives the
// camera. Each side's turn starts from it (the screens call ResetView when a turn's screen
// opens), so that a view one side turned, panned or zoomed never carries over to the other side
// or the next turn; the view's reset button calls it too.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class BoardView : public engine::Component {
    ENGINE_COMPONENT(BoardView)
public:
    // The one BoardView of the loaded scene, found on first use; null when the scene has none.
    static BoardView* instance();

    // Puts the camera back on the default view at once; a framing of the fugitive's options
    // (BoardFraming on the same camera) starts afresh from there.
    void ResetView();
    // True while the camera stands on the default view.
    bool AtDefault() const;

    // Takes the camera's place in the scene as the default view.
    void Awake() override;
    // Lists the fields under their names, for scene files and scripts.
    void Reflect(engine::Reflector& r) override;
    // The methods that buttons may name: ResetView.
    const engine::MethodTable* Methods() const override;

private:
    engine::Vector3 position_;
    engine::Quaternion rotation_;
};
