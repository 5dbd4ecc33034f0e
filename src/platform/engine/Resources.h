// Text resources, loaded by a path relative to the resource folder and without its extension
// ("data/Loka" finds resources/data/Loka.txt).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Resources {
public:
    // The folder that holds data/, scenes/, sounds/ and the rest.
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();
    // The file for a resource path: the path itself, or with one of .txt, .json, .csv, .bytes.
    // Null for a missing file and for a path that is absolute or climbs out with "..".
    static std::optional<std::filesystem::path> Locate(std::string_view path);
    // The whole text of a resource, or null when there is none (see Locate).
    static std::optional<std::string> LoadText(std::string_view path);
    // The whole content of a file (any path), or null when it cannot be read.
    static std::optional<std::string> ReadFile(const std::filesystem::path& file);
    // True for a relative path without "..", "." or empty parts and without a backslash.
    static bool IsSafeRelativePath(std::string_view path);
};

}  // namespace engine
