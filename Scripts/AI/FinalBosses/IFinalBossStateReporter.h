#pragma once
// Told when a boss fight starts (2 s after its presentation) and when the boss
// has been killed (after its explosions).
class IFinalBossStateReporter {
public:
    virtual ~IFinalBossStateReporter() = default;
    virtual void FinalBossWasKilled() = 0;
    virtual void StartBossFight() = 0;
};
