// A list of callbacks that may add or remove callbacks, their own included, while being called.
// A callback given an owner is skipped, and later dropped, once its owner is destroyed, so a
// component may register a lambda that captures `this` and never unregister it.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Object.h"

namespace tracking {

template <class... Args>
class CallbackList {
public:
    using Callback = std::function<void(Args...)>;

    // Adds a callback under `id` (unique among the caller's lists); `owner` may be null.
    void Add(int id, Callback callback, const engine::Object* owner) {
        auto entry = std::make_shared<Entry>();
        entry->id = id;
        entry->callback = std::move(callback);
        if (owner) entry->ownerLife = owner->lifeToken();
        entries_.push_back(std::move(entry));
    }
    // Removes the callback with that id; true when there was one.
    bool Remove(int id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if ((*it)->id == id) {
                (*it)->removed = true;
                entries_.erase(it);
                return true;
            }
        return false;
    }
    // Calls every callback that was in the list when the call began and is still in it.
    void Call(Args... args) {
        Prune();
        auto snapshot = entries_;
        for (auto& e : snapshot)
            if (e->Live() && e->callback) e->callback(args...);
    }
    // Removes every callback.
    void Clear() {
        for (auto& e : entries_) e->removed = true;
        entries_.clear();
    }

private:
    struct Entry {
        int id = 0;
        Callback callback;
        std::shared_ptr<bool> ownerLife;  // null: no owner
        bool removed = false;
        bool Live() const { return !removed && (!ownerLife || *ownerLife); }
    };

    void Prune() {
        std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) { return !e->Live(); });
    }

    std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace tracking
