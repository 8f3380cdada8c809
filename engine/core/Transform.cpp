/*
 * Computes world position, rotation and scale by walking the parent chain on every call, and edits
 * the tree of parents and children. Nothing derived is cached, so a changed local value shows in
 * all descendants at once. Each link is held twice, as the child's parent pointer and in the
 * parent's child list, and both sides must change together. Edits to the tree are reported through
 * GameObject::StructureChanged.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

// Each ancestor is multiplied on the left, so a point passes through this object's own matrix
// first and the root's last.
Affine2 Transform::WorldMatrix() const {
    Affine2 m = LocalMatrix();
    for (Transform* p = parent_; p; p = p->parent_) m = p->LocalMatrix() * m;
    return m;
}

Vec2 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

float Transform::rotation() const {
    float r = localRotation_;
    for (Transform* p = parent_; p; p = p->parent_) {
        // A mirrored parent turns its children the other way.
        bool mirrored = (p->localScale_.x < 0) != (p->localScale_.y < 0);
        // A child at 10 degrees under a parent scaled (-1, 1) and turned 30 gives -10 + 30 = 20.
        r = (mirrored ? -r : r) + p->localRotation_;
    }
    return r;
}

// Multiplies the scales axis by axis and leaves rotations out, so below a turned, unevenly scaled
// parent it is not the exact world shape.
Vec2 Transform::lossyScale() const {
    Vec2 s = localScale_;
    for (Transform* p = parent_; p; p = p->parent_)
        s = {s.x * p->localScale_.x, s.y * p->localScale_.y};
    return s;
}

void Transform::SetPosition(Vec2 world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

void Transform::SetRotation(float worldDegrees) {
    float parentRotation = parent_ ? parent_->rotation() : 0.0f;
    localRotation_ = worldDegrees - parentRotation;
}

void Transform::SetParent(Transform* newParent, bool keepWorld) {
    if (newParent == parent_ || newParent == this) return;
    if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
    // World values are derived through parent_, so they must be read before the link changes.
    Vec2 worldPos = position();
    float worldRot = rotation();
    Vec2 worldScale = lossyScale();
    bool wasActive = owner_.activeInHierarchy();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    }
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    GameObject::StructureChanged();
    if (keepWorld) {
        Vec2 ps = parent_ ? parent_->lossyScale() : Vec2{1, 1};
        // A world scale of 2 under a parent scaled 4 becomes 0.5 locally; a parent scale of 0
        // yields 0 instead of a division by zero.
        localScale_ = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0};
        SetRotation(worldRot);
        SetPosition(worldPos);
    }
    owner_.OnParentChanged(wasActive);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

// Descends one name per round: "a/b" looks for "a" here, then "b" below it. The first child with a
// matching name is taken and its siblings are not tried later. An empty path returns this
// transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->children_) {
            if (c->owner_.name == part) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

// The object is taken out first, so the index counts the remaining siblings: moving A to 1 in A,
// B, C gives B, A, C. A negative or too large index puts it last.
void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::find(s.begin(), s.end(), this));
    if (index < 0 || index >= static_cast<int>(s.size())) {
        s.push_back(this);
    } else {
        s.insert(s.begin() + index, this);
    }
    GameObject::StructureChanged();
}

// The walk starts at this transform, so it counts as its own child.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* p = this; p; p = p->parent_) {
        if (p == &ancestor) return true;
    }
    return false;
}

}  // namespace engine
