#pragma once
// Base of every weapon a holder (hero, enemy, dragon, trap) commands with
// Attack and StopAttack. Melee, ranged and spell weapons fill in the rest.
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Object.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/CombatSystem2D/IDamageReporter.h"

class CombatGameObject : public engine::Component {
public:
    engine::LayerMask targetLayerMask;
    std::vector<std::string> targetTags;
    int targetTagOptions = 0;  // kept for whoever set it; nothing here reads it
    engine::Handle<engine::Object> weaponHolder;
    // The weapon listener, told of every matching contact.
    engine::Handle<IDamageReporter> combatGameObject;
    engine::Vec2 weaponHolderLookingDirection{};
    bool weaponHolderLookingRight = false;
    int damagePoints = 1;

    virtual void Initialize(IDamageReporter* combatGameObject, engine::Object* weaponHolder) = 0;
    virtual void SetTargetLayerMask(engine::LayerMask mask) { targetLayerMask = mask; }
    // Weapons keep their own copy: a holder retargets them by calling this again.
    virtual void SetTargetTags(const std::vector<std::string>& tags) { targetTags = tags; }
    virtual void Attack() = 0;
    virtual void StopAttack() = 0;
    virtual void StopAttack(float delay) = 0;
    virtual void ForceDisable() = 0;
    // Only ranged weapons use the holder's motion.
    virtual void SetExternForce(engine::Vec2 externForce) { (void)externForce; }

    void SetWeaponHolder(engine::Object* holder) { weaponHolder = holder; }
    void SetTargetTagOptions(int options) { targetTagOptions = options; }
    int GetTargetTagOptions() const { return targetTagOptions; }
    void SetWeaponHolderLookingRight(bool lookingRight) { weaponHolderLookingRight = lookingRight; }
    void SetWeaponHolderLooKDirection(engine::Vec2 direction) { weaponHolderLookingDirection = direction; }
    void SetWeaponCombatListener(IDamageReporter* listener) { combatGameObject = listener; }
    // Tells the listener of a matching contact, whether or not damage follows.
    void OnHitTarget();

    void Fields(engine::FieldVisitor& f) override;
};
