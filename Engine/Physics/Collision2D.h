#pragma once
// What a contact callback receives: the own collider, the other one, and a copy of the other's tag
// and layer so they stay readable when the other has gone by the time an exit arrives.
#include <string>
#include <string_view>

#include "Engine/Core/Handle.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Object.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Rigidbody2D.h"

namespace engine {

struct Collision2D {
    Handle<Collider2D> collider;       // ours
    Handle<Collider2D> otherCollider;  // theirs
    Handle<Object> gameObject;         // the other collider's object
    Handle<Rigidbody2D> rigidbody;     // the other collider's body, if it has one
    std::string tag;                   // the other object's tag and layer, copied
    int layer = 0;
    bool isTrigger = false;
    // Solid contacts only: a point of the contact and the normal pointing from the other towards us.
    bool hasContact = false;
    Vec2 point{};
    Vec2 normal{};

    bool CompareTag(std::string_view t) const { return tag == t; }
};

}  // namespace engine
