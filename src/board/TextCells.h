// The line cutter of the board and localisation files, and the readers of their cells.
//
// A text is cut into lines at every line feed and nowhere else (a carriage return stays in the
// line's last cell). The first line is a header and is left out; every later line, an empty last
// one included, becomes one row. A row is cut into cells at the separator outside quotes: a double
// quote is not copied and toggles the quoted state; two double quotes in a row copy one and toggle
// once; everything else, and a separator inside quotes, is copied. Every row has at least one cell.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One row of a file: its cells in order.
using TextRow = std::vector<std::string>;
// The rows of a file, the header left out; row i stands on line i + 2 of the file.
using TextRows = std::vector<TextRow>;

class TextCells {
public:
    // The lines of a text, cut at every line feed only; a text without line feed is one line.
    static std::vector<std::string> SplitLines(std::string_view text);
    // The cells of one line.
    static TextRow CutLine(std::string_view line, char separator);
    // The rows of a file's lines, the first (header) line left out.
    static TextRows CutRows(const std::vector<std::string>& lines, char separator);
    // The 1-based line of the file on which row `rowIndex` of CutRows stands.
    static int LineOfRow(size_t rowIndex) { return static_cast<int>(rowIndex) + 2; }

    // A decimal integer with an optional sign, white space around it allowed; false otherwise.
    static bool ReadInt(std::string_view cell, int32_t& out);
    // "True" or "False" in any letter case, white space around it allowed; false otherwise.
    static bool ReadFlag(std::string_view cell, bool& out);
    // A decimal number written with a decimal comma or point; false otherwise.
    static bool ReadFloat(std::string_view cell, float& out);

    // A float in its shortest round-trip decimal form, with a comma for the decimal point.
    static std::string WriteFloat(float value);
    // A cell that CutLine reads back as `text`, whatever separators and quotes it holds; text
    // without either is written as it is.
    static std::string WriteCell(std::string_view text, char separator);
    // A flag as "True" or "False".
    static const char* WriteFlag(bool value) { return value ? "True" : "False"; }
};
