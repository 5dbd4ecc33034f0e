// The base of everything that lives in a scene (scene objects and components), and `Ref<T>`,
// the weak reference that reads as empty once its object is destroyed.
#pragma once

#include <memory>

namespace engine {

class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    // False once the object has been destroyed (even while its memory still exists).
    bool alive() const { return *life_; }
    // The shared flag that references watch; it outlives the object.
    const std::shared_ptr<bool>& lifeToken() const { return life_; }

protected:
    // Marks the object destroyed; every Ref to it reads empty from now on.
    void MarkDestroyed() { *life_ = false; }

private:
    std::shared_ptr<bool> life_ = std::make_shared<bool>(true);
};

// A reference to a scene object or component that never dangles: once the object is destroyed
// the reference reads as null. Copying is cheap; it does not keep the object alive.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) { reset(object); }
    template <class U>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    // The object, or null when none was set or it has been destroyed.
    T* get() const { return ptr_ && life_ && *life_ ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset(T* object = nullptr) {
        ptr_ = object;
        life_ = object ? static_cast<const Object*>(object)->lifeToken() : nullptr;
    }
    Ref& operator=(T* object) { reset(object); return *this; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<bool> life_;
};

}  // namespace engine
