#pragma once
// Told whenever an enemy dies (the speech bubble comments on kills).
class IEnemyStateReporter {
public:
    virtual ~IEnemyStateReporter() = default;
    virtual void EnemyWasKilled() = 0;
};
