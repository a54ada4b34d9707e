/*
 * Holds local position, angles and scale as the source of truth and derives the world values from
 * them on demand. Local setters store a value and mark the subtree dirty; world getters call
 * Update, which brings the ancestors up to date first. World setters convert their argument into
 * the parent's space and go through the local setters.
 */
#include "Engine/Core/Transform.h"

#include <algorithm>

#include "Engine/Core/Log.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/World.h"

namespace engine {

void Transform::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalEulerAngles(Vec3 deg) {
    localEuler_ = {WrapAngle(deg.x), WrapAngle(deg.y), WrapAngle(deg.z)};
    RefreshLocalLinear();
    MarkDirty();
}

void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    RefreshLocalLinear();
    MarkDirty();
}

// Must follow a change of angles or scale, because Update reads these two matrices and not the
// values behind them.
void Transform::RefreshLocalLinear() {
    localRotation_ = Mat3::FromEuler(localEuler_);
    // Scale acts first, along the object's own axes, and rotation second.
    localLinear_ = localRotation_ * Mat3::Scale(localScale_);
}

void Transform::Update() const {
    if (!dirty_) return;
    const Mat3& r = localRotation_;
    const Mat3& rs = localLinear_;
    if (parent_) {
        // The climb ends at the first clean ancestor or at the root, so the parent's cached fields
        // are current when read below.
        parent_->Update();
        // A parent at x = 10 with scale 2 and no rotation puts a child at local x = 3 at world x =
        // 16.
        worldPosition_ = parent_->worldPosition_ + parent_->worldLinear_ * localPosition_;
        // Rotation is chained apart from scale, so directions and angles read from it are not
        // stretched.
        worldRotation_ = parent_->worldRotation_ * r;
        worldLinear_ = parent_->worldLinear_ * rs;
    } else {
        worldPosition_ = localPosition_;
        worldRotation_ = r;
        worldLinear_ = rs;
    }
    dirty_ = false;
}

void Transform::MarkDirty() {
    // A dirty node has only dirty descendants, so the walk can stop here.
    if (dirty_) return;
    dirty_ = true;
    // Reached only on the change from clean to dirty, so several moves with no world read in
    // between report a watched object once.
    if (owner_.watched_) owner_.world().NotifyMoved(owner_);
    for (Transform* c : children_) c->MarkDirty();
}

Vec3 Transform::position() const {
    Update();
    return worldPosition_;
}

Vec3 Transform::eulerAngles() const {
    Update();
    return worldRotation_.ToEuler();
}

Vec3 Transform::lossyScale() const {
    Update();
    // Lengths carry no sign, so a root with scale -2 reports 2.
    return {worldLinear_.Column(0).Length(), worldLinear_.Column(1).Length(), worldLinear_.Column(2).Length()};
}

const Mat3& Transform::worldLinear() const {
    Update();
    return worldLinear_;
}

const Mat3& Transform::worldRotation() const {
    Update();
    return worldRotation_;
}

void Transform::SetPosition(Vec3 p) {
    if (parent_) SetLocalPosition(parent_->InverseTransformPoint(p));
    else SetLocalPosition(p);
}

void Transform::SetEulerAngles(Vec3 deg) {
    if (parent_) {
        // The transpose of a pure rotation is its inverse, so this takes the parent's rotation out
        // of the wanted world rotation.
        Mat3 local = parent_->worldRotation().Transposed() * Mat3::FromEuler(deg);
        SetLocalEulerAngles(local.ToEuler());
    } else {
        SetLocalEulerAngles(deg);
    }
}

void Transform::SetPositionAndRotation(Vec3 p, Vec3 deg) {
    SetEulerAngles(deg);
    SetPosition(p);
}

Vec3 Transform::right() const { return worldRotation() * Vec3{1, 0, 0}; }
Vec3 Transform::up() const { return worldRotation() * Vec3{0, 1, 0}; }

Vec3 Transform::TransformPoint(Vec3 local) const {
    Update();
    return worldPosition_ + worldLinear_ * local;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Update();
    return worldLinear_.Inverse() * (world - worldPosition_);
}

Vec3 Transform::TransformDirection(Vec3 local) const { return worldRotation() * local; }

// The walk starts at this node, so a transform counts as its own child; SetParent relies on that
// to refuse parenting a node to itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

std::size_t Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& c = parent_->children_;
    return static_cast<std::size_t>(std::find(c.begin(), c.end(), this) - c.begin());
}

// Backtracks: for "Arm/Hand" with two children named Arm, the second is tried when the first has
// no Hand. Inactive objects are found too, and "Arm/" gives the same result as "Arm".
Transform* Transform::Find(std::string_view path) const {
    std::string_view head = path, rest;
    if (auto slash = path.find('/'); slash != std::string_view::npos) {
        head = path.substr(0, slash);
        rest = path.substr(slash + 1);
    }
    for (Transform* c : children_) {
        if (c->owner_.markedForRemoval() || c->owner_.name() != head) continue;
        if (rest.empty()) return c;
        if (Transform* t = c->Find(rest)) return t;
    }
    return nullptr;
}

// Leaves the cached world values as they were; SetParent marks them dirty after linking the new
// parent.
void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& c = parent_->children_;
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(*this)) {
        Log::Error("cannot parent '" + owner_.path() + "' under its own descendant '" + parent->owner_.path() + "'");
        return;
    }
    // Read while the old parent is still linked, since these are the world values to restore
    // afterwards.
    Vec3 pos = position(), rot = eulerAngles(), scale = lossyScale();
    DetachFromParent();
    parent_ = parent;
    if (parent) parent->children_.push_back(this);
    dirty_ = false;  // force the walk below to reach every descendant
    MarkDirty();
    if (worldPositionStays) {
        if (parent) {
            Vec3 ps = parent->lossyScale();
            // World scale 6 under a parent of scale 2 becomes local 3. A parent axis of scale 0
            // cannot be divided out, so the world value is kept as the local one.
            auto div = [](float a, float b) { return b != 0 ? a / b : a; };
            localScale_ = {div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)};
        } else {
            localScale_ = scale;
        }
        RefreshLocalLinear();
        SetEulerAngles(rot);
        SetPosition(pos);
    }
    // A new parent can change whether this object is active, so that is worked out again, after
    // the transform has its final values.
    owner_.RefreshActiveInHierarchy();
}

}  // namespace engine
