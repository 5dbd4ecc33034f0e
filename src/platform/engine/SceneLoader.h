// Scene files: JSON that lists scene objects with their transforms, components (with their fields
// by name) and children, plus named templates that code instances at run time.
//
//     { "templates": { "Ring": { "name": "Ring", "components": [ ... ] } },
//       "objects": [
//         { "name": "Map", "tag": "Untagged", "active": true,
//           "position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1],
//           "components": [ { "type": "Map", "enabled": true, "m_LoadFiles": ["SpielPlanHM"] } ],
//           "children": [ { "template": "Ring", "name": "Ring 1",
//                           "set": { "Renderer": { "color": "#F5B82EFF" } } } ] } ] }
//
// References between objects are paths from the root ("Canvas/Panel/Button"), or from the
// instance being built ("~/Child") inside templates. They are resolved once every object of the
// file exists; then the objects wake in tree order (Awake, OnEnable), and Start follows on the
// first frame. Templates not found in the file are looked up in resources/templates/NAME.json.
// A file may include others ("include": ["main_board"], found as scenes/NAME.json): their
// objects come first, and references may cross between them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Reflect.h"
#include "platform/engine/Result.h"
#include "platform/engine/SceneObject.h"

namespace engine {

class SceneLoader {
public:
    // Builds the objects of a scene file's text into the active scene, after the objects that are
    // already there. Problems that spoil the file fail the load with a message naming the file
    // and line; problems in one object or field are logged (file, object path, field) and skipped.
    static Result<> Build(std::string_view text, std::string_view fileName);
    // A new object built from a template, under `parent` (null: at the root), awake when active.
    // Null (and an error in the log) for an empty template.
    static SceneObject* Instantiate(const Template& t, SceneObject* parent = nullptr);
    // A copy of an object and its descendants; references inside the copied tree point into the copy.
    static SceneObject* Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
    // An object and its descendants in the scene-file form.
    static Json Save(const SceneObject& object);
    // The template of that name: from the last loaded scene file, else from resources/templates.
    static Template FindTemplate(std::string_view name);
    // Forgets the templates of the last loaded file.
    static void ForgetTemplates();
    // The line and column of a byte offset in a text, as "line L, column C".
    static std::string Where(std::string_view text, size_t offset);
    // Why a text is not valid JSON: "line L, column C: " and the parser's message (a syntax
    // error, or a number too large for a double); empty for valid JSON.
    static std::string JsonProblem(std::string_view text);
};

// Instancing by template, as the app's code writes it.
inline SceneObject* Instantiate(const Template& t, SceneObject* parent = nullptr) {
    return SceneLoader::Instantiate(t, parent);
}
inline SceneObject* Instantiate(const SceneObject& original, SceneObject* parent = nullptr) {
    return SceneLoader::Instantiate(original, parent);
}

}  // namespace engine
