#pragma once
// The vampire lord: whenever a state has finished, any other of its states at random.
#include "Scripts/AI/FinalBosses/FinalBossBehaviour.h"

namespace DraculaBoss {
class DraculaController : public FinalBossBehaviour {
public:
    void OnFinalBossAwake() override;
    void OnFinalBossUpdate() override;
};
}  // namespace DraculaBoss
