#pragma once
// Told by a final boss when it wakes and when it dies.
#include "Scripts/AI/FinalBosses/FinalBossId.h"

class IFinalBossReporter {
public:
    virtual ~IFinalBossReporter() = default;
    virtual void OnFinalBossAwake(FinalBossId finalBossId) = 0;
    virtual void OnFinalBossDie(FinalBossId finalBossId) = 0;
};
