#pragma once
// Holds its children back while the floor's final boss lives and shows them the
// moment it dies: a trophy, a chest, a way on that the player earns by the win.
// Put the things to reveal under it; they stay hidden on a floor with no boss.
#include "Engine/Core/Component.h"
#include "Scripts/Game/IFinalBossReporter.h"

class BossDefeatReveal : public engine::Component, public IFinalBossReporter {
public:
    bool revealed = false;

    void Awake() override;
    void OnFinalBossAwake(FinalBossId) override {}
    void OnFinalBossDie(FinalBossId finalBossId) override;
    void Fields(engine::FieldVisitor& f) override;

private:
    void ShowChildren(bool shown);
};
