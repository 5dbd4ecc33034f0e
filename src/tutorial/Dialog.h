// The tutorial's dialog box: one speech-bubble label on the fugitive's screen and one on the
// detectives' screen. The guide speaks on the side whose turn it is.
#pragma once

#include <string>

#include "platform/engine/Component.h"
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
};
