#pragma once
// The head: fire rain, fire chasers and spiral bullets, one leading to the next
// by a fixed table of draws.
#include "Scripts/AI/FinalBosses/FinalBossBehaviour.h"

namespace HeadBoss {
class HeadBossController : public FinalBossBehaviour {
public:
    void OnFinalBossAwake() override;
    void OnFinalBossUpdate() override;
};
}  // namespace HeadBoss
