// Scene loading by name. Names compare without regard to letter case: "main" and "Main" open
// resources/scenes/main.json alike.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Result.h"

namespace engine {

class SceneManager {
public:
    // Loads the scene at the end of the current frame: every object not marked to survive is
    // destroyed, and the file's objects are built and woken.
    static void LoadScene(std::string name);
    // Loads it now. A scene that cannot be found or read leaves the current one as it is.
    static Result<> LoadSceneNow(std::string_view name);
    // The name of the loaded scene, as the caller wrote it.
    static std::string ActiveSceneName();
    // The scene file for a name, or null.
    static std::optional<std::filesystem::path> FindSceneFile(std::string_view name);

    // For the frame loop: carries out a requested load, logging a failure.
    static void RunPendingLoad();
    static bool HasPendingLoad();
    static void CancelPendingLoad();
};

}  // namespace engine
