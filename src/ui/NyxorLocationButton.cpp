/*
 * Turns a location number into what the button shows. The numeric Set stores the state, asks the
 * Map for the location's transport flag and picks the icon from its bits; -1 skips the lookup and
 * blanks the display. Each widget reference is tested before use, so a button that lacks a part
 * still updates the others. The text form of Set and AnimateSelection can also be called by name
 * through the method table.
 */
#include "ui/NyxorLocationButton.h"

#include "board/Map.h"
#include "board/Transportation.h"
#include "platform/engine/Log.h"
#include "platform/engine/MethodTable.h"
#include "platform/engine/SceneObject.h"
#include "platform/toolkit/TweenAlpha.h"

ENGINE_REGISTER_COMPONENT(NyxorLocationButton);

namespace {

constexpr float kPulseLow = 0.2f;
constexpr float kPulseHigh = 0.8f;
constexpr float kPulseSeconds = 1;

}  // namespace

void NyxorLocationButton::Set(int32_t _iWayPoint, bool _bReached, bool _bAnimate, bool _bSetName) {
    m_iWayPoint = _iWayPoint;
    m_bReached = _bReached;
    m_bAnimate = _bAnimate;
    if (_bSetName) gameObject()->name("WP" + std::to_string(_iWayPoint));
    // Reset first, because only the underground icon sets white below; a button reused for another
    // location would otherwise keep the white number.
    if (m_Label) m_Label->color(engine::Color::black());
    if (_iWayPoint == -1) {
        SetText("");
        ShowIcon(kIconBlank);
        ShowTick(false);
    } else {
        ShowTick(_bReached);
        SetText(std::to_string(_iWayPoint));
        // The test below compares pointers, not text. It works because IconFor returns this
        // class's own kIconUnderground.
        const char* icon = IconFor(TransportFlagOf(_iWayPoint));
        ShowIcon(icon);
        // The white number reads better on the darker three-coloured icon.
        if (icon == kIconUnderground && m_Label) m_Label->color(engine::Color::white());
    }
    // Runs for a blank button too, so -1 with _bAnimate set still shows the ring.
    AnimateSelection(_bAnimate);
}

// Unlike the numeric form, this leaves the tick, the ring and the label colour as they are.
void NyxorLocationButton::Set(const std::string& _svalue) {
    SetText("");
    ShowIcon(kIconBlank);
}

// Needs the ring and the TweenAlpha on its object; without the tween the ring is neither shown nor
// hidden.
void NyxorLocationButton::AnimateSelection(bool _bState) {
    toolkit::SlicedSprite* ring = m_Selection.get();
    if (!ring) return;
    auto* pulse = ring->gameObject()->GetComponent<toolkit::TweenAlpha>();
    if (!pulse) return;
    if (_bState) {
        ring->enabled(true);
        // Keeps the pulse going when game time is slowed or stopped.
        pulse->ignoreTimeScale = true;
        pulse->method = toolkit::Easing::EaseInOut;
        pulse->style = toolkit::TweenStyle::PingPong;
        pulse->duration = kPulseSeconds;
        pulse->from = kPulseLow;
        pulse->to = kPulseHigh;
        pulse->enabled(true);
    } else {
        ring->enabled(false);
        pulse->enabled(false);
    }
}

// Without the bus bit the result is the taxi icon, whatever the subway bit says. The subway bit
// only decides between the other two.
const char* NyxorLocationButton::IconFor(int32_t transportFlag) {
    if (!HasTransport(transportFlag, Transportation::Bus)) return kIconTaxi;
    if (!HasTransport(transportFlag, Transportation::Subway)) return kIconBus;
    return kIconUnderground;
}

// Returns 0 when there is no Map or the Map does not know the number, which IconFor turns into the
// taxi icon.
int32_t NyxorLocationButton::TransportFlagOf(int32_t waypoint) {
    Map* map = Map::instance();
    if (!map) {
        engine::Log::Error("NyxorLocationButton: the scene has no Map, so location " + std::to_string(waypoint) +
                           " shows the taxi icon.");
        return 0;
    }
    const Waypoint* wp = map->GetWaypoint(waypoint);
    return wp ? wp->GetTransportationFlag() : 0;
}

void NyxorLocationButton::ShowIcon(const char* sprite) {
    if (m_BackGround) m_BackGround->spriteName(sprite);
}

void NyxorLocationButton::ShowTick(bool shown) {
    if (m_CheckBox) m_CheckBox->enabled(shown);
}

void NyxorLocationButton::SetText(const std::string& text) {
    if (m_Label) m_Label->text(text);
}

void NyxorLocationButton::Reflect(engine::Reflector& r) {
    r("m_BackGround", m_BackGround);
    r("m_Selection", m_Selection);
    r("m_CheckBox", m_CheckBox);
    r("m_Label", m_Label);
    r("m_iWayPoint", m_iWayPoint);
    r("m_bReached", m_bReached);
    r("m_bAnimate", m_bAnimate);
}

// The cast picks the text overload, since the name Set alone is ambiguous. The table is built on
// the first call and shared by all buttons, so the returned pointer stays valid.
const engine::MethodTable* NyxorLocationButton::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::For<NyxorLocationButton>()
        .Add("Set", static_cast<void (NyxorLocationButton::*)(const std::string&)>(&NyxorLocationButton::Set))
        .Add("AnimateSelection", &NyxorLocationButton::AnimateSelection);
    return &table;
}
