#include "tutorial/Dialog.h"

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "rules/GameData.h"
#include "tutorial/DialogSystem.h"
#include "ui/GUI_PanelManager.h"

ENGINE_REGISTER_COMPONENT(Dialog);

void Dialog::ShowDialog(const std::string& Text, bool ShowOkayButton, bool ShowNoButton, const std::string&) {
    GameData* game = GameData::instance();
    const bool detectivesTurn = game && game->m_iCurrentPlayer != 0;
    if (GUI_PanelManager* panels = GUI_PanelManager::instance())
        panels->SetSubpanelState(detectivesTurn ? "Detective" : "Nyxor", detectivesTurn ? "InfoPanel" : "PanelRight", true);
    if (engine::SceneObject* box = m_BoxNyxor.get()) box->SetActive(!detectivesTurn);
    if (engine::SceneObject* box = m_BoxDetective.get()) box->SetActive(detectivesTurn);
    toolkit::Label* label = detectivesTurn ? m_UILabelDetective.get() : m_UILabelNyxor.get();
    if (label) label->text(Text);
    else engine::Log::Error(std::string("Dialog: set ") + (detectivesTurn ? "m_UILabelDetective" : "m_UILabelNyxor") +
                                " to the speech bubble's label; the guide's text is not shown.", this);
    if (DialogSystem* dialogs = DialogSystem::instance()) {
        dialogs->SetDialogOkayButtons(ShowOkayButton);
        dialogs->SetDialogNoButtons(ShowNoButton);
    }
}

void Dialog::HideBoxes() {
    for (auto* box : {m_BoxNyxor.get(), m_BoxDetective.get()})
        if (box) box->SetActive(false);
}

void Dialog::Reflect(engine::Reflector& r) {
    r("m_UILabelNyxor", m_UILabelNyxor);
    r("m_UILabelDetective", m_UILabelDetective);
    r("m_BoxNyxor", m_BoxNyxor);
    r("m_BoxDetective", m_BoxDetective);
}

const engine::MethodTable* Dialog::Methods() const {
    static const engine::MethodTable table =
        engine::MethodTable::For<Dialog>().Add("HideDialog", &Dialog::HideDialog).Add("NextTake", &Dialog::NextTake);
    return &table;
}
