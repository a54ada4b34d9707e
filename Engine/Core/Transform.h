#pragma once
// Position, rotation (Euler degrees) and scale of a scene object, relative to
// its parent. World values are derived and cached.
#include <cstddef>
#include <string_view>
#include <vector>

#include "Engine/Core/Math.h"

namespace engine {

class Object;

class Transform {
public:
    explicit Transform(Object& owner) : owner_(owner) { RefreshLocalLinear(); }
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Object& gameObject() const { return owner_; }

    // Local values, relative to the parent.
    Vec3 localPosition() const { return localPosition_; }
    Vec3 localEulerAngles() const { return localEuler_; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalPosition(Vec3 p);
    void SetLocalEulerAngles(Vec3 deg);
    void SetLocalScale(Vec3 s);

    // World values.
    Vec3 position() const;
    Vec3 eulerAngles() const;
    Vec3 lossyScale() const;
    void SetPosition(Vec3 p);
    void SetEulerAngles(Vec3 deg);
    void SetPositionAndRotation(Vec3 p, Vec3 deg);
    void Translate(Vec3 delta) { SetPosition(position() + delta); }

    // Unit axes in world space. Facing left (180 about y) turns right() to (-1, 0, 0).
    Vec3 right() const;
    Vec3 up() const;
    // True when the object is drawn mirrored in the x-y plane (facing left, or a negative scale).
    bool mirrored() const {
        const Mat3& m = worldLinear();
        return m.m[0][0] * m.m[1][1] - m.m[0][1] * m.m[1][0] < 0;
    }

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const;

    // World linear part (rotation times scale) and pure rotation.
    const Mat3& worldLinear() const;
    const Mat3& worldRotation() const;

    // Hierarchy.
    Transform* parent() const { return parent_; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t childCount() const { return children_.size(); }
    Transform* GetChild(std::size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    const std::vector<Transform*>& children() const { return children_; }
    // A direct child by name, or a path such as "Arm/Hand".
    Transform* Find(std::string_view path) const;
    Transform* root();
    bool IsChildOf(const Transform& other) const;
    std::size_t GetSiblingIndex() const;

private:
    friend class Object;
    friend class World;
    void MarkDirty();
    void Update() const;
    void RefreshLocalLinear();
    void DetachFromParent();

    Object& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{};
    Vec3 localEuler_{};
    Vec3 localScale_{1, 1, 1};
    // The local rotation and rotation times scale, kept from the angles and scale as they are set,
    // so a move alone never recomputes them.
    Mat3 localRotation_{};
    Mat3 localLinear_{};

    mutable bool dirty_ = true;
    mutable Vec3 worldPosition_{};
    mutable Mat3 worldLinear_{};
    mutable Mat3 worldRotation_{};
};

}  // namespace engine
