#pragma once
// A thrown fire pot: where it lands on the ground it leaves a fire, and it is back at its start.
#include "Engine/Resources/TemplateRef.h"
#include "Scripts/CombatSystem2D/ThrowableObject.h"

class FireThrowable : public ThrowableObject {
public:
    engine::TemplateRef firePrefab;

    void OnTriggerEnter2D(const engine::Collision2D& c) override;
    void Fields(engine::FieldVisitor& f) override;
};
