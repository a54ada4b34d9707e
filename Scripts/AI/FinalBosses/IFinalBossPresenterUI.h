#pragma once
// Told when a boss's presentation has finished: the fight may begin.
class IFinalBossPresenterUI {
public:
    virtual ~IFinalBossPresenterUI() = default;
    virtual void OnFinishPresentationUI() = 0;
};
