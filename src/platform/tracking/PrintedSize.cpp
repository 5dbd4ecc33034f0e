/*
 * Turns a paper name or a width in millimetres into the size of the printed board: the poster's
 * layout decides it for paper, the picture's aspect gives the height for a stated width.
 */
#include "platform/tracking/PrintedSize.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "platform/engine/FloatText.h"

namespace tracking {

std::optional<PrintedSize> PrintedSize::Parse(const std::string& text) {
    std::string t;
    for (char c : text) t += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    PrintedSize s;
    if (t == "A2") return s;
    if (t == "A3") return s.paper = Paper::A3, s;
    if (t == "A4") return s.paper = Paper::A4, s;
    if (t.ends_with("MM")) t.resize(t.size() - 2);
    double mm = 0;
    // The number must take up the whole text, so "600x" is refused while "600mm" has lost its unit
    // above. The negated range test turns away NaN too.
    if (t.empty() || engine::ReadFloat(t, mm) != t.size() || !(mm >= 50 && mm <= 5000)) return std::nullopt;
    s.paper = Paper::Millimetres;
    s.widthMm = mm;
    return s;
}

double PrintedSize::PaperScale() const {
    switch (paper) {
        case Paper::A3: return 1 / std::sqrt(2.0);
        case Paper::A4: return 0.5;
        default: return 1;
    }
}

std::array<double, 2> PrintedSize::BoardMm(double pictureAspect) const {
    if (!(pictureAspect > 0)) pictureAspect = 4.0 / 3.0;
    if (paper == Paper::Millimetres) return {widthMm, widthMm / pictureAspect};
    // As the poster lays it out: as large as fits beside the legend and under the title.
    const double boxW = kPageWidthMm - 3 * kMarginMm - kLegendMm, boxH = kPageHeightMm - 2 * kMarginMm - kTitleMm;
    // For a 4:3 picture the box is 486 x 372 mm; min(486, 496) gives 486 x 364.5 on A2, and 243 x
    // 182.25 on A4.
    double w = std::min(boxW, boxH * pictureAspect);
    double k = PaperScale();
    return {w * k, w / pictureAspect * k};
}

std::string PrintedSize::Describe() const {
    switch (paper) {
        case Paper::A2: return "A2";
        case Paper::A3: return "A3";
        case Paper::A4: return "A4";
        default: {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%g mm", widthMm);
            return buf;
        }
    }
}

}  // namespace tracking
