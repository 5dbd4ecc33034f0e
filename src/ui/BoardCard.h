// Shows the text of a point of the 3D board on a card of the UI, where players read it: the card
// faces the viewer whatever the camera's angle, stands just above the point's place on the
// screen, and is sized to its text. It stays inside the part of the screen given to it
// (m_v2AreaMin/Max); where there is no room above the point it stands below the foot of its
// object instead (the parent's place, the landmark under the answer). It keeps clear of the
// screen's cards (every shown sliced sprite `m_sScreenCardSprite` of its UI, such as the heading's
// card or a drawer): where one would cover it, it moves to the nearest place beside that card
// which neither another card nor the point and its foot are in. The card
// lies in the UI's bottom layer, under every panel, as the board does; it takes no taps, so the
// board under it can still be tapped.
//
// The text is the first label on this object or below it (the 3D scene keeps the words, the UI
// shows them). The card is an instance of `m_CardTemplate` made below the scene's UI root on the
// first frame; it hides while the point is behind the camera, and goes with this object.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"

namespace toolkit {
class Label;
class UiRoot;
}

class BoardCard : public engine::Component {
    ENGINE_COMPONENT(BoardCard)
public:
    // The card on the UI, once made (null before the first frame and without a UI root).
    engine::SceneObject* card() const { return card_.get(); }

    // Places the card after the camera has moved this frame.
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Lists the fields under their names, for scene files.
    void Reflect(engine::Reflector& r) override;

    // ---- the authors' values, kept with the scene ----
    engine::Template m_CardTemplate;  // a sliced sprite (the card) with a label below it
    float m_fLift = 16;               // virtual pixels between the point and the card's lower edge
    float m_fPadding = 16;            // virtual pixels around the text
    float m_fMargin = 8;              // virtual pixels kept from the free part's edges
    engine::Vector2 m_v2AreaMin{0, 0};      // the free part: layout pixels from the top-left
    engine::Vector2 m_v2AreaMax{1280, 720};
    std::string m_sScreenCardSprite = "panel";  // the sprite the screens draw their cards with

private:
    bool MakeCard();
    void Place();
    // The rects (virtual pixels of `root`) of the screen's cards that are shown now.
    std::vector<engine::Rect> ScreenCards(const toolkit::UiRoot& root) const;

    engine::Ref<engine::SceneObject> card_;
    std::string shown_;  // the text the card shows
    bool missingReported_ = false;
};
