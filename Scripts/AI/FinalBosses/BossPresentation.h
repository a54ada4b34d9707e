#pragma once
// The title picture a boss fight opens with: hides the touch controls, fades
// the boss's picture in and out, then tells every IFinalBossPresenterUI the
// fight may begin. Persistent; copied from "Game/BossPresentationManager".
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"
#include "Scripts/AI/FinalBosses/BossPresentationData.h"
#include "Scripts/Game/IFinalBossReporter.h"

class BossPresentation : public engine::Component, public IFinalBossReporter {
public:
    std::vector<BossPresentationData> presentations;

    static engine::Handle<BossPresentation> _instance;
    // Searches the scenes on every call; copies the template only when none is found.
    static BossPresentation* instance();

    void ShowPresentation(FinalBossId finalBossId);
    engine::Routine _ShowPresentation(FinalBossId finalBossId);
    void ReportFinishPresentation();
    // True while a presentation routine runs (the report reads it).
    bool IsPresenting() const { return presenting_; }

    void OnFinalBossAwake(FinalBossId) override {}
    void OnFinalBossDie(FinalBossId) override {}

    void Awake() override;
    void Fields(engine::FieldVisitor& f) override;

private:
    bool presenting_ = false;
};
