/*
 * Reduces a contact to the objects that matter, then tests them against a dealer's tags and
 * layers.
 */
#include "Scripts/CombatSystem2D/TargetMatch.h"

#include <algorithm>

#include "Engine/Core/Object.h"
#include "Engine/Physics/Collision2D.h"

ContactTarget ContactTarget::OfTrigger(const engine::Collision2D& c) {
    engine::Object* other = c.gameObject.get();
    return {other, other, other};
}

ContactTarget ContactTarget::OfCollision(const engine::Collision2D& c) {
    engine::Object* other = c.gameObject.get();
    // For a collider on a child of the body, the tag is read from the body's object and the layer
    // from the child.
    engine::Object* body = c.rigidbody ? &c.rigidbody->gameObject() : other;
    return {body, other, other};
}

bool TagListMatches(const std::vector<std::string>& targetTags, std::string_view tag) {
    return std::find(targetTags.begin(), targetTags.end(), tag) != targetTags.end();
}

bool IsTarget(const std::vector<std::string>& targetTags, engine::LayerMask targetLayerMask, const ContactTarget& c) {
    // Each test checks its own pointer, so an empty contact fails both; an empty tag list still
    // leaves the layer test to decide.
    bool byTag = c.tagObject && TagListMatches(targetTags, c.tagObject->tag());
    bool byLayer = c.layerObject && targetLayerMask.Contains(c.layerObject->layer());
    return byTag || byLayer;
}
