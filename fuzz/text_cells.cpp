// The line cutter of the board and localisation files and the readers of their cells. Besides
// crashes it checks two promises: every text written as a cell reads back as that text, and every
// finite float written reads back as the same float.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "FuzzSupport.h"
#include "board/TextCells.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text = fuzz::Text(data, size);
    std::vector<std::string> lines = TextCells::SplitLines(text);
    fuzz::Check(!lines.empty(), "a text is at least one line");
    for (char separator : {',', ';'}) {
        TextRows rows = TextCells::CutRows(lines, separator);
        fuzz::Check(rows.size() == lines.size() - 1, "every line after the header is one row");
        for (const TextRow& row : rows) {
            fuzz::Check(!row.empty(), "every row has a cell");
            for (const std::string& cell : row) {
                int32_t i = 0;
                bool flag = false;
                float f = 0;
                (void)TextCells::ReadInt(cell, i);
                (void)TextCells::ReadFlag(cell, flag);
                if (TextCells::ReadFloat(cell, f)) fuzz::Check(std::isfinite(f), "a cell reads as a finite number");
                std::string written = TextCells::WriteCell(cell, separator);
                TextRow back = TextCells::CutLine(written, separator);
                fuzz::Check(back.size() == 1 && back[0] == cell, "a written cell reads back as its text");
            }
        }
    }
    std::string whole = TextCells::WriteCell(text, ';');
    TextRow back = TextCells::CutLine(whole, ';');
    fuzz::Check(back.size() == 1 && back[0] == text, "a written cell reads back as its text");

    if (size >= sizeof(float)) {
        float value;
        std::memcpy(&value, data, sizeof value);
        if (std::isfinite(value)) {
            float read = 0;
            fuzz::Check(TextCells::ReadFloat(TextCells::WriteFloat(value), read), "a written float reads");
            fuzz::Check(read == value && std::signbit(read) == std::signbit(value), "a written float reads back as itself");
        }
    }
    return 0;
}
