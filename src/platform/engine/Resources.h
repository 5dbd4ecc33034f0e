// Text resources, loaded by a path relative to the resource folder and without its extension
// ("data/Loka" finds resources/data/Loka.txt), and the one function that reads every resource file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Result.h"

namespace engine {

class Resources {
public:
    // What a file is read as; each kind has its own size limit (SizeLimit).
    enum class Kind { Board, Text, Scene, Picture, Sound, Font };

    // The folder that holds data/, scenes/, sounds/ and the rest.
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();
    // The file for a resource path: the path itself, or with one of .txt, .json, .csv, .bytes.
    // Null for a missing file and for a path that is absolute or climbs out with "..". The file
    // found may still be something other than a regular file: Read says so.
    static std::optional<std::filesystem::path> Locate(std::string_view path);

    // The whole content of `file` read as `kind`. Only a regular file (or a link to one) no larger
    // than the kind's limit is read; a FIFO, a device, a folder or a larger file is refused
    // without blocking, with a message that names the file and says why. A board file holding a
    // NUL byte is refused too: it is text.
    static Result<std::string> Read(const std::filesystem::path& file, Kind kind);
    // Locate, then Read; the message names the resource path when nothing is found.
    static Result<std::string> Load(std::string_view path, Kind kind);
    // The largest file of a kind that is read, in bytes: a few MB for boards, texts and scenes,
    // tens of MB for pictures and sounds.
    static std::uintmax_t SizeLimit(Kind kind);

    // Read and Load without the message: null when the file cannot be read.
    static std::optional<std::string> ReadFile(const std::filesystem::path& file, Kind kind = Kind::Text);
    static std::optional<std::string> LoadText(std::string_view path, Kind kind = Kind::Text);
    // True for a relative path without "..", "." or empty parts and without a backslash.
    static bool IsSafeRelativePath(std::string_view path);
};

}  // namespace engine
