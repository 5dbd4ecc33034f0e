// One board location as a button: its number on a location icon coloured by the kinds of
// transport that serve it (taxi only, with bus, with bus and underground), a "reached" tick and
// a pulsing selection ring.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/SlicedSprite.h"
#include "platform/toolkit/Sprite.h"

class NyxorLocationButton : public engine::Component {
    ENGINE_COMPONENT(NyxorLocationButton)
public:
    // The icons, by the transport that serves the location.
    static constexpr const char* kIconBlank = "Icon_Location";
    static constexpr const char* kIconTaxi = "Icon_Location_Yellow";
    static constexpr const char* kIconBus = "Icon_Location_YellowBlue";
    static constexpr const char* kIconUnderground = "Icon_Location_YellowBlueRed";

    // Shows location `_iWayPoint` (-1: blank) with its tick when `_bReached` and the ring
    // pulsing when `_bAnimate`; renames the object "WP<number>" when `_bSetName`.
    void Set(int32_t _iWayPoint, bool _bReached, bool _bAnimate, bool _bSetName);
    // Empties the label and shows the plain icon; the text is not shown, the stored values stay.
    void Set(const std::string& _svalue);
    // Starts or stops the selection ring's pulse (0.2 to 0.8 alpha, a second each way).
    void AnimateSelection(bool _bState);

    void Reflect(engine::Reflector& r) override;
    const engine::MethodTable* Methods() const override;

    engine::Ref<toolkit::SlicedSprite> m_BackGround;  // the location icon
    engine::Ref<toolkit::SlicedSprite> m_Selection;   // the selection ring, with an alpha tween
    engine::Ref<toolkit::Sprite> m_CheckBox;          // the "reached" tick; optional
    engine::Ref<toolkit::Label> m_Label;              // the location number
    int32_t m_iWayPoint = 0;                          // location shown; -1 blank
    bool m_bReached = false;                          // tick shown
    bool m_bAnimate = false;                          // ring pulsing

private:
    // The icon for a location: by the bus and underground bits of its transport flag.
    static const char* IconFor(int32_t transportFlag);
    static int32_t TransportFlagOf(int32_t waypoint);
    void ShowIcon(const char* sprite);
    void ShowTick(bool shown);
    void SetText(const std::string& text);
};
