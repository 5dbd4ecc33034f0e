/*
 * Renders what a moving camera would see of a flat board on a table, together with the true
 * corners of the board. PoseAt turns a time, counted in pictures, into a pose, BoardToImage turns
 * the pose into a homography, and RenderPose draws table, board and hand with it. Render averages
 * such drawings over the exposure and then applies lens, lighting and noise, in that order. The
 * constructor prepares the scaled pictures, the table and the lens map, which rendering only
 * reads. Noise is seeded by picture, so pictures can be rendered in any order with the same
 * result.
 */
#include "SyntheticCamera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>

namespace synthcam {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTableScale = 3;  // the table is three times the board each way
constexpr int kTableWidth = 2400;

double Rad(double deg) { return deg * kPi / 180; }
// Eases from 0 to 1 with no speed at either end, so that movements start and stop without a jerk.
// Values outside 0 to 1 are clamped; 0.25 gives 0.0625 * 2.5 = 0.156.
double Smooth(double u) {
    u = std::clamp(u, 0.0, 1.0);
    return u * u * (3 - 2 * u);
}

// A wooden table with things on it: stripes of grain, papers, cups, pens, printed words.
cv::Mat MakeTable(unsigned seed) {
    // The random numbers below come from this one generator, so a seed gives the same table each
    // time. Adding or reordering a draw changes everything drawn after it.
    cv::RNG rng(seed * 2654435761u + 17);
    const int w = kTableWidth, h = static_cast<int>(kTableWidth * 0.75);
    cv::Mat table(h, w, CV_8UC3);
    for (int y = 0; y < h; ++y) {
        // One tone per row, between 0 and 1. The inner, slower sine shifts the phase, so the
        // stripes are not evenly spaced.
        double grain = 0.5 + 0.5 * std::sin(y * 0.05 + 3 * std::sin(y * 0.004));
        cv::Vec3b c(static_cast<uchar>(60 + 25 * grain), static_cast<uchar>(95 + 30 * grain),
                    static_cast<uchar>(140 + 35 * grain));
        table.row(y).setTo(c);
    }
    cv::Mat noise(h, w, CV_8UC3);
    rng.fill(noise, cv::RNG::NORMAL, 0, 8);
    table += noise;
    // The kinds take turns, so 60 things make twelve of each, and later ones cover earlier ones.
    // Place and colour are drawn for every thing, even for the papers, which do not use the
    // colour.
    for (int i = 0; i < 60; ++i) {
        cv::Point p(rng.uniform(0, w), rng.uniform(0, h));
        cv::Scalar colour(rng.uniform(0, 255), rng.uniform(0, 255), rng.uniform(0, 255));
        switch (i % 5) {
            case 0: {
                cv::RotatedRect r(p, cv::Size2f(rng.uniform(120.f, 400.f), rng.uniform(90.f, 300.f)),
                                  rng.uniform(0.f, 180.f));
                cv::Point2f v[4];
                r.points(v);
                std::vector<cv::Point> poly(v, v + 4);
                cv::fillConvexPoly(table, poly, cv::Scalar(230, 230, 225), cv::LINE_AA);
                for (int line = 0; line < 8; ++line)
                    cv::putText(table, "notes " + std::to_string(rng.uniform(10, 999)),
                                p + cv::Point(rng.uniform(-60, 20), rng.uniform(-60, 60)), cv::FONT_HERSHEY_SIMPLEX,
                                0.6, cv::Scalar(60, 60, 60), 1, cv::LINE_AA);
                break;
            }
            case 1: cv::circle(table, p, rng.uniform(40, 110), colour, -1, cv::LINE_AA); break;
            case 2:
                cv::line(table, p, p + cv::Point(rng.uniform(-300, 300), rng.uniform(-300, 300)), colour,
                         rng.uniform(6, 18), cv::LINE_AA);
                break;
            case 3:
                cv::putText(table, "TICKET " + std::to_string(rng.uniform(1, 99)), p, cv::FONT_HERSHEY_DUPLEX,
                            rng.uniform(1.0, 2.5), colour, 2, cv::LINE_AA);
                break;
            default:
                cv::rectangle(table, p, p + cv::Point(rng.uniform(30, 160), rng.uniform(30, 160)), colour, -1);
        }
    }
    return table;
}

// A hand coming into the picture from below: palm, four fingers and a thumb.
void DrawHand(cv::Mat& frame, double across, double scale) {
    // `across` is the palm's place as a share of the picture's width. It may lie outside 0 to 1,
    // where OpenCV clips what falls off the picture.
    const cv::Scalar skin(120, 160, 215), shade(100, 135, 190);
    cv::Point palm(static_cast<int>(across * frame.cols), static_cast<int>(frame.rows * 0.78));
    auto s = [&](double v) { return static_cast<int>(v * scale); };
    cv::ellipse(frame, palm, cv::Size(s(95), s(120)), 10, 0, 360, skin, -1, cv::LINE_AA);
    // The wrist reaches a whole picture height below the palm, so it always runs off the lower
    // edge.
    cv::rectangle(frame, palm + cv::Point(s(-80), s(40)), palm + cv::Point(s(80), frame.rows), skin, -1);
    for (int f = 0; f < 4; ++f) {
        cv::Point base = palm + cv::Point(s(-70 + 47 * f), s(-80));
        // The two outer fingers are 120 long before scaling, the two inner ones 150, and the tips
        // spread outwards from left to right.
        cv::Point tip = base + cv::Point(s(-15 + 8 * f), s(-150 + (f == 0 || f == 3 ? 30 : 0)));
        cv::line(frame, base, tip, skin, s(38), cv::LINE_AA);
        cv::circle(frame, tip, s(19), shade, 2, cv::LINE_AA);
    }
    cv::line(frame, palm + cv::Point(s(80), s(10)), palm + cv::Point(s(170), s(-60)), skin, s(40), cv::LINE_AA);
}

}  // namespace

// Searches by way of NameOf, so each name is spelled in one place. A new kind must also join this
// list to be found.
std::optional<Kind> KindFromName(const std::string& name) {
    for (Kind k : {Kind::Scale, Kind::Rotation, Kind::Perspective, Kind::Blur, Kind::Occlusion, Kind::OutOfView,
                   Kind::Free, Kind::Visits})
        if (NameOf(k) == name) return k;
    return std::nullopt;
}

std::string NameOf(Kind kind) {
    switch (kind) {
        case Kind::Scale: return "scale";
        case Kind::Rotation: return "rotation";
        case Kind::Perspective: return "perspective";
        case Kind::Blur: return "blur";
        case Kind::Occlusion: return "occlusion";
        case Kind::OutOfView: return "out-of-view";
        case Kind::Free: return "free";
        case Kind::Visits: return "visits";
    }
    return "?";
}

// Visits is not among them: its length comes from the options and it has no still hold.
std::vector<Kind> BenchmarkKinds() {
    return {Kind::Scale, Kind::Rotation, Kind::Perspective, Kind::Blur, Kind::Occlusion, Kind::OutOfView, Kind::Free};
}

// The first level shares its pixels with the caller's picture, as copies of a cv::Mat do, so that
// picture must not be drawn on afterwards. Halving goes on while a level is wider than 400: a
// width of 2000 gives 1000, 500 and 250.
SyntheticCamera::SyntheticCamera(const cv::Mat& picture, Options options) : o_(std::move(options)) {
    pyramid_.push_back(picture);
    while (pyramid_.back().cols > 400) {
        cv::Mat half;
        cv::pyrDown(pyramid_.back(), half);
        pyramid_.push_back(half);
    }
    table_ = MakeTable(o_.seed);
    // The table is three board widths across, so a board 800 mm wide gives 2400 mm over 2400
    // pixels, or 1 mm per pixel.
    tableMmPerPixel_ = kTableScale * o_.boardWidthMm / table_.cols;
    PrepareLens();
}

int SyntheticCamera::frames() const {
    if (o_.kind == Kind::Visits) {
        int n = 0;
        for (int v : o_.visits) n += std::max(0, v);
        return n;
    }
    return intro_ + enter_ + hold_ + motion_ + leave_ + outro_;
}

// For Visits the range is empty: with the last index below the first, the test in Render is false
// for every picture.
std::pair<int, int> SyntheticCamera::stillHold() const {
    if (o_.kind == Kind::Visits) return {0, -1};
    return {intro_ + enter_, intro_ + enter_ + hold_ - 1};
}

// The time may be fractional, because Render also asks for poses between pictures while the
// shutter is open. Apart from Visits, a sequence looks beside the board, slides onto it, holds
// still, moves by its kind, slides off to the other side and stays there. Fields not set keep the
// defaults of Pose.
SyntheticCamera::Pose SyntheticCamera::PoseAt(double index) const {
    Pose p;
    const double away = o_.boardWidthMm * 2.1;  // the camera looks at the table beside the board
    if (o_.kind == Kind::Visits) {
        int at = 0;
        bool in = true;
        // The entries take turns between board and table, starting on the board: {10, 5, 10} shows
        // the board in pictures 0 to 9 and 15 to 24. Rounding the time keeps the switch between
        // whole pictures.
        for (int v : o_.visits) {
            if (std::lround(index) < at + v) break;
            at += v;
            in = !in;
        }
        p.lookX = in ? 8 * std::sin(index * 0.3) : -away;
        p.lookY = in ? 5 * std::cos(index * 0.2) : 0;
        return p;
    }
    double i = index;
    if (i < intro_) return p.lookX = -away, p;
    i -= intro_;
    // The + 1 brings the last entering picture to the hold's position: with 10 pictures, i = 9
    // gives Smooth(1) = 1 and lookX 0.
    if (i < enter_) return p.lookX = -away * (1 - Smooth((i + 1.0) / enter_)), p;
    i -= enter_;
    // The motion starts from the hold's pose at u = 0, half a picture before its first picture:
    // in between pictures (while the shutter is open) the way is continuous.
    if (i < hold_ - 0.5) return p;
    // From here i starts at -0.5, as the hold gave up its last half picture.
    i -= hold_;
    if (i >= motion_) {
        i -= motion_;
        if (i < leave_) return p.lookX = away * Smooth((i + 1.0) / leave_), p;
        return p.lookX = away, p;
    }
    // With 100 pictures of motion, i = -0.5 gives 0, the first picture 0.005 and the last 0.995.
    const double u = (i + 0.5) / motion_;
    const double ramp = std::sin(kPi * u);  // 0 at both ends, so the motion joins the hold
    switch (o_.kind) {
        // The exponential makes zooming in and out equal in ratio: the distance runs between about
        // 900 * 1.86 = 1673 and 900 / 1.86 = 484.
        case Kind::Scale: p.distance = 900 * std::exp(0.62 * std::sin(2 * kPi * u)); break;
        case Kind::Rotation: p.roll = 360 * Smooth(u); break;
        case Kind::Perspective:
            // The tilt is zero at both ends, where its direction has no effect, so the azimuth can
            // go round the full circle without a jump.
            p.tilt = 58 * ramp;
            p.tiltAzimuth = 360 * u;
            break;
        case Kind::Blur:
            p.lookX = 150 * std::sin(4 * kPi * u);
            p.exposure = 0.8;
            break;
        case Kind::Occlusion:
            // Runs from -0.15 to 1.15, so the palm's middle starts left of the picture and ends
            // right of it.
            p.hand = -0.15 + 1.3 * u;
            p.lookX = 20 * std::sin(2 * kPi * u);
            break;
        case Kind::OutOfView:
            // The board's edge is at half its width, so a swing of 0.62 carries the middle of the
            // view past it on both sides.
            p.lookX = (o_.boardWidthMm * 0.62) * std::sin(2 * kPi * u);
            p.lookY = (o_.boardHeightMm * 0.55) * std::sin(4 * kPi * u) * ramp;
            p.distance = 700;
            break;
        case Kind::Free: {
            p.distance = 900 * std::exp(0.4 * std::sin(2 * kPi * u));
            p.roll = 35 * std::sin(2 * kPi * u * 1.5);
            p.tilt = 40 * ramp;
            p.tiltAzimuth = 200 * u + 30;
            p.lookX = 120 * std::sin(2 * kPi * u * 2);
            p.lookY = 80 * std::sin(2 * kPi * u * 1.3);
            p.exposure = 0.6;
            // The hand crosses from -0.1 to 1.1 while u goes from 0.55 to 0.85; u = 0.7 puts it at
            // 0.5. Otherwise -1 lies below the limit of -0.5 in RenderPose, and no hand is drawn.
            p.hand = u > 0.55 && u < 0.85 ? (u - 0.55) / 0.3 * 1.2 - 0.1 : -1;
            break;
        }
        default: break;
    }
    return p;
}

// Gives the homography from millimetres on the board, with the origin in its middle and y
// downwards, to pixels of the picture without lens distortion. The result is homogeneous: callers
// divide by the third component.
cv::Matx33d SyntheticCamera::BoardToImage(const Pose& p) const {
    // The focal length in pixels: a picture 1280 wide with a field of 90 degrees gives 640 /
    // tan(45) = 640.
    const double fx = (o_.size.width / 2.0) / std::tan(Rad(o_.horizontalFovDegrees / 2));
    cv::Matx33d k(fx, 0, o_.size.width / 2.0, 0, fx, o_.size.height / 2.0, 0, 0, 1);
    cv::Vec3d look(p.lookX, p.lookY, 0);
    double t = Rad(p.tilt), a = Rad(p.tiltAzimuth);
    // The board's z axis points away from the camera, so without tilt the camera sits at negative
    // z, straight above the point it looks at.
    cv::Vec3d toCamera(std::sin(t) * std::cos(a), std::sin(t) * std::sin(a), -std::cos(t));
    cv::Vec3d centre = look + p.distance * toCamera;
    cv::Vec3d z = -toCamera;
    cv::Vec3d yRef(0, 1, 0);
    // The picture's y axis is the board's y axis with its part along the view taken out. It would
    // vanish for a view along the board's y axis; the tilts in PoseAt go up to 58 degrees and stay
    // clear of that.
    cv::Vec3d y = yRef - z * z.dot(yRef);
    y /= cv::norm(y);
    cv::Vec3d x = y.cross(z);
    double r = Rad(p.roll), c = std::cos(r), s = std::sin(r);
    cv::Vec3d xr = c * x + s * y, yr = -s * x + c * y;
    cv::Matx33d rot(xr[0], xr[1], xr[2], yr[0], yr[1], yr[2], z[0], z[1], z[2]);
    cv::Vec3d tr = -(rot * centre);
    // Points of the board have z = 0, so the third column of the rotation drops out and a 3 x 3
    // matrix is enough.
    cv::Matx33d rt(rot(0, 0), rot(0, 1), tr[0], rot(1, 0), rot(1, 1), tr[1], rot(2, 0), rot(2, 1), tr[2]);
    return k * rt;
}

cv::Matx33d SyntheticCamera::intrinsics() const {
    const double fx = (o_.size.width / 2.0) / std::tan(Rad(o_.horizontalFovDegrees / 2));
    return {fx, 0, o_.size.width / 2.0, 0, fx, o_.size.height / 2.0, 0, 0, 1};
}

bool SyntheticCamera::distorted() const {
    for (double d : o_.distortion)
        if (d != 0) return true;
    return false;
}

// Takes an ideal pixel to where the lens draws it. The coefficients are in OpenCV's order, two
// radial, two tangential, then the third radial, which is why d[4] goes with the sixth power of
// the radius. PrepareLens goes the opposite way with the same values, so the truth and the drawn
// picture agree.
cv::Point2d SyntheticCamera::Distort(cv::Point2d ideal) const {
    if (!distorted()) return ideal;
    const cv::Matx33d k = intrinsics();
    const auto& d = o_.distortion;
    double x = (ideal.x - k(0, 2)) / k(0, 0), y = (ideal.y - k(1, 2)) / k(1, 1);
    double r2 = x * x + y * y, radial = 1 + d[0] * r2 + d[1] * r2 * r2 + d[4] * r2 * r2 * r2;
    double xd = x * radial + 2 * d[2] * x * y + d[3] * (r2 + 2 * x * x);
    double yd = y * radial + d[2] * (r2 + 2 * y * y) + 2 * d[3] * x * y;
    return {xd * k(0, 0) + k(0, 2), yd * k(1, 1) + k(1, 2)};
}

// The order is top-left, top-right, bottom-right, bottom-left. The columns of truth.csv and the
// polygons built from these corners rely on it.
std::array<cv::Point2d, 4> SyntheticCamera::IdealCorners(const Pose& p) const {
    const cv::Matx33d mmToImage = BoardToImage(p);
    const double w = o_.boardWidthMm, h = o_.boardHeightMm;
    auto project = [&](double x, double y) {
        cv::Vec3d v = mmToImage * cv::Vec3d(x, y, 1);
        return cv::Point2d(v[0] / v[2], v[1] / v[2]);
    };
    return {project(-w / 2, -h / 2), project(w / 2, -h / 2), project(w / 2, h / 2), project(-w / 2, h / 2)};
}

// Without distortion the canvas is the picture itself and lensMap_ stays empty, so it may be used
// only when distorted() is true.
void SyntheticCamera::PrepareLens() {
    canvas_ = cv::Rect(0, 0, o_.size.width, o_.size.height);
    if (!distorted()) return;
    // Where every pixel of the distorted picture looks in the ideal (pinhole) picture; the ideal
    // picture is drawn on a canvas large enough to hold all of them.
    const cv::Matx33d k = intrinsics();
    std::vector<cv::Point2f> pixels, ideal;
    pixels.reserve(static_cast<size_t>(o_.size.area()));
    for (int y = 0; y < o_.size.height; ++y)
        for (int x = 0; x < o_.size.width; ++x) pixels.emplace_back(static_cast<float>(x), static_cast<float>(y));
    // The lens formula has no simple inverse, so OpenCV solves it step by step. Passing k as the
    // new camera matrix returns pixels rather than normalised coordinates. The cast is needed
    // because a cv::Mat over existing memory takes a non-const pointer.
    cv::undistortPoints(pixels, ideal, cv::Mat(k), cv::Mat(1, 5, CV_64F, const_cast<double*>(o_.distortion.data())),
                        cv::noArray(), cv::Mat(k),
                        cv::TermCriteria(cv::TermCriteria::COUNT | cv::TermCriteria::EPS, 40, 1e-6));
    cv::Rect box = cv::boundingRect(ideal);
    // The margin leaves neighbours for the linear interpolation at the canvas's edge.
    box.x -= 2, box.y -= 2, box.width += 4, box.height += 4;
    // The union keeps the whole picture on the canvas even where the lens looks further inwards;
    // RenderPose cuts that rectangle out for the hand.
    canvas_ = box | cv::Rect(0, 0, o_.size.width, o_.size.height);
    lensMap_.create(o_.size, CV_32FC2);
    for (int y = 0; y < o_.size.height; ++y)
        for (int x = 0; x < o_.size.width; ++x) {
            const cv::Point2f& q = ideal[static_cast<size_t>(y) * o_.size.width + x];
            lensMap_.at<cv::Vec2f>(y, x) = cv::Vec2f(q.x - static_cast<float>(canvas_.x), q.y - static_cast<float>(canvas_.y));
        }
}

// Draws one instant, without blur, lens, lighting or noise. The result has the size of the canvas,
// which can be larger than the picture.
cv::Mat SyntheticCamera::RenderPose(const Pose& p) const {
    // The ideal picture, on the canvas (the picture itself when the lens draws no distortion).
    const cv::Matx33d shift(1, 0, -canvas_.x, 0, 1, -canvas_.y, 0, 0, 1);
    // Moves the origin from the picture's corner to the canvas's, which can lie left of it and
    // above it.
    const cv::Matx33d mmToImage = shift * BoardToImage(p);
    const cv::Mat& full = pyramid_.front();
    const double w = o_.boardWidthMm, h = o_.boardHeightMm;
    std::vector<cv::Point2f> quad, canvasRect{{0, 0},
                                              {static_cast<float>(canvas_.width), 0},
                                              {static_cast<float>(canvas_.width), static_cast<float>(canvas_.height)},
                                              {0, static_cast<float>(canvas_.height)}};
    bool inFront = true;
    for (auto& c : IdealCorners(p)) {
        quad.emplace_back(static_cast<float>(c.x - canvas_.x), static_cast<float>(c.y - canvas_.y));
        inFront = inFront && std::isfinite(c.x) && std::isfinite(c.y);
    }
    const double area = inFront ? std::abs(cv::contourArea(quad)) : 0;
    std::vector<cv::Point2f> inside;
    // A board seen edge-on or wholly off the canvas is not drawn; the table alone remains.
    const bool shown = area > 0 && std::abs(cv::intersectConvexConvex(quad, canvasRect, inside, true)) > 0;

    // The table, then the board on it, from the smallest picture that is not magnified much.
    cv::Mat frame;
    cv::Matx33d tableToMm(tableMmPerPixel_, 0, -kTableScale * w / 2, 0, tableMmPerPixel_, -kTableScale * h / 2, 0, 0, 1);
    cv::warpPerspective(table_, frame, cv::Mat(mmToImage * tableToMm), canvas_.size(), cv::INTER_LINEAR,
                        cv::BORDER_CONSTANT, cv::Scalar(50, 60, 70));
    if (shown) {
        // Canvas pixels per picture pixel along one side, averaged over the board. At 0.3 the
        // half-size level is drawn at 0.6 and the quarter-size one would need 1.2, so the
        // half-size one is taken. Shrinking the full picture that far with linear sampling would
        // make fine lines flicker.
        double onScreen = std::sqrt(area / (static_cast<double>(full.cols) * full.rows));
        size_t level = 0;
        while (level + 1 < pyramid_.size() && onScreen * (1 << (level + 1)) <= 1.0) ++level;
        const cv::Mat& pic = pyramid_[level];
        // Each level is stretched over the same millimetres, so the choice of level does not move
        // the board.
        cv::Matx33d picToMm(w / pic.cols, 0, -w / 2, 0, h / pic.rows, -h / 2, 0, 0, 1);
        cv::Mat board, mask;
        cv::Mat hm(mmToImage * picToMm);
        cv::warpPerspective(pic, board, hm, canvas_.size(), cv::INTER_LINEAR);
        // A white picture warped the same way tells where the board lies. Without it, the black
        // that fills the rest of `board` would cover the table.
        cv::warpPerspective(cv::Mat(pic.size(), CV_8U, cv::Scalar(255)), mask, hm, canvas_.size(), cv::INTER_LINEAR);
        board.copyTo(frame, mask > 127);
    }
    // The hand is not on the table: it is placed in the picture's own pixels.
    if (p.hand >= -0.5) {
        // This is a view into the frame, not a copy, so drawing on it draws on the frame. The
        // offsets are not negative, as the canvas contains the picture.
        cv::Mat picture = frame(cv::Rect(-canvas_.x, -canvas_.y, o_.size.width, o_.size.height));
        // The hand grows with the picture: 1.6 at a width of 1280, 0.8 at 640.
        DrawHand(picture, p.hand, 1.6 * o_.size.width / 1280.0);
    }
    return frame;
}

// Fills `truth` and returns the picture for a whole index. The truth is taken from the pose alone,
// so blur, lighting, noise and the hand leave it unchanged.
cv::Mat SyntheticCamera::Render(int index, Truth& truth) const {
    const Pose p = PoseAt(index);
    // The truth is the pose in the middle of the exposure, where the lens draws it.
    const auto ideal = IdealCorners(p);
    for (int i = 0; i < 4; ++i) truth.corners[static_cast<size_t>(i)] = Distort(ideal[static_cast<size_t>(i)]);
    truth.still = index >= stillHold().first && index <= stillHold().second;
    std::vector<cv::Point2f> quad, frameRect{{0, 0},
                                             {static_cast<float>(o_.size.width), 0},
                                             {static_cast<float>(o_.size.width), static_cast<float>(o_.size.height)},
                                             {0, static_cast<float>(o_.size.height)}};
    for (auto& c : truth.corners) quad.emplace_back(static_cast<float>(c.x), static_cast<float>(c.y));
    double area = std::abs(cv::contourArea(quad));
    std::vector<cv::Point2f> inside;
    // The share of the board's area inside the picture: a board cut in half by the edge gives 0.5.
    // The hand does not lower it, and the clamp takes up rounding.
    double shown = area > 0 ? std::abs(cv::intersectConvexConvex(quad, frameRect, inside, true)) : 0;
    truth.visible = area > 0 ? std::clamp(shown / area, 0.0, 1.0) : 0;

    // Motion blur as a camera makes it: the sensor gathers light over the time the shutter is
    // open (`exposure` of the time between two pictures, centred on the picture's time) while
    // camera, board and hand move. The pictures under the poses through that time are summed in
    // linear light, as many that no point of the board moves more than `blurStepPx` between two.
    int steps = 1;
    if (p.exposure > 0) {
        const double half = p.exposure / 2;
        const auto from = IdealCorners(PoseAt(index - half)), to = IdealCorners(PoseAt(index + half));
        double travel = 0;
        for (int i = 0; i < 4; ++i) travel = std::max(travel, cv::norm(to[static_cast<size_t>(i)] - from[static_cast<size_t>(i)]));
        const double step = std::max(0.1, o_.blurStepPx);
        // A corner travel of 12 pixels with a step of 2 gives 6 + 1 = 7 drawings with six gaps
        // between them. Travel below half a pixel needs one drawing, and 64 is the limit, beyond
        // which the gaps grow.
        if (std::isfinite(travel) && travel >= 0.5) steps = std::min(64, static_cast<int>(std::ceil(travel / step)) + 1);
    }
    cv::Mat frame;
    if (steps == 1) {
        frame = RenderPose(p);
    } else {
        // Averages of stored values would come out too dark: black and white in equal parts give
        // 0.5 in linear light, which is stored as about 186 instead of 128.
        cv::Mat toLinear(1, 256, CV_32F);
        for (int v = 0; v < 256; ++v) toLinear.at<float>(v) = static_cast<float>(std::pow(v / 255.0, 2.2));
        cv::Mat sum, linear;
        for (int s = 0; s < steps; ++s) {
            // Runs from half the exposure before the picture's time to half after it. At least two
            // steps reach this branch, so the divisor is not zero.
            const double t = index + p.exposure * (static_cast<double>(s) / (steps - 1) - 0.5);
            Pose q = PoseAt(t);
            cv::LUT(RenderPose(q), toLinear, linear);
            // `linear` is written again in the next round, so the sum needs pixels of its own.
            if (sum.empty()) sum = linear.clone();
            else sum += linear;
        }
        sum /= static_cast<double>(steps);
        cv::pow(sum, 1 / 2.2, sum);
        sum.convertTo(frame, CV_8UC3, 255);
    }
    // The lens comes after the blur, so one remap serves all the summed drawings. It also brings
    // the canvas back to the picture's size.
    if (distorted()) {
        cv::Mat drawn;
        cv::remap(frame, drawn, lensMap_, cv::noArray(), cv::INTER_LINEAR, cv::BORDER_CONSTANT, cv::Scalar(50, 60, 70));
        frame = drawn;
    }
    cv::Mat f;
    // Lighting and noise work on floats, so values may leave 0 to 255 in between and are cut off
    // only once, at the end.
    frame.convertTo(f, CV_32FC3);
    if (o_.lighting) {
        // The gain swings between 0.75 and 1.25. Gain, slope and offset have different periods
        // (97, 61 and 43 pictures), so their combination does not soon repeat.
        double gain = 1 + 0.25 * std::sin(index * 2 * kPi / 97);
        double slope = 0.2 * std::sin(index * 2 * kPi / 61 + 1);
        cv::Mat ramp(1, o_.size.width, CV_32F);
        for (int x = 0; x < o_.size.width; ++x)
            ramp.at<float>(x) = static_cast<float>(gain * (1 + slope * (x / static_cast<double>(o_.size.width) - 0.5)));
        cv::Mat ramp3;
        cv::merge(std::vector<cv::Mat>{ramp, ramp, ramp}, ramp3);
        // One row of factors serves every row, as the light changes only from left to right. It
        // has three equal channels because mul needs matching types.
        for (int y = 0; y < f.rows; ++y) f.row(y) = f.row(y).mul(ramp3);
        f += cv::Scalar::all(8 * std::sin(index * 2 * kPi / 43));
    }
    if (o_.noiseSigma > 0) {
        cv::Mat noise(f.size(), CV_32FC3);
        // Seeding from the index gives each picture its own noise, whichever pictures were
        // rendered before it.
        cv::RNG rng(o_.seed * 7919u + static_cast<unsigned>(index));
        rng.fill(noise, cv::RNG::NORMAL, 0, o_.noiseSigma);
        f += noise;
    }
    // The conversion rounds and limits the values to 0 to 255, so bright spots clip instead of
    // wrapping round.
    f.convertTo(frame, CV_8UC3);
    return frame;
}

}  // namespace synthcam
