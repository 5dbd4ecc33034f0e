// A method named in a scene file to call when something happens (a checkbox changes, a slider
// moves, a tween ends): the receiving object, the method's name and its one text argument.
#pragma once

#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/Reflect.h"

namespace engine {
class Component;
class SceneObject;
}  // namespace engine

namespace toolkit {

struct MessageTarget {
    engine::Ref<engine::SceneObject> target;  // null: the sender's own object
    std::string method;                       // empty: nothing is called
    std::string argument;

    // Sends the message on behalf of `sender`; a receiver without the method logs the engine's
    // missing-receiver error.
    void Send(const engine::Component& sender) const;
    void Reflect(engine::Reflector& r);
};

}  // namespace toolkit
