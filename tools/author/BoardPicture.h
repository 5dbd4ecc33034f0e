// The board's picture, drawn from the board data with cairo: the printable poster (PNG or PDF,
// A2 landscape (or scaled to A3 or A4), with a title, a legend and the map's scale) and the texture of the 3D board
// plane (PNG, exactly the board area, so that board coordinates map linearly to the picture).
#pragma once

#include <filesystem>
#include <cstdint>
#include <string>
#include <vector>

#include "board/Map.h"
#include "platform/engine/Result.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_font_face cairo_font_face_t;

class BoardPicture {
public:
    enum class Layout { Poster, Texture };
    // Whether a texture gets its smaller mip levels in a file beside it (NAME.mips.png).
    enum class Mips { None, Beside };

    // Draws `map`'s board with the fonts of `fontFolder` (DejaVuSans.ttf, DejaVuSans-Bold.ttf).
    BoardPicture(const Map& map, std::filesystem::path fontFolder);
    ~BoardPicture();
    BoardPicture(const BoardPicture&) = delete;
    BoardPicture& operator=(const BoardPicture&) = delete;

    // Draws the poster's page at this scale of A2 (1/sqrt(2) for A3, 1/2 for A4): the same
    // layout, the same board picture, smaller. The texture is not affected.
    void SetPaperScale(double scale) { paperScale_ = scale > 0 ? scale : 1; }

    // Writes the picture as PNG or PDF, by the file's extension. A texture is `textureWidth`
    // pixels wide and as high as the board's proportions ask, drawn at twice that size and
    // averaged down (up to 8192 pixels drawn), so that it looks like the mip level of a larger
    // picture; with Mips::Beside each smaller level (half the size of the one before, down to
    // 1 x 1, each pixel the average of four) goes into NAME.mips.png: the levels stacked from
    // the top at the left edge, one after the other, half the texture's width wide. A PNG poster
    // has `posterDpi`.
    engine::Result<> Write(const std::filesystem::path& file, Layout layout, int textureWidth = 2048,
                           int posterDpi = 150, Mips mips = Mips::None) const;
    // The file the mip levels of the texture `file` go into (Board.png: Board.mips.png).
    static std::filesystem::path MipsFile(const std::filesystem::path& file);

    // What the board's picture puts where, in board units, measured with the fonts at the scale
    // it is drawn at (hinting may change the sizes a little from one scale to another).
    struct Placement {
        // A location's number: the disc's middle, the radius inside its ink ring and the reach of
        // all its ink (a checkpoint's lamp ring included), and half the width and height of what
        // the number inks round the middle, its outline included.
        struct Number {
            int32_t id;
            double x, y, inside, reach, halfWidth, halfHeight;
        };
        // A landmark's name: where its middle is, the box of what it inks (its outline
        // included), and its lines (one, or two where one finds no room, smaller where the
        // board is crowded) with their baselines below the middle, each line centred on it.
        struct Name {
            std::string text;
            double x = 0, y = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            double size = 0;  // of the font
            std::vector<std::string> lines;
            std::vector<double> baselines;
        };
        std::vector<Number> numbers;
        std::vector<Name> names;
        std::string error;  // why nothing could be measured (the fonts), else empty
    };
    // The placement on the texture of `textureWidth` pixels, or on the poster as a PNG of
    // `posterDpi` or (posterDpi 0) as a PDF.
    Placement Place(Layout layout, int textureWidth = 2048, int posterDpi = 150) const;

private:
    engine::Result<> LoadFonts();
    engine::Result<> WriteTexture(const std::filesystem::path& file, int textureWidth, Mips mips) const;
    void DrawBoard(cairo_t* cr) const;
    void DrawRiver(cairo_t* cr) const;
    void DrawLinks(cairo_t* cr) const;
    void DrawLandmarks(cairo_t* cr) const;
    void DrawLocations(cairo_t* cr) const;
    void DrawLandmarkNames(cairo_t* cr) const;
    std::vector<Placement::Name> PlaceNames(cairo_t* cr) const;
    std::vector<Placement::Number> PlaceNumbers(cairo_t* cr) const;
    // Millimetres of the poster's page per board unit, at A2.
    double PosterBoardScale() const;
    // Device pixels per board unit as the texture of `textureWidth` is drawn, before averaging.
    double TextureScale(int textureWidth) const;
    void DrawPoster(cairo_t* cr) const;
    void DrawLegend(cairo_t* cr, double x, double y, double width, double boardScale) const;

    const Map& map_;
    std::filesystem::path fontFolder_;
    cairo_font_face_t* regular_ = nullptr;
    cairo_font_face_t* bold_ = nullptr;
    std::string fontError_;
    double paperScale_ = 1;
};
