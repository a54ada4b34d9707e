#pragma once
// The ordinary enemy: its states in component order, or at random.
#include "Scripts/AI/Commons/Enemies/EnemyBehaviour.h"

class EnemyController : public EnemyBehaviour {
public:
    bool randomExecutionUpdate = false;  // choose states at random instead of in list order
    bool randomExecutionAwake = false;   // the first state at random instead of the initial one

    void OnEnemyAwake() override;
    void OnEnemyUpdate() override;
    void Fields(engine::FieldVisitor& f) override;
};
