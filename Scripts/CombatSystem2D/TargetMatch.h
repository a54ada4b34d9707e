#pragma once
// How contact-driven dealers decide who they hit: the other object's tag is in
// the tag list, or its layer is in the layer mask. Either is enough.
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Serialization/Fields.h"

namespace engine {
class Object;
struct Collision2D;
}  // namespace engine

// The objects of one contact a dealer looks at.
struct ContactTarget {
    engine::Object* tagObject = nullptr;    // whose tag the tag test reads
    engine::Object* layerObject = nullptr;  // whose layer the layer test reads
    engine::Object* target = nullptr;       // who the damage goes to

    // A trigger contact: all three are the other collider's object.
    static ContactTarget OfTrigger(const engine::Collision2D& c);
    // A solid contact: the tag comes from the other body's object (the collider's own when it has no
    // body); the layer and the damage stay with the other collider's object.
    static ContactTarget OfCollision(const engine::Collision2D& c);
};

// The tag test: a non-empty list holding the tag.
bool TagListMatches(const std::vector<std::string>& targetTags, std::string_view tag);
// Both tests on one contact; false when the other side is already gone.
bool IsTarget(const std::vector<std::string>& targetTags, engine::LayerMask targetLayerMask, const ContactTarget& c);
