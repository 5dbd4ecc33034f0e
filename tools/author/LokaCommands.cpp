/*
 * Checks the localisation table and shows its texts from the command line. Both commands read the
 * table's text, import it into a Map that is never woken, and then walk the rows in m_Loka, which
 * the import fills even when it reports problems. Problems go to standard error and results to
 * standard output, so the printed texts can be piped on. A table that cannot be read ends either
 * command with code 1 before a Map is made.
 */
#include "LokaCommands.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>

#include "board/Map.h"
#include "localisation/LanguageSelect.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"

namespace {

// Returns the exit code for a wrong command line, so that a caller can report and leave in one
// statement.
int Usage(const char* command, const std::string& what) {
    std::cerr << "nyxor-author " << command << ": " << what << " (see nyxor-author --help)\n";
    return 2;
}

struct Table {
    std::string file;  // as named in messages
    std::string text;
};

// The table file: the one named, else data/Loka of the resources.
std::optional<Table> ReadTable(const char* command, const std::optional<std::string>& named) {
    // A file named on the command line is taken as it is; its absence shows only when it is read
    // below.
    std::optional<std::filesystem::path> file =
        named ? std::optional<std::filesystem::path>(*named) : engine::Resources::Locate("data/Loka");
    if (!file) {
        std::cerr << "nyxor-author " << command << ": there is no data/Loka.txt in " << engine::Resources::Root().string()
                  << "; name the table file or the resources with --resources.\n";
        return std::nullopt;
    }
    auto text = engine::Resources::Read(*file, engine::Resources::Kind::Text);
    if (!text) {
        std::cerr << "nyxor-author " << command << ": " << text.error() << ".\n";
        return std::nullopt;
    }
    return Table{file->string(), std::move(text).value()};
}

// A board object that never wakes: importing the table is all the commands need of it.
Map& TableHolder() {
    // The object is made inactive before the Map is added, since a component added to an active
    // object would be woken. Each call makes a new object.
    engine::SceneObject* holder = engine::SceneObject::Create("Map");
    holder->SetActive(false);
    return *holder->AddComponent<Map>();
}

// Puts the prefix before each line of a text with several messages. A text ending in a line break
// gives one more line with the prefix alone, and so does an empty text.
void PrintLines(const std::string& lines, const char* prefix) {
    size_t start = 0;
    while (start <= lines.size()) {
        size_t end = lines.find('\n', start);
        std::cerr << prefix << lines.substr(start, end == std::string::npos ? std::string::npos : end - start) << "\n";
        if (end == std::string::npos) break;
        start = end + 1;
    }
}

}  // namespace

int LokaCommands::ImportLoka(const Args& args) {
    if (args.size() > 1) return Usage("import-loka", "takes at most one table file");
    engine::Log::SetEcho(false);
    auto table = ReadTable("import-loka", args.empty() ? std::nullopt : std::optional<std::string>(args[0]));
    if (!table) return 1;
    Map& map = TableHolder();
    engine::Result<> imported = map.ImportLoka(table->text, table->file);
    size_t problems = 0;
    if (!imported) {
        PrintLines(imported.error(), "error: ");
        // The messages are separated by line breaks, so two messages hold one break and count as
        // 2.
        problems = static_cast<size_t>(std::count(imported.error().begin(), imported.error().end(), '\n')) + 1;
    }
    // Only the first row of a key is ever shown.
    std::map<std::string, int> firstLine;
    size_t repeats = 0;
    for (size_t i = 0; i < map.m_Loka.size(); ++i) {
        const std::string& key = map.m_Loka[i].m_ID;
        if (key.empty()) continue;
        int line = TextCells::LineOfRow(i);
        auto [it, fresh] = firstLine.emplace(key, line);
        if (fresh) continue;
        ++repeats;
        std::cerr << "warning: " << table->file << ", line " << line << ", cell 1 (ID): the key " << key
                  << " is already on line " << it->second << "; this row is never shown.\n";
    }
    // Repeated keys are warnings and do not change the exit code; import problems alone lead to 1.
    if (problems > 0) {
        std::cerr << "nyxor-author import-loka: " << problems << " problem(s) in " << table->file
                  << "; the rows are imported as they stand, and texts missing from them show as their keys.\n";
        return 1;
    }
    std::cout << "The localisation table is sound: " << map.m_Loka.size() << " rows in five languages, " << repeats
              << " warning(s).\n";
    return 0;
}

int LokaCommands::Lokalize(const Args& args) {
    if (args.empty()) return Usage("lokalize", "needs a language: German, English, French, Dutch or Italian");
    if (!LanguageSelect::IsLanguageName(args[0]))
        return Usage("lokalize", "there is no language named \"" + args[0] +
                                     "\"; use German, English, French, Dutch or Italian");
    engine::Log::SetEcho(false);
    auto table = ReadTable("lokalize", std::nullopt);
    if (!table) return 1;
    Map& map = TableHolder();
    // Import problems are warnings here, because a gap elsewhere in the table need not touch the
    // texts asked for. The exit code depends on the keys checked below.
    if (auto imported = map.ImportLoka(table->text, table->file); !imported) PrintLines(imported.error(), "warning: ");
    map.activeLanguage = LanguageSelect::ParseLanguage(args[0]);

    int failures = 0;
    // Judges a key by its first row and stops there, so a text in a later row of the same key does
    // not count. A missing row and an empty text each add one failure.
    auto check = [&](const std::string& key) {
        for (const Loka& row : map.m_Loka) {
            if (row.m_ID != key) continue;
            if (!row.GetLanguageString(map.activeLanguage).empty()) return;
            std::cerr << "error: " << key << " has no " << args[0] << " text in " << table->file << "\n";
            ++failures;
            return;
        }
        std::cerr << "error: " << key << " has no row in " << table->file << "\n";
        ++failures;
    };
    if (args.size() == 1) {
        for (const Loka& row : map.m_Loka) {
            if (row.m_ID.empty()) continue;
            check(row.m_ID);
            std::cout << row.m_ID << "\t" << map.GetText(row.m_ID) << "\n";
        }
    } else {
        for (size_t i = 1; i < args.size(); ++i) {
            const std::string& text = args[i];
            // Parameters follow the key after "//": of "$KEY//5" the part "$KEY" is checked.
            // Without "//" the whole text is the key. Text that does not start with $ is printed
            // without a check.
            if (!text.empty() && text[0] == '$') check(text.substr(0, text.find("//")));
            std::cout << map.LocaThis(text) << "\n";
        }
    }
    return failures > 0 ? 1 : 0;
}
