// The localisation import and the lookups with parameters. The input is a localisation table,
// then a NUL byte, then lines that are looked up in every language: as they are, as keys ("$"
// before them), and as parameter values of every key of the table.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "board/Map.h"
#include "board/TextCells.h"
#include "platform/engine/SceneObject.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietEngine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input = fuzz::Text(data, size);
    size_t cut = input.find('\0');
    std::string table(input.substr(0, cut));
    std::string_view lookups = cut == std::string_view::npos ? std::string_view() : input.substr(cut + 1);

    engine::SceneObject* holder = engine::SceneObject::Create("Board");
    holder->SetActive(false);
    Map* map = holder->AddComponent<Map>();
    auto r = map->ImportLoka(table, "fuzz");
    fuzz::Check(r.ok() || !r.error().empty(), "a failed import says why");
    fuzz::Check(map->m_Loka.size() == TextCells::SplitLines(table).size() - 1, "the table holds every row");

    std::vector<std::string> lines = TextCells::SplitLines(lookups);
    for (int language = 0; language < Loka::kLanguageCount; ++language) {
        map->activeLanguage = static_cast<Loka::Language>(language);
        for (const std::string& line : lines) {
            (void)map->LocaThis(line);
            (void)map->LocaThis("$" + line);
            (void)map->GetText(line);
        }
        for (const Loka& row : map->m_Loka) {
            (void)map->LocaThis(row.m_ID);
            for (const std::string& line : lines) (void)map->LocaThis(row.m_ID + "//" + line);
        }
    }
    engine::FrameLoop::Reset();
    return 0;
}
