#include "platform/engine/SceneLoader.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TypeRegistry.h"

namespace engine {

namespace {

std::map<std::string, std::shared_ptr<const Json>, std::less<>>& FileTemplates() {
    static std::map<std::string, std::shared_ptr<const Json>, std::less<>> t;
    return t;
}

std::map<std::string, std::shared_ptr<const Json>, std::less<>>& ResourceTemplates() {
    static std::map<std::string, std::shared_ptr<const Json>, std::less<>> t;
    return t;
}

// How deep objects may nest, through children and templates together; each level costs the
// builder a few kilobytes of stack.
constexpr int kMaxObjectDepth = 64;
// How many objects one file (or one instancing) may make: templates that hold two instances of
// the next one double with each level.
constexpr size_t kMaxObjects = 100000;

// Builds objects from JSON and resolves their references, reporting against one file.
class Builder : public RefContext {
public:
    explicit Builder(std::string file) : file_(std::move(file)) {}

    // A reference is resolved against the instance that was being built when it was read, so
    // "~/" in each instance of a template finds that instance's own objects.
    void Defer(std::function<void()> resolve) override {
        deferred_.push_back([this, root = instanceRoot_, resolve = std::move(resolve)] {
            SceneObject* outer = instanceRoot_;
            instanceRoot_ = root;
            resolve();
            instanceRoot_ = outer;
        });
    }

    SceneObject* Lookup(std::string_view path) override {
        SceneObject* found = nullptr;
        if (path == "~") found = instanceRoot_;
        else if (path.substr(0, 2) == "~/" && instanceRoot_) found = instanceRoot_->FindChild(path.substr(2));
        else found = Scene::Active().FindByPath(path);
        if (!found) Log::Error(file_ + ": no object at the path \"" + std::string(path) + "\".");
        return found;
    }

    std::string PathOf(const SceneObject* o) override {
        if (saveRoot_) {
            if (o == saveRoot_) return "~";
            if (o->transform().IsChildOf(saveRoot_->transform())) {
                std::string rel = o->name();
                for (const SceneObject* p = o->parent(); p && p != saveRoot_; p = p->parent()) rel = p->name() + "/" + rel;
                return "~/" + rel;
            }
        }
        return o->Path();
    }

    Template FindTemplate(std::string_view name) override { return SceneLoader::FindTemplate(name); }

    // Builds one object (and its subtree) under `parent`. `depth` counts the children and
    // templates above it.
    SceneObject* BuildObject(const Json& j, SceneObject* parent, int depth = 0) {
        if (!j.is_object()) {
            Log::Error(file_ + ": an entry of \"objects\" or \"children\" is not an object.");
            return nullptr;
        }
        if (depth > kMaxObjectDepth) {
            Log::Error(file_ + ": objects nest more than " + std::to_string(kMaxObjectDepth) +
                       " deep through children and templates; the deeper ones are left out.");
            return nullptr;
        }
        if (made_ >= kMaxObjects) {
            if (made_++ == kMaxObjects)
                Log::Error(file_ + ": the file makes more than " + std::to_string(kMaxObjects) +
                           " objects; the rest are left out.");
            return nullptr;
        }
        SceneObject* o = nullptr;
        if (auto t = j.find("template"); t != j.end()) {
            if (!t->is_string()) {
                Log::Error(file_ + ": \"template\" must name a template.");
                return nullptr;
            }
            const std::string name = t->get<std::string>();
            if (std::find(building_.begin(), building_.end(), name) != building_.end()) {
                Log::Error(file_ + ": the template \"" + name + "\" holds an instance of itself; that instance is left out.");
                return nullptr;
            }
            Template tpl = SceneLoader::FindTemplate(name);
            if (!tpl) {
                Log::Error(file_ + ": there is no template named \"" + name + "\".");
                return nullptr;
            }
            SceneObject* outerInstance = instanceRoot_;
            nextIsInstanceRoot_ = true;
            building_.push_back(name);
            o = BuildObject(*tpl.data, parent, depth + 1);
            building_.pop_back();
            nextIsInstanceRoot_ = false;
            if (!o) {
                instanceRoot_ = outerInstance;
                return nullptr;
            }
            // This entry's own fields and children belong to the instance as well.
            instanceRoot_ = o;
            ApplyObjectFields(j, *o, depth);
            instanceRoot_ = outerInstance;
            return o;
        }
        // A name that is no text is reported by ApplyObjectFields; the object keeps the default.
        auto name = j.find("name");
        o = SceneObject::Create(name != j.end() && name->is_string() ? name->get<std::string>() : std::string("GameObject"), parent);
        ++made_;
        if (nextIsInstanceRoot_) {
            instanceRoot_ = o;
            nextIsInstanceRoot_ = false;
        }
        ApplyObjectFields(j, *o, depth);
        return o;
    }

    // Runs the deferred reference resolutions.
    void Resolve() {
        auto list = std::move(deferred_);
        deferred_.clear();
        for (auto& fn : list) fn();
    }

    std::vector<std::string> building_;        // the templates whose instances are being built, outermost first
    SceneObject* instanceRoot_ = nullptr;      // the instance that "~/" paths start from
    bool nextIsInstanceRoot_ = false;          // the next object created starts an instance
    const SceneObject* saveRoot_ = nullptr;

private:
    std::string Where(const SceneObject& o) const { return file_ + ": object \"" + o.Path() + "\""; }

    void ApplyObjectFields(const Json& j, SceneObject& o, int depth) {
        auto readVec = [&](const char* key, auto apply) {
            auto it = j.find(key);
            if (it == j.end()) return;
            Vector3 v;
            Json copy = *it;
            Reflector r(Reflector::Mode::Load, copy);
            if (FieldCodec<Vector3>::Load(*it, v, r)) apply(v);
            else Log::Error(Where(o) + ": \"" + key + "\" must be three numbers.");
        };
        for (const char* key : {"name", "tag"}) {
            auto it = j.find(key);
            if (it == j.end()) continue;
            if (!it->is_string()) Log::Error(Where(o) + ": \"" + key + "\" must be a text.");
            else if (*key == 'n') o.name(it->get<std::string>());
            else o.tag(it->get<std::string>());
        }
        if (auto it = j.find("layer"); it != j.end() && it->is_number_integer()) o.layer(it->get<int>());
        readVec("position", [&](Vector3 v) { o.transform().localPosition(v); });
        readVec("rotation", [&](Vector3 v) { o.transform().localEulerAngles(v); });
        readVec("scale", [&](Vector3 v) { o.transform().localScale(v); });
        if (auto it = j.find("active"); it != j.end()) {
            if (it->is_boolean()) o.SetActive(it->get<bool>());
            else Log::Error(Where(o) + ": \"active\" must be true or false.");
        }
        if (auto it = j.find("components"); it != j.end()) {
            if (!it->is_array()) Log::Error(Where(o) + ": \"components\" must be a list.");
            else
                for (auto& c : *it) BuildComponent(c, o);
        }
        if (auto it = j.find("set"); it != j.end() && it->is_object()) {
            for (auto& [type, fields] : it->items()) {
                Component* c = o.GetComponent(type);
                if (!c) {
                    Log::Error(Where(o) + ": \"set\" names the component " + type + ", which the object lacks.");
                    continue;
                }
                if (!fields.is_object()) {
                    Log::Error(Where(o) + ": \"set\" must give the component " + type + " its fields by name.");
                    continue;
                }
                LoadFields(fields, *c, o);
            }
        }
        if (auto it = j.find("children"); it != j.end()) {
            if (!it->is_array()) Log::Error(Where(o) + ": \"children\" must be a list.");
            else
                for (auto& c : *it) BuildObject(c, &o, depth + 1);
        }
    }

    void BuildComponent(const Json& j, SceneObject& o) {
        if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
            Log::Error(Where(o) + ": a component needs a \"type\".");
            return;
        }
        std::string type = j["type"].get<std::string>();
        Component* c = o.AddComponent(type);
        if (!c) {
            Log::Error(Where(o) + ": there is no component type named \"" + type + "\".");
            return;
        }
        if (auto it = j.find("enabled"); it != j.end() && it->is_boolean()) c->enabled(it->get<bool>());
        LoadFields(j, *c, o);
    }

    void LoadFields(const Json& j, Component& c, SceneObject& o) {
        Json data = j;
        data.erase("type");
        data.erase("enabled");
        Reflector r(Reflector::Mode::Load, data, this);
        c.Reflect(r);
        std::string where = Where(o) + ", component " + c.TypeName();
        for (auto& e : r.errors()) Log::Error(where + ", field " + e);
        for (auto& k : r.UnclaimedKeys()) Log::Warning(where + ": there is no field named \"" + k + "\".");
    }

    std::string file_;
    std::vector<std::function<void()>> deferred_;
    size_t made_ = 0;                    // the objects made so far
};

}  // namespace

std::string SceneLoader::Where(std::string_view text, size_t offset) {
    size_t line = 1, col = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

namespace {

// Keeps the position and message of the first error; everything else is accepted.
struct FirstError : Json::json_sax_t {
    size_t at = 0;
    std::string what;
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) override {
        at = position;
        what = e.what();
        return false;
    }
};

// Lists and objects may nest this deep in a scene or template file; copying and reading the
// fields of deeper ones would run out of stack.
constexpr int kMaxNesting = 100;

// Where a bracket in valid JSON opens a level deeper than kMaxNesting, if one does.
std::optional<size_t> TooDeep(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxNesting) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::nullopt;
}

}  // namespace

std::string SceneLoader::JsonProblem(std::string_view text) {
    FirstError sax;
    if (Json::sax_parse(text, &sax)) return {};
    return Where(text, sax.at > 0 ? sax.at - 1 : 0) + ": " + sax.what;
}

// Reads a scene file and the files it includes ("include": ["main_board", ...], each found as
// scenes/NAME.json), in order: includes first, then the file's own objects.
static Result<> Gather(std::string_view text, const std::string& file, int depth, std::vector<std::pair<std::string, Json>>& docs) {
    if (depth > 8) return Failure{file + ": scene files include each other more than 8 deep."};
    // A number too large for a double fails the parse like a syntax error, not with an exception.
    Json doc = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        std::string problem = SceneLoader::JsonProblem(text);
        size_t colon = problem.find(": ");
        return Failure{file + ", " + problem.substr(0, colon) + ": the scene file is not valid JSON (" +
                       problem.substr(colon + 2) + ")."};
    }
    if (auto at = TooDeep(text))
        return Failure{file + ", " + SceneLoader::Where(text, *at) + ": the scene file nests lists and objects more than " +
                       std::to_string(kMaxNesting) + " deep."};
    if (!doc.is_object()) return Failure{file + ", line 1: a scene file must hold one JSON object."};
    if (auto it = doc.find("include"); it != doc.end()) {
        if (!it->is_array()) return Failure{file + ": \"include\" must list scene file names."};
        for (auto& inc : *it) {
            std::string name = inc.is_string() ? inc.get<std::string>() : std::string();
            std::string path = "scenes/" + name + ".json";
            auto located = Resources::IsSafeRelativePath(path) ? Resources::Locate(path) : std::nullopt;
            if (!located) return Failure{file + ": the included scene file \"" + name + "\" does not exist."};
            auto incText = Resources::Read(*located, Resources::Kind::Scene);
            if (!incText) return Failure{incText.error() + "."};
            if (auto r = Gather(*incText, located->string(), depth + 1, docs); !r) return r;
        }
    }
    if (auto it = doc.find("templates"); it != doc.end() && !it->is_object())
        return Failure{file + ": \"templates\" must map names to objects."};
    if (auto it = doc.find("objects"); it != doc.end() && !it->is_array())
        return Failure{file + ": \"objects\" must be a list."};
    docs.emplace_back(file, std::move(doc));
    return {};
}

Result<> SceneLoader::Build(std::string_view text, std::string_view fileName) {
    std::vector<std::pair<std::string, Json>> docs;
    if (auto r = Gather(text, std::string(fileName), 0, docs); !r) return r;

    FileTemplates().clear();
    for (auto& [file, doc] : docs)
        if (auto it = doc.find("templates"); it != doc.end())
            for (auto& [name, t] : it->items()) FileTemplates()[name] = std::make_shared<const Json>(t);

    Scene& scene = Scene::Active();
    scene.BeginBatch();
    std::vector<std::unique_ptr<Builder>> builders;
    for (auto& [file, doc] : docs) {
        builders.push_back(std::make_unique<Builder>(file));
        if (auto objects = doc.find("objects"); objects != doc.end())
            for (auto& o : *objects) builders.back()->BuildObject(o, nullptr);
    }
    for (auto& b : builders) b->Resolve();
    scene.EndBatch();
    return {};
}

SceneObject* SceneLoader::Instantiate(const Template& t, SceneObject* parent) {
    if (!t) {
        Log::Error("Cannot instance the template \"" + t.name + "\": it was not found.");
        return nullptr;
    }
    Scene& scene = Scene::Active();
    Builder b("template " + t.name);
    scene.BeginBatch();
    b.nextIsInstanceRoot_ = true;
    b.building_.push_back(t.name);
    SceneObject* root = b.BuildObject(*t.data, parent);
    b.Resolve();
    scene.EndBatch();
    return root;
}

SceneObject* SceneLoader::Instantiate(const SceneObject& original, SceneObject* parent) {
    auto data = std::make_shared<const Json>(Save(original));
    return Instantiate(Template{original.name(), data}, parent);
}

Json SceneLoader::Save(const SceneObject& o) {
    Builder b("save");
    b.saveRoot_ = &o;
    std::function<Json(const SceneObject&)> save = [&](const SceneObject& so) {
        Json j;
        j["name"] = so.name();
        if (so.tag() != "Untagged") j["tag"] = so.tag();
        if (so.layer() != 0) j["layer"] = so.layer();
        j["active"] = so.activeSelf();
        auto vec = [](Vector3 v) { return Json::array({v.x, v.y, v.z}); };
        j["position"] = vec(so.transform().localPosition());
        j["rotation"] = vec(so.transform().localEulerAngles());
        j["scale"] = vec(so.transform().localScale());
        Json comps = Json::array();
        for (auto& c : so.components()) {
            if (!c->alive()) continue;
            Json cj = Json::object();
            Reflector r(Reflector::Mode::Save, cj, &b);
            c->Reflect(r);
            cj["type"] = c->TypeName();
            cj["enabled"] = c->enabled();
            comps.push_back(std::move(cj));
        }
        j["components"] = std::move(comps);
        Json children = Json::array();
        for (auto& ch : so.children())
            if (ch->alive()) children.push_back(save(*ch));
        if (!children.empty()) j["children"] = std::move(children);
        return j;
    };
    return save(o);
}

Template SceneLoader::FindTemplate(std::string_view name) {
    if (auto it = FileTemplates().find(name); it != FileTemplates().end()) return {std::string(name), it->second};
    if (auto it = ResourceTemplates().find(name); it != ResourceTemplates().end()) return {std::string(name), it->second};
    std::string path = "templates/" + std::string(name);
    auto text = Resources::IsSafeRelativePath(path) ? Resources::LoadText(path, Resources::Kind::Scene) : std::nullopt;
    if (!text) return {std::string(name), nullptr};
    Json parsed = Json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded()) {
        std::string problem = JsonProblem(*text);
        Log::Error(path + ".json, " + problem.substr(0, problem.find(": ")) + ": the template is not valid JSON.");
        return {std::string(name), nullptr};
    }
    if (auto at = TooDeep(*text)) {
        Log::Error(path + ".json, " + Where(*text, *at) + ": the template nests lists and objects more than " +
                   std::to_string(kMaxNesting) + " deep.");
        return {std::string(name), nullptr};
    }
    auto data = std::make_shared<const Json>(std::move(parsed));
    ResourceTemplates()[std::string(name)] = data;
    return {std::string(name), data};
}

void SceneLoader::ForgetTemplates() {
    FileTemplates().clear();
    ResourceTemplates().clear();
}

}  // namespace engine
