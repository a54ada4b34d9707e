#pragma once
// The alien: spikes thrown, a fire wave and a circle of bullets, one leading to
// the next by a fixed table of draws; each finished state is logged by name.
#include "Scripts/AI/FinalBosses/FinalBossBehaviour.h"

namespace AlienBoss {
class AlienFinalBossController : public FinalBossBehaviour {
public:
    void OnFinalBossAwake() override;
    void OnFinalBossUpdate() override;
};
}  // namespace AlienBoss
