// The localisation subcommands of nyxor-author. Each takes the words after its name and returns
// the exit code: 0 done, 1 the table or a file has a problem, 2 the command line is wrong.
#pragma once

#include <string>
#include <vector>

class LokaCommands {
public:
    using Args = std::vector<std::string>;

    // "import-loka [FILE]": imports the localisation table (FILE, else data/Loka of the
    // resources) as the app does and lists every short row and empty key with file, line and
    // cell, and every repeated key as a warning.
    static int ImportLoka(const Args& args);
    // "lokalize LANGUAGE [TEXT...]": prints each TEXT as a label shows it in LANGUAGE (keys with
    // parameters included), or without TEXT every key with its text; a key without a row or
    // without a text in LANGUAGE is an error.
    static int Lokalize(const Args& args);
};
