// Writing a whole file so that it is either the old file or the new one: the bytes go to a new
// temporary file in the same folder, made exclusively (a name that is taken, by a file or by a
// planted link, is never opened), synced to disk, then renamed over the target and the folder
// synced. A failed or killed write leaves the target as it was; temporaries a killed write left
// beside the target are removed by the next write.
#pragma once

#include <filesystem>
#include <string_view>

#include "platform/engine/Result.h"

namespace engine {

class AtomicFile {
public:
    // Replaces (or creates) `file` with `bytes`. The message names the file and says why.
    static Result<> Write(const std::filesystem::path& file, std::string_view bytes);
    // The prefix of the temporaries beside `file` ("FILE.part"); each has six more characters.
    static std::filesystem::path TempPrefix(const std::filesystem::path& file);
};

}  // namespace engine
