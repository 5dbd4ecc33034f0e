/*
 * Shows the guide's words in a speech bubble on the side whose turn it is, and finds a place for
 * the box that leaves the controls in question visible. ShowDialog picks the side, fills the
 * label, lets FitBubble grow the bubble and sets the dialog buttons through DialogSystem. PlaceBox
 * works afterwards on whichever box is active, measuring it as it is drawn, so it has to run after
 * the text is set.
 */
#include "tutorial/Dialog.h"

#include <algorithm>
#include <limits>

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/toolkit/Font.h"
#include "platform/toolkit/Sprite.h"
#include "platform/toolkit/TextLayout.h"
#include "platform/toolkit/UiRoot.h"
#include "rules/GameData.h"
#include "tutorial/DialogSystem.h"
#include "ui/GUI_PanelManager.h"

ENGINE_REGISTER_COMPONENT(Dialog);

void Dialog::ShowDialog(const std::string& Text, bool ShowOkayButton, bool ShowNoButton, const std::string&) {
    GameData* game = GameData::instance();
    // Player 0 is the fugitive. Without game data the fugitive's side is used.
    const bool detectivesTurn = game && game->m_iCurrentPlayer != 0;
    if (GUI_PanelManager* panels = GUI_PanelManager::instance())
        panels->SetSubpanelState(detectivesTurn ? "Detective" : "Nyxor", detectivesTurn ? "InfoPanel" : "PanelRight", true);
    if (engine::SceneObject* box = m_BoxNyxor.get()) box->SetActive(!detectivesTurn);
    if (engine::SceneObject* box = m_BoxDetective.get()) box->SetActive(detectivesTurn);
    toolkit::Label* label = detectivesTurn ? m_UILabelDetective.get() : m_UILabelNyxor.get();
    if (label) {
        label->text(Text);
        FitBubble(*label);
    } else engine::Log::Error(std::string("Dialog: set ") + (detectivesTurn ? "m_UILabelDetective" : "m_UILabelNyxor") +
                                " to the speech bubble's label; the guide's text is not shown.", this);
    // The buttons are set even when the label is missing, so the player can still answer the take.
    if (DialogSystem* dialogs = DialogSystem::instance()) {
        dialogs->SetDialogOkayButtons(ShowOkayButton);
        dialogs->SetDialogNoButtons(ShowNoButton);
    }
}

void Dialog::HideBoxes() {
    for (auto* box : {m_BoxNyxor.get(), m_BoxDetective.get()})
        if (box) box->SetActive(false);
}

engine::SceneObject* Dialog::shownBox() const {
    // Looks at the box's own active flag, not at its parents, so a box inside a closed drawer
    // still counts. If both are active, the fugitive's is returned.
    for (engine::SceneObject* box : {m_BoxNyxor.get(), m_BoxDetective.get()})
        if (box && box->activeSelf()) return box;
    return nullptr;
}

namespace {

bool Overlaps(const engine::Rect& a, const engine::Rect& b) {
    // The comparisons are strict, so rectangles that only share an edge do not overlap.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

float OverlapArea(const engine::Rect& a, const engine::Rect& b) {
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    // Both signs need the test: for rectangles apart in both directions, -10 times -5 would
    // otherwise pass as an area of 50.
    return w > 0 && h > 0 ? w * h : 0;
}

}  // namespace

void Dialog::FitBubble(toolkit::Label& label) {
    engine::Transform* parent = label.transform().parent();
    auto* bubble = parent ? parent->gameObject()->GetComponent<toolkit::Sprite>() : nullptr;
    AuthoredBubble& authored = m_AuthoredBubbles[&label == m_UILabelDetective.get() ? 1 : 0];
    // The scene's sizes are taken once per label, before the first change. Taken again later, a
    // grown bubble would pass for the authored one and could never return to its old size.
    if (!authored.known)
        authored = {true, bubble ? bubble->height() : 0, parent ? parent->localPosition().y : 0, label.maxLines()};
    // Laid out separately from the label's own line limit, because the count must include lines
    // the label would cut off.
    const toolkit::LaidOutText all = toolkit::TextLayout::Layout(toolkit::Font::Get(label.font()), label.text(),
                                                                 static_cast<float>(label.fontSize()),
                                                                 static_cast<float>(label.lineWidth()), 0);
    const int needed = std::max(1, static_cast<int>(all.lines.size()));
    if (needed > kMaxLines)
        engine::Log::Warning("Dialog: a guide's text needs " + std::to_string(needed) + " lines and the bubble shows " +
                                 std::to_string(kMaxLines) + "; shorten it: \"" + label.text() + "\"",
                             this);
    const int lines = std::min(needed, kMaxLines);
    label.maxLines(std::max(authored.maxLines, lines));
    if (!bubble) return;
    // The authored bubble's room around its authored lines stays around the grown text.
    const float padding = std::max(0.0f, authored.height - static_cast<float>(authored.maxLines) * all.lineHeight);
    const float height = std::max(authored.height, static_cast<float>(lines) * all.lineHeight + padding);
    bubble->height(height);
    engine::Vector3 p = parent->localPosition();
    p.y = authored.centreY - authored.height / 2 + height / 2;  // the bottom edge stays
    parent->localPosition(p);
}

void Dialog::PlaceBox(const std::vector<engine::Rect>& avoid) {
    engine::SceneObject* box = shownBox();
    toolkit::UiRoot* root = box ? toolkit::UiRoot::Of(*box) : nullptr;
    engine::Transform* parent = box ? box->transform().parent() : nullptr;
    if (!root || !parent) return;
    // The box's footprint around its own origin, from every widget it draws.
    const engine::Vector2 origin = root->ToVirtual(box->transform(), {0, 0, 0});
    // The bounds start inside out, so the first widget with a size sets all four. If none has one,
    // left stays greater than right and the box is not moved.
    float left = std::numeric_limits<float>::max(), bottom = left, right = -left, top = -left;
    for (toolkit::Widget* w : box->GetComponentsInChildren<toolkit::Widget>(engine::Inactive::Exclude)) {
        const engine::Rect r = w->virtualRect();
        if (r.width <= 0 || r.height <= 0) continue;
        left = std::min(left, r.x - origin.x);
        bottom = std::min(bottom, r.y - origin.y);
        right = std::max(right, r.x + r.width - origin.x);
        top = std::max(top, r.y + r.height - origin.y);
    }
    if (left > right) return;
    const engine::Rect area = kBoxArea;
    // These are origins, not edges: a box reaching from -200 to 200 around its origin gets x =
    // -616 + 200 = -416 on the left and 616 - 200 = 416 on the right.
    const float xLeft = area.x - left, xRight = area.x + area.width - right;
    const float yMiddle = area.y + area.height / 2 - (top + bottom) / 2;
    const float yHigh = area.y + area.height - top, yLow = area.y - bottom;
    // Away from what it points at: the side opposite the middle of those controls.
    float middle = 0;
    for (const engine::Rect& r : avoid) middle += r.x + r.width / 2;
    const bool awayIsLeft = !avoid.empty() && middle / static_cast<float>(avoid.size()) > 0;
    const float xs[] = {awayIsLeft ? xLeft : xRight, awayIsLeft ? xRight : xLeft};
    const float ys[] = {yMiddle, yHigh, yLow};
    engine::Vector2 best = {xs[0], ys[0]};
    float bestCover = std::numeric_limits<float>::max();
    for (float x : xs)
        for (float y : ys) {
            const engine::Rect at = {x + left, y + bottom, right - left, top - bottom};
            float cover = 0;
            // The extra 1 per rectangle makes even a sliver of overlap count, and favours covering
            // fewer controls: two overlaps of 50 cost 102, one of 100 costs 101.
            for (const engine::Rect& r : avoid) cover += Overlaps(at, r) ? OverlapArea(at, r) + 1 : 0;
            if (cover < bestCover && bestCover > 0) {
                bestCover = cover;
                best = {x, y};
            }
        }
    // The chosen point is in virtual pixels and has to be turned into the parent's local space.
    box->transform().localPosition(root->FromVirtual(*parent, best));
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
