// How large the board is printed: the poster's paper (A2, A3, A4) or the printed board's width
// in millimetres. The poster is laid out on A2 landscape and scaled for the smaller sheets, so
// its board is the same picture at every size.
#pragma once

#include <array>
#include <optional>
#include <string>

namespace tracking {

struct PrintedSize {
    enum class Paper { A2, A3, A4, Millimetres };

    // The A2 poster in millimetres: the page, its margin, the title above the board and the
    // legend beside it.
    static constexpr double kPageWidthMm = 594, kPageHeightMm = 420, kMarginMm = 12, kTitleMm = 24, kLegendMm = 72;

    Paper paper = Paper::A2;
    double widthMm = 0;  // the printed board's width, for Paper::Millimetres

    // "A2", "A3", "A4" (any case) or a width in millimetres from 50 to 5000 ("600", "600mm").
    static std::optional<PrintedSize> Parse(const std::string& text);
    // The page's scale beside A2: 1, 1/sqrt(2) or 1/2 (1 for a width in millimetres).
    double PaperScale() const;
    // Width and height in millimetres of the printed board for a picture of that width / height.
    std::array<double, 2> BoardMm(double pictureAspect) const;
    // "A2", "A3", "A4" or "600 mm".
    std::string Describe() const;
};

}  // namespace tracking
