// One row of the localisation table: a text key and its texts, one per language.
//
// Header-only so that Map, in the board library, keeps the table without linking the
// localisation library (which itself builds on the board).
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Reflect.h"

class Loka {
public:
    // The languages, in the order of the table's text columns; the names are what the settings
    // store holds under "activeLanguage".
    enum class Language : int32_t { German = 0, English = 1, French = 2, Dutch = 3, Italian = 4 };
    // How many languages every row carries.
    static constexpr int kLanguageCount = 5;

    // The text in language `_L`; empty when the row has no text for it (a short row).
    const std::string& GetLanguageString(Language _L) const {
        static const std::string none;
        auto index = static_cast<size_t>(_L);
        return index < m_Languages.size() ? m_Languages[index] : none;
    }
    // True when the row holds a text (possibly empty) for language `_L`.
    bool HasLanguage(Language _L) const { return static_cast<size_t>(_L) < m_Languages.size(); }

    // Lists the fields under their names, for scene files.
    void Reflect(engine::Reflector& r) {
        r("m_ID", m_ID);
        r("m_Languages", m_Languages);
    }

    std::string m_ID;                      // the text key, compared exactly
    std::vector<std::string> m_Languages;  // indexed by Language; entries past the fifth are kept, never shown
};

ENGINE_ENUM_NAMES(Loka::Language, {Loka::Language::German, "German"}, {Loka::Language::English, "English"},
                  {Loka::Language::French, "French"}, {Loka::Language::Dutch, "Dutch"},
                  {Loka::Language::Italian, "Italian"});
