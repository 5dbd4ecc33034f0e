// Map's localisation: the import of the table "data/Loka", the key lookups, the start language
// and the relabelling of the scene's labels.
#include <string>
#include <string_view>
#include <vector>

#include "board/Map.h"
#include "localisation/LanguageSelect.h"
#include "localisation/Localisable.h"
#include "platform/engine/Log.h"
#include "platform/engine/KeptRecords.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

namespace {

constexpr char kLokaSeparator = ';';
constexpr std::string_view kParameterMark = "//";
constexpr std::string_view kValueMarker = "$%";

// The column names of the table, for messages (cells count from 1, as in a spreadsheet).
const char* const kLokaColumns[1 + Loka::kLanguageCount] = {"ID", "German", "English", "French", "Dutch", "Italian"};

std::string LokaCell(size_t index) {
    std::string name = "cell " + std::to_string(index + 1);
    if (index < std::size(kLokaColumns)) name += std::string(" (") + kLokaColumns[index] + ")";
    return name;
}

// Cuts at every `mark`; empty pieces are kept or dropped as asked.
std::vector<std::string> Split(std::string_view text, std::string_view mark, bool keepEmpty) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        size_t at = text.find(mark, start);
        std::string_view piece = text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start);
        if (keepEmpty || !piece.empty()) pieces.emplace_back(piece);
        if (at == std::string_view::npos) return pieces;
        start = at + mark.size();
    }
}

// Replaces every occurrence of `what`, scanning left to right; inserted text is not scanned again.
void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

}  // namespace

void Map::ImportLoka() {
    auto file = engine::Resources::Locate("data/Loka");
    if (!file) {
        engine::Log::Error("data/Loka: the localisation table cannot be read from " +
                               engine::Resources::Root().string() + "; texts show as their keys until it is there.",
                           this);
        return;
    }
    auto text = engine::Resources::Read(*file, engine::Resources::Kind::Text);
    if (!text) {
        engine::Log::Error(text.error() + "; texts show as their keys until the table can be read.", this);
        return;
    }
    if (auto r = ImportLoka(*text, file->string()); !r) engine::Log::Error(r.error(), this);
}

engine::Result<> Map::ImportLoka(const std::string& _Text, const std::string& _File) {
    TextRows rows = SepearteValues(TextCells::SplitLines(_Text), kLokaSeparator);
    LoadLokas(rows);
    return CheckLokaRows(rows, _File);
}

void Map::LoadLokas(const TextRows& _AllCells) {
    m_Loka.clear();
    for (const TextRow& row : _AllCells) LoadLoka(row);
}

void Map::LoadLoka(const TextRow& _LineCells) {
    Loka row;
    if (!_LineCells.empty()) {
        row.m_ID = _LineCells[0];
        row.m_Languages.assign(_LineCells.begin() + 1, _LineCells.end());
    }
    m_Loka.push_back(std::move(row));
}

engine::Result<> Map::CheckLokaRows(const TextRows& _AllCells, const std::string& _File) {
    std::string problems;
    auto report = [&](size_t rowIndex, size_t cell, const std::string& what) {
        problems += (problems.empty() ? "" : "\n") + _File + ", line " + std::to_string(TextCells::LineOfRow(rowIndex)) +
                    ", " + LokaCell(cell) + ": " + what;
    };
    // An empty or header-only file (a cut-off copy, say) would show every key as it is.
    if (_AllCells.empty()) problems = _File + ": the table holds no rows after the header line; every text shows as its key";
    for (size_t i = 0; i < _AllCells.size(); ++i) {
        const TextRow& row = _AllCells[i];
        if (row.size() == 1 && row[0].empty())
            report(i, 0, "empty line; it gives a row with an empty key and no texts");
        else if (row.empty() || row[0].empty())
            report(i, 0, "the key is empty; the row's texts can never be looked up");
        else if (row.size() < 1 + Loka::kLanguageCount)
            report(i, row.size(), "missing; a row holds a key and five texts separated by \";\" (German, English, "
                                  "French, Dutch, Italian)");
    }
    if (!problems.empty()) return engine::Failure{problems};
    return {};
}

std::string Map::GetText(const std::string& _ID) const {
    for (const Loka& row : m_Loka)
        if (row.m_ID == _ID) return row.HasLanguage(activeLanguage) ? row.GetLanguageString(activeLanguage) : _ID;
    return _ID;
}

std::string Map::LocaThis(const std::string& _sValue) const {
    if (_sValue.empty() || _sValue[0] != '$') return _sValue;
    if (_sValue.find(kParameterMark) == std::string::npos) return GetText(_sValue);
    std::vector<std::string> pieces = Split(_sValue, kParameterMark, false);
    std::string text = GetText(pieces[0]);
    // A key followed by "//" and nothing else has no values: it shows as the plain key would.
    if (pieces.size() < 2) return text;
    std::vector<std::string> values = Split(pieces[1], ";", true);
    for (size_t i = 0; i < values.size(); ++i) ReplaceAll(text, std::string(kValueMarker) + std::to_string(i), values[i]);
    return text;
}

void Map::LokalizeAllLabels() {
    const std::string language(engine::EnumName(activeLanguage));
    const char* key = LanguageSelect::kActiveLanguageKey;
    // The reload happens once this frame's work is done; the labels are relabelled meanwhile.
    if (setStartLanguage && engine::Prefs::HasKey(key) && engine::Prefs::GetString(key) != language)
        engine::SceneManager::LoadScene(engine::SceneManager::ActiveSceneName());
    engine::Prefs::SetString(key, language);
    for (Localisable* label : engine::Scene::Active().FindObjectsOfType<Localisable>()) label->Recheck();
}

void Map::StartLocalisation() {
    // A table saved with the scene is used as it is; otherwise the shipped file is imported now.
    if (m_Loka.empty()) ImportLoka();
    if (setStartLanguage) activeLanguage = LanguageSelect::GetActiveLanguage();
    if (delete_) {
        // Everything the app stored goes, the kept game (and any set aside) with the settings:
        // after "delete all" no game is offered to continue and no old route stays behind.
        engine::Prefs::DeleteAll();
        for (const std::string& name : engine::KeptRecords::Names()) (void)engine::KeptRecords::Remove(name);
    }
    if (setStartLanguage) LokalizeAllLabels();
}

void Map::ReflectLocalisation(engine::Reflector& r) {
    r("m_Loka", m_Loka);
    r("activeLanguage", activeLanguage);
    r("setStartLanguage", setStartLanguage);
    r("delete", delete_);
}
