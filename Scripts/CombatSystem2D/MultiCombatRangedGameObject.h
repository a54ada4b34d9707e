#pragma once
// Several ranged weapons fired as one: Attack, StopAttack and Initialize go to
// each listed weapon in turn. It fires nothing of its own.
#include <vector>

#include "Scripts/CombatSystem2D/CombatRangedGameObject.h"

class MultiCombatRangedGameObject : public CombatRangedGameObject {
public:
    std::vector<engine::Handle<CombatRangedGameObject>> combatRanngedObjects;

    void Initialize(IDamageReporter* listener, engine::Object* holder) override;
    void Attack() override;
    void StopAttack() override;
    void StopAttack(float delay) override;
    void ForceDisable() override {}
    void Fields(engine::FieldVisitor& f) override;
};
