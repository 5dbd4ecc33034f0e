#include "ui/BoardCard.h"

#include <algorithm>

#include "platform/engine/Camera.h"
#include "platform/engine/Log.h"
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
    const engine::Rect screen = root->visibleRect();
    const float left = std::max(screen.x, m_v2AreaMin.x - 640), right = std::min(screen.x + screen.width, m_v2AreaMax.x - 640);
    const float bottom = std::max(screen.y, 360 - m_v2AreaMax.y), top = std::min(screen.y + screen.height, 360 - m_v2AreaMin.y);
    engine::Vector2 centre = root->ScreenToVirtual({at.x, at.y});
    centre.y += m_fLift + size.y / 2;
    if (centre.y + size.y / 2 + m_fMargin > top) {
        engine::SceneObject* foot = gameObject()->parent();
        const engine::Vector3 below = foot ? camera->WorldToScreenPoint(foot->transform().position()) : at;
        if (below.z > 0) centre.y = root->ScreenToVirtual({below.x, below.y}).y - m_fLift - size.y / 2;
    }
    const float halfW = size.x / 2 + m_fMargin, halfH = size.y / 2 + m_fMargin;
    centre.x = std::clamp(centre.x, left + halfW, std::max(left + halfW, right - halfW));
    centre.y = std::clamp(centre.y, bottom + halfH, std::max(bottom + halfH, top - halfH));
    card_->transform().localPosition({centre.x, centre.y, 0});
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
}
