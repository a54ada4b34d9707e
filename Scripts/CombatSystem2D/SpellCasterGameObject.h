#pragma once
// What a spell holder casts through. The kinds keep their settings for authors;
// none of them casts anything yet, and each is always ready.
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"

class SpellCasterGameObject : public engine::Component {
public:
    virtual void Attack(engine::Vec2 postion, bool isLookingRight) = 0;
    virtual void Attack(engine::Vec2 postion, engine::Vec2 direction, bool isLookingRight) = 0;
    virtual bool CanAttack() = 0;
};
