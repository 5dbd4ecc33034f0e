// The tutorial's dialog box: one speech-bubble label on the fugitive's screen and one on the
// detectives' screen. The guide speaks on the side whose turn it is.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/toolkit/Label.h"

class Dialog : public engine::Component {
    ENGINE_COMPONENT(Dialog)
public:
    // Shows `Text` (a text key or plain text) on the current side's label and opens its drawer
    // ("PanelRight" of "Nyxor", or "InfoPanel" of "Detective"); shows or hides the okay and no
    // buttons. `Charakter` is not used: the box shows the guide as the scene lays it out.
    void ShowDialog(const std::string& Text, bool ShowOkayButton, bool ShowNoButton, const std::string& Charakter);
    // Does nothing: the box closes with its drawer.
    void HideDialog() {}
    // Hides both sides' boxes: the guide is only on screen while a story speaks.
    void HideBoxes();
    // Moves the box on show to where it covers none of `avoid` (virtual rects of the controls the
    // take points at), on the side of the screen away from them; with nothing to avoid, to the
    // right. Where every place covers some, the one that covers least.
    void PlaceBox(const std::vector<engine::Rect>& avoid);
    // The box on show (the speaking side's), or null.
    engine::SceneObject* shownBox() const;

    // The most lines a bubble grows to; its label shows at most this many.
    static constexpr int kMaxLines = 10;
    // The part of the layout the box keeps to (virtual pixels): between the top bar and the row
    // of buttons, inside the margins.
    static constexpr engine::Rect kBoxArea = {-616, -188, 1232, 420};
    // Does nothing: the dialog system moves the story on.
    void NextTake() {}

    void Reflect(engine::Reflector& r) override;
    const engine::MethodTable* Methods() const override;

    engine::Ref<toolkit::Label> m_UILabelNyxor;      // the bubble's label on the fugitive's screen
    engine::Ref<toolkit::Label> m_UILabelDetective;  // the bubble's label on the detectives' screen
    // The boxes around the labels (guide picture, bubble, buttons); shown by ShowDialog on the
    // speaking side, hidden while no story runs. Unset, the labels stay as the scene has them.
    engine::Ref<engine::SceneObject> m_BoxNyxor;
    engine::Ref<engine::SceneObject> m_BoxDetective;

private:
    // The bubble around `label` (the sprite on its parent) grows upward to hold every line of the
    // label's text; it never shrinks below the size the scene gives it.
    void FitBubble(toolkit::Label& label);

    struct AuthoredBubble {
        bool known = false;
        float height = 0;   // the bubble's height in the scene
        float centreY = 0;  // its object's local y in the scene
        int maxLines = 0;   // the label's lines in the scene
    };
    AuthoredBubble m_AuthoredBubbles[2];  // the fugitive's, the detectives'
};
