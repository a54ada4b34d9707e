#pragma once
// The general-purpose boss: its states in component order, or at random.
#include "Scripts/AI/FinalBosses/FinalBossBehaviour.h"

class FinalBossController : public FinalBossBehaviour {
public:
    bool randomExecutionUpdate = false;
    bool randomExecutionAwake = false;

    void OnFinalBossAwake() override;
    void OnFinalBossUpdate() override;
    void Fields(engine::FieldVisitor& f) override;
};
