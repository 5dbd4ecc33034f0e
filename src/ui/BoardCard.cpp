#include "ui/BoardCard.h"

#include <algorithm>

#include "platform/engine/Camera.h"
#include "platform/engine/LayoutRect.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneLoader.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/SlicedSprite.h"
#include "platform/toolkit/UiRoot.h"

ENGINE_REGISTER_COMPONENT(BoardCard);

bool BoardCard::MakeCard() {
    if (card_) return true;
    toolkit::UiRoot* root = toolkit::UiRoot::Find();
    if (!root) return false;
    card_ = engine::Instantiate(m_CardTemplate, root->gameObject());
    if (!card_ && !missingReported_) {
        missingReported_ = true;
        engine::Log::Error("BoardCard on " + gameObject()->name() +
                               ": its card template cannot be made; set m_CardTemplate to a UI template",
                           this);
    }
    return card_ != nullptr;
}

void BoardCard::LateUpdate() {
    if (!MakeCard()) return;
    Place();
}

void BoardCard::Place() {
    engine::Camera* camera = engine::Camera::main();
    toolkit::UiRoot* root = toolkit::UiRoot::Of(*card_);
    const engine::Vector3 at = camera ? camera->WorldToScreenPoint(transform().position()) : engine::Vector3{};
    const bool seen = camera && camera->enabled() && root && at.z > 0;
    if (card_->activeSelf() != seen) card_->SetActive(seen);
    if (!seen) return;

    auto* source = gameObject()->GetComponentInChildren<toolkit::Label>();
    auto* text = card_->GetComponentInChildren<toolkit::Label>();
    auto* back = card_->GetComponent<toolkit::SlicedSprite>();
    if (source && text && source->text() != shown_) {
        shown_ = source->text();
        text->text(shown_);
    }
    engine::Vector2 size{0, 0};
    if (text) {
        const engine::Vector2 printed = text->printedSize();
        size = {printed.x + 2 * m_fPadding, printed.y + 2 * m_fPadding};
        if (back) back->size(size);
    }
    // Above the point, or below its foot where the free part has no room above; inside the
    // free part (and the screen) even when the point lies near an edge.
    const engine::Rect free = engine::Within(engine::LayoutRect(m_v2AreaMin, m_v2AreaMax), root->visibleRect());
    const float left = free.x, right = free.x + free.width, bottom = free.y, top = free.y + free.height;
    engine::Vector2 centre = root->ScreenToVirtual({at.x, at.y});
    centre.y += m_fLift + size.y / 2;
    if (centre.y + size.y / 2 + m_fMargin > top) {
        engine::SceneObject* foot = gameObject()->parent();
        const engine::Vector3 below = foot ? camera->WorldToScreenPoint(foot->transform().position()) : at;
        if (below.z > 0) centre.y = root->ScreenToVirtual({below.x, below.y}).y - m_fLift - size.y / 2;
    }
    const float halfW = size.x / 2 + m_fMargin, halfH = size.y / 2 + m_fMargin;
    auto clamped = [&](engine::Vector2 c) {
        return engine::Vector2{std::clamp(c.x, left + halfW, std::max(left + halfW, right - halfW)),
                               std::clamp(c.y, bottom + halfH, std::max(bottom + halfH, top - halfH))};
    };
    const engine::Vector2 wanted = clamped(centre);
    card_->transform().localPosition({wanted.x, wanted.y, 0});

    // Clear of the screen's cards: the card lies under every panel, so one over it hides it.
    // The places tried are the wanted one and those just beside each card's edges (in x and y
    // alike, so that it can also get past two cards), within the free part; the nearest place
    // that no card covers and that leaves the point and its foot uncovered wins.
    const std::vector<engine::Rect> cards = ScreenCards(*root);
    auto rectAt = [&](engine::Vector2 c) {
        return engine::Rect{c.x - size.x / 2, c.y - size.y / 2, size.x, size.y};
    };
    auto overlaps = [&](const engine::Rect& a, const engine::Rect& b) {
        return a.x < b.x + b.width + m_fMargin && b.x < a.x + a.width + m_fMargin &&
               a.y < b.y + b.height + m_fMargin && b.y < a.y + a.height + m_fMargin;
    };
    auto freeAt = [&](engine::Vector2 c) {
        const engine::Rect r = rectAt(c);
        for (const engine::Rect& k : cards)
            if (overlaps(r, k)) return false;
        return true;
    };
    if (freeAt(wanted)) return;
    std::vector<engine::Vector2> uncovered{root->ScreenToVirtual({at.x, at.y})};
    if (engine::SceneObject* foot = gameObject()->parent()) {
        const engine::Vector3 f = camera->WorldToScreenPoint(foot->transform().position());
        if (f.z > 0) uncovered.push_back(root->ScreenToVirtual({f.x, f.y}));
    }
    std::vector<float> xs{wanted.x}, ys{wanted.y};
    for (const engine::Rect& k : cards) {
        xs.push_back(k.x - m_fMargin - size.x / 2 - 1);
        xs.push_back(k.x + k.width + m_fMargin + size.x / 2 + 1);
        ys.push_back(k.y - m_fMargin - size.y / 2 - 1);
        ys.push_back(k.y + k.height + m_fMargin + size.y / 2 + 1);
    }
    bool found = false;
    engine::Vector2 best = wanted;
    float bestDistance = 0;
    for (float x : xs)
        for (float y : ys) {
            const engine::Vector2 c = clamped({x, y});
            if (!freeAt(c)) continue;
            const engine::Rect r = rectAt(c);
            if (std::any_of(uncovered.begin(), uncovered.end(), [&](engine::Vector2 p) { return r.Contains(p); }))
                continue;
            const float d = (c.x - wanted.x) * (c.x - wanted.x) + (c.y - wanted.y) * (c.y - wanted.y);
            if (!found || d < bestDistance) {
                found = true;
                best = c;
                bestDistance = d;
            }
        }
    // With no free place the wanted one stays: the card is then partly hidden, as before.
    if (found) card_->transform().localPosition({best.x, best.y, 0});
}

std::vector<engine::Rect> BoardCard::ScreenCards(const toolkit::UiRoot& root) const {
    std::vector<engine::Rect> out;
    const engine::Rect screen = root.visibleRect();
    // The cards, and the handles of the drawers: a handle stands out of its drawer's edge, also
    // when the drawer is in, and would cut the card's text where it reaches past that edge.
    for (toolkit::Sprite* s : engine::Scene::Active().FindObjectsOfType<toolkit::Sprite>()) {
        engine::SceneObject* o = s->gameObject();
        const bool covers = s->spriteName() == m_sScreenCardSprite ||
                            (!m_sScreenHandleSprite.empty() && s->spriteName() == m_sScreenHandleSprite);
        if (!covers || o == card_.get() || o->transform().IsChildOf(card_->transform())) continue;
        if (toolkit::UiRoot::Of(*o) != &root || !toolkit::Widget::IsVisible(*o)) continue;
        const engine::Rect r = s->virtualRect();
        // a drawer pushed out of the screen covers nothing
        if (r.x >= screen.x + screen.width || r.x + r.width <= screen.x || r.y >= screen.y + screen.height ||
            r.y + r.height <= screen.y)
            continue;
        out.push_back(r);
    }
    return out;
}

void BoardCard::OnEnable() {
    if (card_) card_->SetActive(true);
}

void BoardCard::OnDisable() {
    if (card_) card_->SetActive(false);
}

void BoardCard::OnDestroy() {
    if (card_) engine::Destroy(card_.get());
    card_ = nullptr;
}

void BoardCard::Reflect(engine::Reflector& r) {
    r("m_CardTemplate", m_CardTemplate);
    r("m_fLift", m_fLift);
    r("m_fPadding", m_fPadding);
    r("m_fMargin", m_fMargin);
    r("m_v2AreaMin", m_v2AreaMin);
    r("m_v2AreaMax", m_v2AreaMax);
    r("m_sScreenCardSprite", m_sScreenCardSprite);
    r("m_sScreenHandleSprite", m_sScreenHandleSprite);
}
