/*
 * Turns a scene name into a file in the scenes folder and replaces the active scene's content with
 * what that file builds. LoadScene only parks the name; RunPendingLoad later takes it and goes
 * through LoadSceneNow. A single name can be pending, so a second request before the load replaces
 * the first.
 */
#include "platform/engine/SceneManager.h"

#include <algorithm>
#include <cctype>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneLoader.h"

namespace engine {

static std::optional<std::string>& Pending() {
    static std::optional<std::string> pending;
    return pending;
}

static std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

void SceneManager::LoadScene(std::string name) { Pending() = std::move(name); }
bool SceneManager::HasPendingLoad() { return Pending().has_value(); }
void SceneManager::CancelPendingLoad() { Pending().reset(); }
std::string SceneManager::ActiveSceneName() { return Scene::Active().name(); }

std::optional<std::filesystem::path> SceneManager::FindSceneFile(std::string_view name) {
    // A name with a slash is refused, so only files directly in the scenes folder can match.
    if (name.empty() || !Resources::IsSafeRelativePath(name) || name.find('/') != std::string_view::npos)
        return std::nullopt;
    std::filesystem::path dir = Resources::Root() / "scenes";
    std::error_code ec;
    std::string wanted = Lower(name) + ".json";
    // With the error-code overloads, a missing folder ends the search with nullopt instead of an
    // exception.
    for (auto it = std::filesystem::directory_iterator(dir, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        if (it->is_regular_file(ec) && Lower(it->path().filename().string()) == wanted) return it->path();
    }
    return std::nullopt;
}

Result<> SceneManager::LoadSceneNow(std::string_view name) {
    auto file = FindSceneFile(name);
    if (!file) return Failure{"There is no scene named \"" + std::string(name) + "\" in " + (Resources::Root() / "scenes").string() + "."};
    auto text = Resources::Read(*file, Resources::Kind::Scene);
    if (!text) return Failure{text.error() + "."};
    // A file that is not JSON leaves the current scene as it is.
    if (std::string problem = SceneLoader::JsonProblem(*text); !problem.empty()) {
        size_t colon = problem.find(": ");
        return Failure{file->string() + ", " + problem.substr(0, colon) + ": the scene file is not valid JSON (" +
                       problem.substr(colon + 2) + ")."};
    }
    Scene& scene = Scene::Active();
    // Finding, reading and parsing come before this, because a failure in Build below does not
    // bring the earlier objects back.
    scene.Clear(true);
    SceneLoader::ForgetTemplates();
    scene.SetName(std::string(name));
    return SceneLoader::Build(*text, file->string());
}

void SceneManager::RunPendingLoad() {
    if (!Pending()) return;
    // The name is taken out before loading, so a LoadScene call made during the load stays pending
    // instead of being wiped by the reset.
    std::string name = std::move(*Pending());
    Pending().reset();
    if (auto r = LoadSceneNow(name); !r) Log::Error(r.error());
}

}  // namespace engine
