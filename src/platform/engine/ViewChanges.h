// Counts the changes of what a frame may show: a transform moved, turned or scaled, the tree or
// an object's or component's on-state changed, a widget's looks changed, fields were read into a
// component. Front ends compare two readings: while the count stands still, the UI draws exactly
// as before and its draw lists need not be built again. Main thread only.
#pragma once

#include <cstdint>

namespace engine {

class ViewChanges {
public:
    static void Note() { ++count_; }
    static uint64_t count() { return count_; }

    // Sets `field` to `value` and notes a change when they differ.
    template <class T, class U>
    static void Set(T& field, U&& value) {
        if (field == value) return;
        field = static_cast<U&&>(value);
        Note();
    }

private:
    static inline uint64_t count_ = 0;
};

}  // namespace engine
