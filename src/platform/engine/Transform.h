// Position, rotation and scale of a scene object relative to its parent, and the object tree.
// Every SceneObject has exactly one Transform, which lives and dies with it.
#pragma once

#include <string_view>

#include "platform/engine/Math.h"
#include "platform/engine/ViewChanges.h"

namespace engine {

class SceneObject;

// Whether re-parenting keeps the world position (and rotation and scale) or the local one.
enum class KeepWorld { Yes, No };

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}

    SceneObject* gameObject() const { return &owner_; }

    Vector3 localPosition() const { return localPosition_; }
    void localPosition(Vector3 p) { ViewChanges::Set(localPosition_, p); }
    Quaternion localRotation() const { return localRotation_; }
    void localRotation(Quaternion q) { ViewChanges::Set(localRotation_, q); }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void localEulerAngles(Vector3 degrees) { ViewChanges::Set(localRotation_, Quaternion::Euler(degrees)); }
    Vector3 localScale() const { return localScale_; }
    void localScale(Vector3 s) { ViewChanges::Set(localScale_, s); }

    // World position, rotation and the world scale as far as a vector can hold it.
    Vector3 position() const;
    void position(Vector3 world);
    Quaternion rotation() const;
    void rotation(Quaternion world);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    Vector3 lossyScale() const;

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
    Vector3 TransformPoint(Vector3 local) const { return localToWorldMatrix().MultiplyPoint3x4(local); }
    Vector3 InverseTransformPoint(Vector3 world) const { return worldToLocalMatrix().MultiplyPoint3x4(world); }
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    // Turns the object so that its forward axis points at `target`.
    void LookAt(Vector3 target, Vector3 worldUp = Vector3::up());
    void Translate(Vector3 world) { position(position() + world); }

    // The parent's transform; null for a root object.
    Transform* parent() const;
    // Moves the object under `parent` (null: to the root), as the last child.
    void SetParent(Transform* parent, KeepWorld keep = KeepWorld::Yes);
    int childCount() const;
    Transform* GetChild(int index) const;
    // The descendant at a path of child names separated by "/", or null.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // True when this is `ancestor` or lies below it.
    bool IsChildOf(const Transform& ancestor) const;

private:
    SceneObject& owner_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
};

}  // namespace engine
