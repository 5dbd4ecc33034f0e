// engine::Prefs in the browser: each key is one item of the page's localStorage, written before
// the call returns (the browser keeps it across reloads and restarts). An item holds its kind and
// value as text: "i:42", "f:1.5", "s:any text". Under node (the test runs) the items live in a
// JSON file instead, the file named by Open, rewritten whole on every change.
//
// Items that do not read as a value of this store (edited by hand, or written by another
// program under the same prefix) count as missing and are reported once each; they are left in
// place. A full store (the browser's quota) logs the set that could not be kept.
//
// engine::KeptRecords lives in the same store: each record is one item "#kept/NAME" holding the
// record as JSON, written before the call returns. Keys that start with "#" are never settings.
// A removal that is counted (Remove with a count key) writes what it is about to do to the item
// "#journal/remove" first and clears it when done; Open finishes a removal that a killed program
// left half done, so it is counted exactly once.
#include "platform/engine/Prefs.h"
#include "platform/engine/KeptRecords.h"

#include <nlohmann/json.hpp>

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <set>

#include "platform/engine/AsideStamp.h"
#include "platform/engine/FloatText.h"
#include "platform/engine/Log.h"

// ---- the browser's side ----

// Opens the store under `name`: in a browser the item prefix "NAME/"; under node the JSON file
// NAME (a damaged one is moved aside). Returns "" or the reason the store cannot be used.
EM_JS(char*, nyxor_store_open, (const char* name), {
    var n = UTF8ToString(name);
    var why = "";
    var items = null;
    if (typeof localStorage !== "undefined" && localStorage) {
        try {
            localStorage.getItem("nyxor-probe");
            items = {
                get: function(k) { return localStorage.getItem(n + "/" + k); },
                set: function(k, v) { localStorage.setItem(n + "/" + k, v); },
                remove: function(k) { localStorage.removeItem(n + "/" + k); },
                keys: function() {
                    var mine = [];
                    for (var i = 0; i < localStorage.length; ++i) {
                        var key = localStorage.key(i);
                        if (key.indexOf(n + "/") === 0) mine.push(key.substring(n.length + 1));
                    }
                    return mine;
                },
                clear: function() {
                    this.keys().forEach(function(key) { localStorage.removeItem(n + "/" + key); });
                }
            };
        } catch (e) {
            why = "the browser refuses this page its storage (" + e + ")";
        }
    } else if (typeof process !== "undefined" && typeof require === "function") {
        var fs = require("fs");
        var data = {};
        if (fs.existsSync(n)) {
            try {
                var parsed = JSON.parse(fs.readFileSync(n, "utf8"));
                if (parsed === null || typeof parsed !== "object" || Array.isArray(parsed)) throw new Error("not an object");
                data = parsed;
            } catch (e) {
                var aside = n + ".damaged-" + Date.now();
                fs.renameSync(n, aside);
                Module.nyxorStoreNote = "The settings file " + n + " was damaged (" + e.message + "); it was moved to " + aside + " and a new empty settings file was made.";
            }
        }
        var write = function() { fs.writeFileSync(n, JSON.stringify(data)); };
        items = {
            get: function(k) { return Object.prototype.hasOwnProperty.call(data, k) ? String(data[k]) : null; },
            set: function(k, v) { data[k] = v; write(); },
            remove: function(k) { delete data[k]; write(); },
            keys: function() { return Object.keys(data); },
            clear: function() { data = {}; write(); }
        };
        try { write(); } catch (e) { why = "the settings file " + n + " cannot be written (" + e.message + ")"; items = null; }
    } else {
        why = "this browser has no local storage";
    }
    Module.nyxorStore = items;
    return allocateUTF8(why);
});

// The note Open left for the log ("" when none), taken once.
EM_JS(char*, nyxor_store_take_note, (), {
    var note = Module.nyxorStoreNote || "";
    Module.nyxorStoreNote = "";
    return allocateUTF8(note);
});

EM_JS(void, nyxor_store_close, (), { Module.nyxorStore = null; });

// The item under `key`, or null when there is none (the caller frees it).
EM_JS(char*, nyxor_store_get, (const char* key), {
    var v = Module.nyxorStore.get(UTF8ToString(key));
    return v === null ? 0 : allocateUTF8(v);
});

// "" when the item was kept, else why not.
EM_JS(char*, nyxor_store_set, (const char* key, const char* value), {
    try {
        Module.nyxorStore.set(UTF8ToString(key), UTF8ToString(value));
        return allocateUTF8("");
    } catch (e) {
        return allocateUTF8(String(e && e.name ? e.name + ": " + e.message : e));
    }
});

// Every key of the open store, one a line (the caller frees it).
EM_JS(char*, nyxor_store_keys, (), { return allocateUTF8(Module.nyxorStore.keys().join("\n")); });

EM_JS(void, nyxor_store_remove, (const char* key), { Module.nyxorStore.remove(UTF8ToString(key)); });

namespace engine {

namespace {

struct Store {
    bool open = false;                     // the browser's store (or the node file) serves
    std::string trouble;                   // why settings are not being kept, for the player
    std::filesystem::path name;
    std::map<std::string, std::string, std::less<>> memory;  // until Open, and when it fails
    std::set<std::string, std::less<>> reported;              // unreadable items already logged
};

Store& TheStore() {
    static Store s;
    return s;
}

std::string Taken(char* text) {
    std::string out = text ? text : "";
    std::free(text);
    return out;
}

// The raw item under `key`, if any.
bool Item(std::string_view key, std::string& out) {
    Store& s = TheStore();
    if (!s.open) {
        auto it = s.memory.find(key);
        if (it == s.memory.end()) return false;
        out = it->second;
        return true;
    }
    char* v = nyxor_store_get(std::string(key).c_str());
    if (!v) return false;
    out = Taken(v);
    return true;
}

// False when the browser refused the item (its storage is full): the value is then kept in
// memory for the rest of the run, with what the store held, and Trouble says so.
bool Put(std::string_view key, std::string item) {
    Store& s = TheStore();
    if (!s.open) {
        s.memory[std::string(key)] = std::move(item);
        return s.trouble.empty();
    }
    std::string why = Taken(nyxor_store_set(std::string(key).c_str(), item.c_str()));
    if (why.empty()) return true;
    Log::Error("The settings store could not store \"" + std::string(key) + "\": " + why +
               ". Settings are kept in memory for the rest of this run; free some of the browser's storage for this page.");
    s.trouble = "the browser's storage for this page is full (" + why + ")";
    const std::string keys = Taken(nyxor_store_keys());
    for (size_t start = 0; start < keys.size();) {
        size_t end = std::min(keys.find('\n', start), keys.size());
        std::string name = keys.substr(start, end - start);
        if (char* v = nyxor_store_get(name.c_str())) s.memory[name] = Taken(v);
        start = end + 1;
    }
    s.memory[std::string(key)] = std::move(item);
    s.open = false;
    nyxor_store_close();
    return false;
}

// Removes the item under `key` (nothing when there is none).
void Remove(std::string_view key) {
    Store& s = TheStore();
    if (!s.open) {
        if (auto it = s.memory.find(key); it != s.memory.end()) s.memory.erase(it);
        return;
    }
    nyxor_store_remove(std::string(key).c_str());
}

// Every key of the store, settings and records alike.
std::vector<std::string> AllKeys() {
    Store& s = TheStore();
    std::vector<std::string> out;
    if (!s.open) {
        for (const auto& [key, item] : s.memory) out.push_back(key);
        return out;
    }
    const std::string keys = Taken(nyxor_store_keys());
    for (size_t start = 0; start < keys.size();) {
        size_t end = std::min(keys.find('\n', start), keys.size());
        if (end > start) out.push_back(keys.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

// The kind and value text of an item; Kind::None, reported once, for one this store cannot read.
Prefs::Kind Parse(std::string_view key, const std::string& item, std::string& value) {
    Prefs::Kind kind = Prefs::Kind::None;
    if (item.size() >= 2 && item[1] == ':') {
        switch (item[0]) {
            case 'i': kind = Prefs::Kind::Int; break;
            case 'f': kind = Prefs::Kind::Float; break;
            case 's': kind = Prefs::Kind::String; break;
            default: break;
        }
    }
    if (kind != Prefs::Kind::None) {
        value = item.substr(2);
        return kind;
    }
    Store& s = TheStore();
    if (s.reported.insert(std::string(key)).second)
        Log::Warning("The setting \"" + std::string(key) + "\" in the browser's store is not a value this app wrote; "
                     "it is taken as missing.");
    return Prefs::Kind::None;
}

bool ReadInt(const std::string& text, int& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    long long v = std::strtoll(text.c_str(), &end, 10);
    if (*end != '\0' || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(v);
    return true;
}

bool ReadFloatItem(const std::string& text, float& out) {
    if (text == "nan" || text == "-nan") {
        out = std::numeric_limits<float>::quiet_NaN();
        return true;
    }
    if (text == "inf" || text == "-inf") {
        out = text[0] == '-' ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
        return true;
    }
    return !text.empty() && ReadFloat(text, out) == text.size();
}

constexpr std::string_view kKept = "#kept/";
constexpr std::string_view kRemoval = "#journal/remove";

std::string KeptKey(std::string_view name) { return std::string(kKept) + std::string(name); }

// Carries out the counted removal in the journal, if any: the count is set to the value written
// there (so doing it twice counts once), the record removed, the journal cleared.
void FinishRemoval() {
    std::string item;
    if (!Item(kRemoval, item)) return;
    const auto entry = nlohmann::json::parse(item, nullptr, false);
    if (entry.is_object() && entry.value("name", nlohmann::json()).is_string() &&
        entry.value("count", nlohmann::json()).is_string() && entry.value("value", nlohmann::json()).is_number_integer()) {
        if (!Put(entry["count"].get<std::string>(), "i:" + std::to_string(entry["value"].get<int>()))) return;
        Remove(KeptKey(entry["name"].get<std::string>()));
    } else {
        Log::Error("The settings store held an unreadable note of a removal; it was dropped.");
    }
    Remove(kRemoval);
}

Failure NotKept(std::string_view what) {
    return Failure{"The kept records could not " + std::string(what) + ": " + TheStore().trouble};
}

}  // namespace

Result<> Prefs::Open(const std::filesystem::path& file) {
    Store& s = TheStore();
    Close();
    if (file.empty()) {
        Log::Error("No settings store was named. Settings are kept in memory for this run and will be lost when it ends.");
        s.trouble = "no settings store was named";
        return Failure{"No settings store was named."};
    }
    std::string why = Taken(nyxor_store_open(file.string().c_str()));
    if (std::string note = Taken(nyxor_store_take_note()); !note.empty()) Log::Error(note);
    if (!why.empty()) {
        nyxor_store_close();
        Log::Error("The settings cannot be kept: " + why + ". Settings are kept in memory for this run and will be lost when it ends.");
        s.trouble = why;
        return Failure{"The settings cannot be kept: " + why + "."};
    }
    s.open = true;
    s.name = file;
    FinishRemoval();
    return {};
}

void Prefs::Close() {
    Store& s = TheStore();
    if (s.open) nyxor_store_close();
    s = Store{};
}

bool Prefs::IsOpen() { return TheStore().open; }
std::string Prefs::Trouble() { return TheStore().trouble; }
std::filesystem::path Prefs::Path() { return TheStore().name; }
// The items' prefix in the page's storage.
std::filesystem::path Prefs::DefaultPath() { return "nyxor"; }

bool Prefs::SetInt(std::string_view key, int value) { return Put(key, "i:" + std::to_string(value)); }
bool Prefs::SetFloat(std::string_view key, float value) { return Put(key, "f:" + FloatText(value)); }
bool Prefs::SetString(std::string_view key, const std::string& value) { return Put(key, "s:" + value); }

int Prefs::GetInt(std::string_view key, int def) {
    std::string item, value;
    int out = def;
    if (Item(key, item) && Parse(key, item, value) == Kind::Int && !ReadInt(value, out)) out = def;
    return out;
}

float Prefs::GetFloat(std::string_view key, float def) {
    std::string item, value;
    float out = def;
    if (Item(key, item) && Parse(key, item, value) == Kind::Float && !ReadFloatItem(value, out)) out = def;
    return out;
}

std::string Prefs::GetString(std::string_view key, std::string def) {
    std::string item, value;
    if (Item(key, item) && Parse(key, item, value) == Kind::String) return value;
    return def;
}

bool Prefs::HasKey(std::string_view key) { return KindOf(key) != Kind::None; }

Prefs::Kind Prefs::KindOf(std::string_view key) {
    std::string item, value;
    return Item(key, item) ? Parse(key, item, value) : Kind::None;
}

bool Prefs::DeleteKey(std::string_view key) {
    Remove(key);
    return TheStore().open || TheStore().trouble.empty();
}

bool Prefs::DeleteAll() {
    Store& s = TheStore();
    // The settings only: the kept records ("#...") stay, as their own table does on the desktop.
    for (const std::string& key : AllKeys())
        if (!key.starts_with('#')) Remove(key);
    return s.open || s.trouble.empty();
}

// ---- kept records ----

Result<> KeptRecords::Write(std::string_view name, const KeptRecord& record) {
    const nlohmann::json item = {{"schema", record.schema},   {"boardHash", record.boardHash},
                                 {"difficulty", record.difficulty}, {"seed", record.seed},
                                 {"state", record.state},     {"secretHash", record.secretHash}};
    // Texts that are not UTF-8 are kept byte for byte as escapes rather than refused.
    if (!Put(KeptKey(name), item.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)))
        return NotKept("keep " + std::string(name));
    return {};
}

Result<std::optional<KeptRecord>> KeptRecords::Read(std::string_view name) {
    std::string item;
    if (!Item(KeptKey(name), item)) return std::optional<KeptRecord>();
    const auto j = nlohmann::json::parse(item, nullptr, false);
    auto has = [&](const char* key, auto test) { return j.is_object() && j.contains(key) && test(j[key]); };
    auto isText = [](const nlohmann::json& v) { return v.is_string(); };
    auto isInt = [](const nlohmann::json& v) { return v.is_number_integer(); };
    if (!has("schema", isInt) || !has("boardHash", isText) || !has("difficulty", isText) || !has("seed", isInt) ||
        !has("state", isText) || !has("secretHash", isText))
        return Failure{"The kept record " + std::string(name) + " in the browser's store is not one this app wrote."};
    KeptRecord r;
    r.schema = j["schema"].get<int>();
    r.boardHash = j["boardHash"].get<std::string>();
    r.difficulty = j["difficulty"].get<std::string>();
    r.seed = j["seed"].get<int64_t>();
    r.state = j["state"].get<std::string>();
    r.secretHash = j["secretHash"].get<std::string>();
    return std::optional<KeptRecord>(std::move(r));
}

Result<> KeptRecords::Remove(std::string_view name, std::string_view countKey) {
    if (countKey.empty()) {
        engine::Remove(KeptKey(name));
        return {};
    }
    // As on the desktop, a count that holds another kind starts again at 1.
    const int count = Prefs::KindOf(countKey) == Prefs::Kind::Int ? Prefs::GetInt(countKey) : 0;
    const nlohmann::json entry = {{"name", std::string(name)}, {"count", std::string(countKey)}, {"value", count + 1}};
    if (!Put(kRemoval, entry.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)))
        return NotKept("remove " + std::string(name));
    FinishRemoval();
    return {};
}

Result<std::string> KeptRecords::SetAside(std::string_view name) {
    std::string item;
    if (!Item(KeptKey(name), item)) return Failure{"There is no kept record " + std::string(name) + " to set aside."};
    const std::string base = std::string(name) + ".aside-" + AsideStamp();
    std::string aside = base, taken;
    for (int n = 2; Item(KeptKey(aside), taken); ++n) aside = base + "-" + std::to_string(n);
    // The copy first: a program killed in between leaves the record twice, never not at all.
    if (!Put(KeptKey(aside), item)) return NotKept("set aside " + std::string(name));
    engine::Remove(KeptKey(name));
    return aside;
}

std::vector<std::string> KeptRecords::Names() {
    std::vector<std::string> names;
    for (const std::string& key : AllKeys())
        if (key.starts_with(kKept)) names.push_back(key.substr(kKept.size()));
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace engine
