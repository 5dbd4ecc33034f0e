/*
 * Stores only local values and derives world ones by walking up the parent chain at each read;
 * world setters convert back to local. The tree itself lies in the scene objects: a parent owns
 * its children and the scene owns the roots, so re-parenting moves a unique_ptr from one list to
 * another. Changes of structure are reported to the scene, changes of value to ViewChanges.
 */
#include "platform/engine/Transform.h"

#include <algorithm>
#include <cassert>

#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"

namespace engine {

Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    // The rightmost matrix applies first: the local one, then each ancestor's up to the root.
    if (Transform* p = parent()) return p->localToWorldMatrix() * local;
    return local;
}

Vector3 Transform::position() const {
    if (Transform* p = parent()) return p->TransformPoint(localPosition_);
    return localPosition_;
}

void Transform::position(Vector3 world) {
    ViewChanges::Set(localPosition_, parent() ? parent()->InverseTransformPoint(world) : world);
}

Quaternion Transform::rotation() const {
    if (Transform* p = parent()) return p->rotation() * localRotation_;
    return localRotation_;
}

void Transform::rotation(Quaternion world) {
    // World is parent times local, so the parent's inverse must stand on the left to cancel it.
    ViewChanges::Set(localRotation_, parent() ? parent()->rotation().inverse() * world : world);
}

Vector3 Transform::lossyScale() const {
    // A product per axis; the shear that a rotated child gets under an unevenly scaled parent is
    // not in it.
    if (Transform* p = parent()) return Vector3::Scale(p->lossyScale(), localScale_);
    return localScale_;
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
    Vector3 dir = target - position();
    // Closer than about a millionth of a unit there is no usable direction, so the rotation stays.
    if (dir.sqrMagnitude() < 1e-12f) return;
    rotation(Quaternion::LookRotation(dir, worldUp));
}

Transform* Transform::parent() const { return owner_.parent_ ? &owner_.parent_->transform_ : nullptr; }

void Transform::SetParent(Transform* newParent, KeepWorld keep) {
    SceneObject* target = newParent ? newParent->gameObject() : nullptr;
    // With the parent unchanged only the order changes, and `keep` plays no part.
    if (target == owner_.parent_) {
        SetAsLastSibling();
        return;
    }
    assert(!(newParent && newParent->IsChildOf(*this)) && "an object cannot become its own descendant");
    // Still refuses the move where asserts are compiled out: a cycle would make every walk up the
    // parents endless.
    if (newParent && newParent->IsChildOf(*this)) return;

    // Read before the parent pointer changes, because all three are derived from it.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();

    std::unique_ptr<SceneObject> self;
    Scene& scene = Scene::Active();
    if (SceneObject* old = owner_.parent_) {
        auto& list = old->children_;
        auto it = std::find_if(list.begin(), list.end(), [&](auto& c) { return c.get() == &owner_; });
        assert(it != list.end());
        // Ownership is taken out before the erase, which would otherwise destroy the object.
        self = std::move(*it);
        list.erase(it);
    } else {
        self = scene.ReleaseRoot(owner_);
    }
    if (!self) return;  // not in the tree (being destroyed)

    owner_.parent_ = target;
    if (target) target->children_.push_back(std::move(self));
    else scene.AdoptRoot(std::move(self));
    scene.NoteStructureChanged();

    if (keep == KeepWorld::Yes) {
        position(worldPos);
        rotation(worldRot);
        Vector3 ps = newParent ? newParent->lossyScale() : Vector3::one();
        // An axis with zero parent scale cannot be undone and takes the world value: 6 under a
        // parent of 3 becomes 2, under 0 it stays 6.
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        ViewChanges::Set(localScale_, Vector3{div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
    }
    if (!owner_.destroyed_) scene.Refresh(owner_);
}

int Transform::childCount() const { return static_cast<int>(owner_.children_.size()); }

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return &owner_.children_[static_cast<size_t>(index)]->transform_;
}

Transform* Transform::Find(std::string_view path) const {
    SceneObject* o = owner_.FindChild(path);
    return o ? &o->transform_ : nullptr;
}

// The list that owns the object: its parent's children, or the active scene's roots. The const is
// cast away so that siblings can be reordered in place.
static std::vector<std::unique_ptr<SceneObject>>& Siblings(SceneObject& o) {
    if (o.parent()) return const_cast<std::vector<std::unique_ptr<SceneObject>>&>(o.parent()->children());
    return const_cast<std::vector<std::unique_ptr<SceneObject>>&>(Scene::Active().roots());
}

int Transform::GetSiblingIndex() const {
    auto& list = Siblings(owner_);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == &owner_) return static_cast<int>(i);
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    auto& list = Siblings(owner_);
    int from = GetSiblingIndex();
    if (from < 0) return;
    // The index is the final place, counted after the removal: in A B C D, moving A to 2 leaves B
    // C D and then gives B C A D. The list holds at least this object, so the upper bound is never
    // below 0.
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (index == from) return;
    auto self = std::move(list[static_cast<size_t>(from)]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + index, std::move(self));
    Scene::Active().NoteStructureChanged();
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(Siblings(owner_).size()) - 1); }

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const SceneObject* o = &owner_; o; o = o->parent_)
        if (o == &ancestor.owner_) return true;
    return false;
}

}  // namespace engine
