// Sits on the main camera and keeps the fugitive's move options out from under the cards of his
// screen. While location points are lit on the board and the framing panel ("Nyxor") is the
// current one, the view glides (eased, frame-loop time) so that the fugitive's location and the lit
// points lie in the part of the screen that no card covers, as close as that part allows; when the
// options go away or the screen changes, it glides back to the view it left.
//
// The free part of the screen is a fixed rectangle of the 1280 x 720 layout per state: the drawer
// ("PanelRight") in or out. The camera keeps its tilt and turn; only the point it looks at and its
// distance change. A player's orbit or zoom wins: once the camera is moved by anyone else the
// glide stops and the framing leaves it alone until the lit options or the drawer change. The way
// home is taken even then, so that the next side never sees a view centred on the fugitive.
//
// State is observed, not told: the lit points are the active location points of Map, his location
// is GameData's m_iCurrentNyxorPos, the screen GUI_PanelManager's current panel and the drawer its
// sub-panel's toggle state, the last three read through their fields so that the board needs
// neither the rules nor the UI library.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "board/CameraOrbit.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"

class BoardFraming : public engine::Component {
    ENGINE_COMPONENT(BoardFraming)
public:
    // The free part of the screen in normalised device coordinates (-1..1, y up).
    struct Area {
        float left = -1, right = 1, bottom = -1, top = 1;
    };
    // A framed view: the point of the board's plane the camera looks at and its distance there.
    struct Frame {
        engine::Vector3 pivot;
        float distance = 0;
    };

    // The closest view, along `forward` (unit length, no roll), in which every point projects
    // inside `area` for a perspective camera of vertical field `fovDegrees` and `aspect`; the
    // pivot lies on the plane y = `planeY`. The distance stays within [minDistance, maxDistance];
    // none when the points do not fit even at maxDistance (or there are none).
    static std::optional<Frame> FrameOn(const std::vector<engine::Vector3>& points, engine::Vector3 forward,
                                        float planeY, float fovDegrees, float aspect, Area area,
                                        float minDistance, float maxDistance);
    // A rectangle of the 1280 x 720 layout (pixels from the top-left corner) inset by `margin`
    // pixels, as normalised device coordinates of a screen of that size (the layout fits the
    // screen whole and is centred, as the UI root places it).
    static Area AreaOf(engine::Vector2 layoutMin, engine::Vector2 layoutMax, float margin, float screenWidth,
                       float screenHeight);

    // True while the framing's glide moves the camera.
    bool gliding() const { return gliding_; }
    // True while the view is framed on the options (or gliding there).
    bool framed() const { return framed_; }
    // Drops the framing, its glide and its way home (the view was put back on purpose): options
    // still lit are framed afresh from wherever the camera stands then.
    void Forget();

    // ---- callbacks ----

    // Watches the lit points, the screen and the drawer, and glides the camera.
    void Update() override;
    // Lists the fields under their names, for scene files.
    void Reflect(engine::Reflector& r) override;

    // ---- the authors' values, kept with the scene ----
    std::string m_sFramePanel = "Nyxor";          // the screen whose lit options are framed
    std::string m_sDrawerSubPanel = "PanelRight";  // its drawer; the free part differs with it in
    std::string m_sDrawerObject = "UI/Nyxor/Screen/PanelRight";  // the drawer's object, watched for its slide
    engine::Vector2 m_v2FreeMin{512, 128};         // free part, drawer out: layout pixels from top-left
    engine::Vector2 m_v2FreeMax{1212, 540};
    engine::Vector2 m_v2FreeMinDrawer{32, 352};    // free part, drawer in
    engine::Vector2 m_v2FreeMaxDrawer{732, 540};
    float m_fMargin = 36;        // layout pixels kept around each framed point (a lit ring and more)
    float m_fGlideSeconds = 0.4f;
    float m_fClosest = 0.45f;    // the closest framing, as a share of the distance of the view left

private:
    struct View {
        engine::Vector3 position;
        engine::Quaternion rotation;
    };
    bool FramingWanted(std::vector<int>& lit, std::vector<engine::Vector3>& points);
    bool DrawerIn();
    // The component of that type on the object `holder` keeps, found by a walk of the scene once.
    static engine::Component* Cached(engine::Ref<engine::SceneObject>& holder, const char* type);
    void GlideTo(const View& from, const View& to);
    void Advance();
    View Now() const;
    void Set(const View& v);

    bool framed_ = false;
    bool gliding_ = false;
    bool moved_ = false;       // the camera was last placed by the framing
    std::vector<int> litKey_;  // what the framing was made for: the lit points, then the drawer
    View home_{};              // the view left when the framing began
    View from_{}, to_{};
    float t_ = 0;
    View last_{};              // where the framing last put the camera
    engine::Ref<engine::SceneObject> panels_;  // the panel manager's object, found once
    engine::Ref<engine::SceneObject> game_;    // GameData's object, found once
    engine::Ref<engine::SceneObject> drawer_;  // the drawer's object, watched for its slide
    engine::Vector3 drawerAt_;
    bool drawerMoving_ = false;
    bool drawerKnown_ = false;  // drawerIn_ has been read for this framing
    int drawerWait_ = 0;        // frames until the next read, the drawer's object unknown
    bool drawerIn_ = false;
};
