#pragma once
// A piece of an area spell that hurts what it touches; one that canBeDestroyed
// goes after its first hit.
#include "Scripts/CombatSystem2D/CollideableGameObject.h"

class CommonSpell : public CollideableGameObject {
public:
    bool canBeDestroyed = false;

    void Fields(engine::FieldVisitor& f) override;

protected:
    void OnTargetHit() override;
};
