// Every text key that the code, the scenes and the stories use has a row with a text in each
// of the five languages. Keys are collected from the sources as they are:
//   - string literals in src/ that begin with "$_" (comments are skipped);
//   - JSON strings beginning with "$_" in resources/scenes and resources/stories.
// A key with parameters counts up to its "//". A literal that ends with "_" is a stem that the
// code completes at run time; each stem must be listed below with the suffixes it takes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/Map.h"
#include "board/TextCells.h"
#include "platform/engine/Resources.h"

namespace {

namespace fs = std::filesystem;

// The composed keys: the stem and where it was found mapped to the suffixes the code appends.
std::vector<std::string> Numbers(int count) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) out.push_back(std::to_string(i));
    return out;
}

// The landmark description stem takes each landmark's name without blanks, apostrophes and dots.
std::vector<std::string> LandmarkNames() {
    auto text = engine::Resources::ReadFile(fs::path(NYXOR_RESOURCE_DIR) / "data/Landmarks.txt");
    std::vector<std::string> names;
    if (!text) return names;
    for (const TextRow& row : TextCells::CutRows(TextCells::SplitLines(*text), ',')) {
        if (row.size() < 2 || row[1].empty()) continue;
        std::string name;
        for (char c : row[1])
            if (c != ' ' && c != '\'' && c != '.') name += c;
        names.push_back(name);
    }
    return names;
}

const std::map<std::string, std::vector<std::string>>& ComposedStems() {
    static const std::map<std::string, std::vector<std::string>> stems = {
        {"$_GameOver_NewsPaperName_", Numbers(3)},  {"$_GameOver_HeaderLeft_", Numbers(2)},
        {"$_GameOver_TextLeftCol_", Numbers(2)},    {"$_GameOver_HeaderRight_", Numbers(3)},
        {"$_GameOver_TextRightCol_", Numbers(3)},   {"$_GameOver_TextMiddleCol_", Numbers(3)},
        {"$_Building_Description_", LandmarkNames()},
    };
    return stems;
}

// Where a key was found, for the failure message.
using Uses = std::map<std::string, std::set<std::string>>;

void Note(Uses& uses, std::string key, const std::string& where) {
    if (auto mark = key.find("//"); mark != std::string::npos) key.resize(mark);
    uses[key].insert(where);
}

// The string literals of C++ source text, with their 1-based lines; comments and character
// literals are skipped, raw strings are read to their delimiter.
std::vector<std::pair<std::string, int>> Literals(const std::string& src) {
    std::vector<std::pair<std::string, int>> out;
    int line = 1;
    for (size_t i = 0; i < src.size(); ++i) {
        char c = src[i];
        if (c == '\n') ++line;
        else if (c == '/' && i + 1 < src.size() && src[i + 1] == '/') {
            while (i < src.size() && src[i] != '\n') ++i;
            ++line;
        } else if (c == '/' && i + 1 < src.size() && src[i + 1] == '*') {
            for (i += 2; i + 1 < src.size() && !(src[i] == '*' && src[i + 1] == '/'); ++i)
                if (src[i] == '\n') ++line;
            ++i;
        } else if (c == 'R' && i + 1 < src.size() && src[i + 1] == '"') {
            size_t open = src.find('(', i);
            std::string end = ")" + src.substr(i + 2, open - i - 2) + "\"";
            size_t close = src.find(end, open);
            out.emplace_back(src.substr(open + 1, close - open - 1), line);
            for (size_t k = i; k < close; ++k)
                if (src[k] == '\n') ++line;
            i = close + end.size() - 1;
        } else if (c == '"' || c == '\'') {
            std::string text;
            for (++i; i < src.size() && src[i] != c; ++i) {
                if (src[i] == '\\' && i + 1 < src.size()) ++i;
                text += src[i];
            }
            if (c == '"') out.emplace_back(text, line);
        }
    }
    return out;
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void CollectJson(const nlohmann::json& j, const std::string& where, Uses& uses) {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        if (s.rfind("$_", 0) == 0) Note(uses, s, where);
    } else if (j.is_structured()) {
        for (const auto& item : j) CollectJson(item, where, uses);
    }
}

Uses CollectUses() {
    Uses uses;
    const fs::path root(NYXOR_SOURCE_DIR);
    for (const auto& entry : fs::recursive_directory_iterator(root / "src")) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        for (const auto& [literal, line] : Literals(ReadAll(entry.path())))
            if (literal.rfind("$_", 0) == 0)
                Note(uses, literal, fs::relative(entry.path(), root).string() + ":" + std::to_string(line));
    }
    for (const char* folder : {"resources/scenes", "resources/stories"}) {
        if (!fs::is_directory(root / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            if (entry.path().extension() != ".json") continue;
            auto j = nlohmann::json::parse(ReadAll(entry.path()), nullptr, false);
            std::string where = fs::relative(entry.path(), root).string();
            if (j.is_discarded()) ADD_FAILURE() << where << " is not valid JSON";
            else CollectJson(j, where, uses);
        }
    }
    return uses;
}

std::string List(const std::set<std::string>& places) {
    std::string out;
    for (auto& p : places) out += (out.empty() ? "" : ", ") + p;
    return out;
}

TEST(LokaKeys, LiteralCutterSkipsCommentsAndReadsEscapes) {
    auto found = Literals("a = \"$_A\"; // \"$_Comment\"\n/* \"$_Block\" */ b(\"x\\\"y\", '\"', R\"(raw\"$)\");");
    std::vector<std::string> texts;
    for (auto& [t, line] : found) texts.push_back(t);
    EXPECT_EQ(texts, (std::vector<std::string>{"$_A", "x\"y", "raw\"$"}));
    EXPECT_EQ(found[1].second, 2);
}

TEST(LokaKeys, EveryUsedKeyHasFiveTexts) {
    engine::Resources::SetRoot(NYXOR_RESOURCE_DIR);
    engine::SceneObject* holder = engine::SceneObject::Create("Map");
    holder->SetActive(false);
    Map* map = holder->AddComponent<Map>();
    ASSERT_TRUE(map->ImportLoka(*engine::Resources::LoadText("data/Loka"))) << "the shipped table has problems";
    std::map<std::string, const Loka*> rows;
    for (const Loka& row : map->m_Loka) rows.emplace(row.m_ID, &row);

    Uses uses = CollectUses();
    ASSERT_FALSE(uses.empty());
    Uses keys;
    for (auto& [key, places] : uses) {
        if (key.back() != '_') {
            keys[key].insert(places.begin(), places.end());
            continue;
        }
        auto stem = ComposedStems().find(key);
        if (stem == ComposedStems().end()) {
            ADD_FAILURE() << "\"" << key << "\" (" << List(places)
                          << ") looks like a stem completed at run time; list it with its suffixes in ComposedStems";
            continue;
        }
        EXPECT_FALSE(stem->second.empty()) << key << " has no suffixes";
        for (auto& suffix : stem->second) keys[key + suffix].insert(places.begin(), places.end());
    }
    for (auto& [key, places] : keys) {
        auto row = rows.find(key);
        if (row == rows.end()) {
            ADD_FAILURE() << key << " has no row in data/Loka.txt; used at " << List(places);
            continue;
        }
        for (int l = 0; l < Loka::kLanguageCount; ++l) {
            auto language = static_cast<Loka::Language>(l);
            EXPECT_FALSE(row->second->GetLanguageString(language).empty())
                << key << " has no " << engine::EnumName(language) << " text; used at " << List(places);
        }
    }
}

}  // namespace
