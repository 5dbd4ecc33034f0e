/*
 * Reads the pointer once per frame and turns it into handler calls. Update asks Under for the
 * object below the pointer, which either reuses the last answer or runs Pick: tap areas of the UI
 * roots first, then colliders. Press, Drag and Release then share the pressed object, the pressing
 * and dragging flags and the last pointer position, and Release decides between the end of a drag
 * and a click. Calls to handlers go through Notify, which works on a list gathered beforehand.
 */
#include "platform/toolkit/EventSystem.h"

#include <unordered_map>
#include <utility>

#include <algorithm>

#include <functional>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Collider.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Input.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/toolkit/PointerHandler.h"
#include "platform/toolkit/TapArea.h"
#include "platform/toolkit/UiRoot.h"
#include "platform/toolkit/UiWalker.h"
#include "platform/toolkit/Widget.h"

namespace toolkit {

ENGINE_REGISTER_COMPONENT(EventSystem);

namespace {

// Whether an event also reaches the handlers above the hit object that ask for child events.
enum class Bubble { No, Yes };

// The object's own handlers come first and need not ask for child events; with Bubble::Yes the
// ancestors that do ask follow, nearest first. The list holds Refs rather than plain pointers, so
// a handler destroyed by an earlier call reads as null.
void Notify(engine::SceneObject* object, Bubble bubble, const std::function<void(PointerHandler&)>& call) {
    if (!object) return;
    std::vector<engine::Ref<engine::Component>> targets;
    for (auto& c : object->components())
        if (dynamic_cast<PointerHandler*>(c.get()) && c->isActiveAndEnabled()) targets.emplace_back(c.get());
    if (bubble == Bubble::Yes)
        for (engine::SceneObject* o = object->parent(); o; o = o->parent())
            for (auto& c : o->components())
                if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && h->WantsChildEvents() && c->isActiveAndEnabled())
                    targets.emplace_back(c.get());
    // The event goes to every handler that listened when it happened, also when an earlier
    // handler's action hides the object (a yes button that closes its own drawer still plays its
    // sound and tells the tutorial). Handlers destroyed meanwhile are skipped.
    for (auto& t : targets)
        if (engine::Component* c = t.get()) call(*dynamic_cast<PointerHandler*>(c));
}

// The drawing key of the topmost widget that a tap area stands for: the widget on its own
// object, else the topmost below it, else its object's place.
LayerKey TapKey(const std::vector<ObjectFrame>& frames, const ObjectFrame& f) {
    auto widgetKey = [](const ObjectFrame& frame, std::optional<LayerKey>& best) {
        for (auto& c : frame.object->components())
            if (auto* w = dynamic_cast<const Widget*>(c.get()); w && w->alive() && w->enabled()) {
                LayerKey k = UiWalker::KeyOf(frame, *w);
                if (!best || *best < k) best = k;
            }
    };
    std::optional<LayerKey> best;
    widgetKey(f, best);
    // The walk lists an object's descendants right after it, so the indices from f.index + 1 up
    // to, but not including, subtreeEnd are exactly its subtree.
    if (!best)
        for (int i = f.index + 1; i < f.subtreeEnd; ++i) widgetKey(frames[i], best);
    if (best) return *best;
    // INT_MIN as depth places a tap area without any widget behind the widgets of its own panel.
    return {f.panelDepth, f.panelIndex, INT_MIN, f.index};
}

struct UiHit {
    engine::SceneObject* object = nullptr;
    int rootIndex = -1;
    LayerKey key;
};

// The frames of a root's walk whose objects carry a tap area, by their index: found again only
// after the scene's structure changed (the walk's frames stay the same objects until then).
const std::vector<std::pair<size_t, const TapArea*>>& TapsOf(const UiRoot& root, const std::vector<ObjectFrame>& frames) {
    static uint64_t structure = ~uint64_t{0};
    static std::unordered_map<const UiRoot*, std::vector<std::pair<size_t, const TapArea*>>> cache;
    const uint64_t now = engine::Scene::Active().structure();
    if (now != structure) {
        cache.clear();
        structure = now;
    }
    // A root without tap areas gets an empty entry, so it is not searched again either. The stored
    // indices refer to the walk's order and the pointers are plain ones, so both hold only while
    // the structure number stays the same.
    auto [it, fresh] = cache.try_emplace(&root);
    if (fresh)
        for (size_t i = 0; i < frames.size(); ++i)
            if (auto* tap = frames[i].object->GetComponent<TapArea>()) it->second.emplace_back(i, tap);
    return it->second;
}

UiHit HitTestUi(engine::Vector2 screen) {
    UiHit best;
    std::vector<UiRoot*> roots = UiRoot::All();
    for (int r = 0; r < static_cast<int>(roots.size()); ++r) {
        engine::Vector2 p = roots[r]->ScreenToVirtual(screen);
        std::vector<ObjectFrame> frames = UiWalker::Walk(*roots[r]);
        for (auto [i, tap] : TapsOf(*roots[r], frames)) {
            const ObjectFrame& f = frames[i];
            // The cached list depends on the scene's structure alone, so enabled state, alpha,
            // clip and rect are read anew on each test.
            if (!tap->enabled() || f.inheritedAlpha <= 0.001f) continue;
            if (f.clip && !f.clip->Contains(p)) continue;
            if (!tap->virtualRect().Contains(p)) continue;
            LayerKey key = TapKey(frames, f);
            // A later root beats an earlier one whatever their keys are; keys decide only within
            // one root. With equal keys the area found first stays.
            if (!best.object || r > best.rootIndex || (r == best.rootIndex && best.key < key))
                best = {f.object, r, key};
        }
    }
    return best;
}

engine::SceneObject* HitTestWorld(engine::Vector2 screen) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return nullptr;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(camera->ScreenPointToRay({screen.x, screen.y, 0}), hit)) return nullptr;
    return hit.collider ? hit.collider->gameObject() : nullptr;
}

// Converts pointer distances to virtual pixels: at a scale of 1.5, 12 screen pixels are 8 virtual
// ones. Without a root, or with a scale that is not positive, distances stay in screen pixels.
float VirtualPerScreenPixel() {
    UiRoot* root = UiRoot::Find();
    float s = root ? root->scale() : 1;
    return s > 0 ? 1 / s : 1;
}

engine::Vector2 PointerPosition() {
    engine::Vector3 m = engine::Input::mousePosition();
    return {m.x, m.y};
}

}  // namespace

EventSystem* EventSystem::current() {
    for (EventSystem* e : engine::Scene::Active().FindObjectsOfType<EventSystem>())
        if (e->isActiveAndEnabled()) return e;
    return nullptr;
}

bool EventSystem::IsPointerOverUi() { return HitTest(PointerPosition()) != nullptr; }

engine::SceneObject* EventSystem::HitTest(engine::Vector2 screenPoint) { return HitTestUi(screenPoint).object; }

engine::SceneObject* EventSystem::Pick(engine::Vector2 screenPoint) {
    if (engine::SceneObject* ui = HitTest(screenPoint)) return ui;
    return HitTestWorld(screenPoint);
}

std::optional<engine::Vector2> EventSystem::ScreenPointOf(const engine::SceneObject& object) {
    auto* tap = object.GetComponent<TapArea>();
    UiRoot* root = UiRoot::Of(object);
    if (!tap || !root) return std::nullopt;
    engine::Rect l = tap->localRect();
    engine::Vector2 centre = root->ToVirtual(object.transform(), {l.x + l.width / 2, l.y + l.height / 2, 0});
    return root->VirtualToScreen(centre);
}

bool EventSystem::IsHovered(const engine::SceneObject& object) {
    EventSystem* e = current();
    return e && e->hovered_.get() == &object;
}

void EventSystem::Select(engine::SceneObject* object) {
    if (selected_.get() == object) return;
    engine::SceneObject* old = selected_.get();
    // Stored before the calls go out, so a handler that asks for the selected object already gets
    // the new one.
    selected_ = object;
    Notify(old, Bubble::No, [](PointerHandler& h) { h.OnSelect(false); });
    Notify(object, Bubble::No, [](PointerHandler& h) { h.OnSelect(true); });
}

void EventSystem::IgnoreTapsFor(float seconds) {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // values.
    if (!(seconds > 0)) return;
    // A shorter request does not cut a longer one: with taps ignored until 10.0, asking for 0.2
    // seconds at 9.5 gives 9.7 and leaves 10.0 in place.
    ignoreTapsUntil_ = std::max(ignoreTapsUntil_, engine::Time::unscaledTime() + seconds);
}

float EventSystem::tapsIgnoredFor() const {
    const double left = ignoreTapsUntil_ - engine::Time::unscaledTime();
    return left > 0 ? static_cast<float>(left) : 0.0f;
}

bool EventSystem::TapsIgnoredNow() {
    EventSystem* e = current();
    return e && e->tapsIgnoredFor() > 0;
}

engine::SceneObject* EventSystem::Under(engine::Vector2 screen, bool pointerActive) {
    // Without a main camera the pose keeps its default values, so a camera that appears at another
    // pose changes the key and forces a new test.
    PickKey key{screen, engine::Scene::Active().structure(), engine::Screen::width(), engine::Screen::height(), {}, {}};
    if (engine::Camera* camera = engine::Camera::main())
        key.cameraPosition = camera->transform().position(), key.cameraRotation = camera->transform().rotation();
    // Presses, drags and releases always test again, and so does every frame while something
    // moves by itself (a panel sliding under a pointer that stands still).
    if (pointerActive || engine::FrameLoop::MovingByItself() || lastPick_ != key) {
        lastUnder_ = Pick(screen);
        lastPick_ = key;
    }
    // Held as a Ref, so a reused answer is null once its object has been destroyed.
    return lastUnder_.get();
}

void EventSystem::Update() {
    engine::Vector2 screen = PointerPosition();
    engine::Vector2 scroll = engine::Input::mouseScrollDelta();
    const bool active = engine::Input::GetButtonDown("Fire1") || engine::Input::GetButton("Fire1") ||
                        engine::Input::GetButtonUp("Fire1") || scroll.x != 0 || scroll.y != 0;
    engine::SceneObject* under = Under(screen, active);
    // Hover is frozen while a press is held; Release brings it up to date.
    if (!pressing_) SetHovered(under);
    // A press that is turned away here leaves `pressing_` unset, so holding and releasing it do
    // nothing either, even if the ignored time runs out meanwhile.
    if (engine::Input::GetButtonDown("Fire1") && tapsIgnoredFor() <= 0) Press(under, screen);
    else if (pressing_ && engine::Input::GetButton("Fire1")) Drag(screen);
    // Not an else branch: when the button goes down and up within one frame, the press and its
    // release are both handled.
    if (pressing_ && engine::Input::GetButtonUp("Fire1")) Release(under);
    if ((scroll.x != 0 || scroll.y != 0) && under)
        Notify(under, Bubble::Yes, [scroll](PointerHandler& h) { h.OnScroll(scroll); });
}

// Forgets the pointer's state without telling the handlers. A button still held when the system is
// enabled again has no effect until it goes down anew. The selection is kept.
void EventSystem::OnDisable() {
    hovered_ = nullptr;
    pressed_ = nullptr;
    pressing_ = dragging_ = false;
}

void EventSystem::SetHovered(engine::SceneObject* object) {
    if (hovered_.get() == object) return;
    engine::SceneObject* old = hovered_.get();
    hovered_ = object;
    Notify(old, Bubble::No, [](PointerHandler& h) { h.OnHover(false); });
    Notify(object, Bubble::No, [](PointerHandler& h) { h.OnHover(true); });
}

// `object` may be null: a press on empty space still counts as held, and it clears the selection.
void EventSystem::Press(engine::SceneObject* object, engine::Vector2 screen) {
    SetHovered(object);
    pressing_ = true;
    dragging_ = false;
    pressed_ = object;
    pressPoint_ = lastPoint_ = screen;
    Notify(object, Bubble::Yes, [](PointerHandler& h) { h.OnPress(true); });
    Select(object);
}

void EventSystem::Drag(engine::Vector2 screen) {
    float k = VirtualPerScreenPixel();
    if (!dragging_) {
        if ((screen - pressPoint_).magnitude() * k <= kDragThreshold) return;
        dragging_ = true;
        // Starting from the press point makes the first delta cover the whole way. At scale 1, a
        // press at x 100 moved to 105 sends nothing; at 112 it sends 12, and at 115 another 3.
        lastPoint_ = pressPoint_;
    }
    engine::Vector2 delta = (screen - lastPoint_) * k;
    lastPoint_ = screen;
    if (delta.x == 0 && delta.y == 0) return;
    Notify(pressed_.get(), Bubble::Yes, [delta](PointerHandler& h) { h.OnDrag(delta); });
}

void EventSystem::Release(engine::SceneObject* over) {
    engine::SceneObject* pressed = pressed_.get();
    bool dragged = dragging_;
    // Cleared before any handler runs, so handlers find no press in progress. From here on the
    // local copies say what was pressed and whether it was dragged; a drag that returns to its
    // start is still no click.
    pressing_ = dragging_ = false;
    pressed_ = nullptr;
    Notify(pressed, Bubble::Yes, [](PointerHandler& h) { h.OnPress(false); });
    if (dragged) Notify(pressed, Bubble::Yes, [](PointerHandler& h) { h.OnDragEnd(); });
    // Something that came up on the pressed object meanwhile (a marking ring on a board point)
    // is part of it: the finger is still over it.
    else if (pressed && over && over->transform().IsChildOf(pressed->transform())) Click(*pressed);
    SetHovered(over);
}

void EventSystem::Click(engine::SceneObject& object) {
    // OnClick may destroy the object; the Ref then turns null and the double click is not sent.
    engine::Ref<engine::SceneObject> keep(&object);
    Notify(&object, Bubble::No, [](PointerHandler& h) { h.OnClick(); });
    double now = engine::Time::unscaledTime();
    if (lastClicked_.get() == &object && now - lastClickTime_ <= kDoubleClickSeconds) {
        // Forgetting the object makes a third quick click start a new pair: clicks at 0, 0.3, 0.6
        // and 0.9 seconds give double clicks at 0.3 and 0.9 only.
        lastClicked_ = nullptr;
        if (keep) Notify(keep.get(), Bubble::No, [](PointerHandler& h) { h.OnDoubleClick(); });
        return;
    }
    lastClicked_ = keep;
    lastClickTime_ = now;
}

}  // namespace toolkit
