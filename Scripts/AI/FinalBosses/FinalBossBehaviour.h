#pragma once
// A final boss: always awake and never asleep, it opens with its presentation
// (it stands still, though it can be hit, until the picture has gone), tells
// the boss listeners when it wakes and dies (music, the exit portal), and dies
// in a run of explosions ending in rewards, apples and, for the last boss, the
// win screen. Each boss's controller decides how it picks its states.
#include "Engine/Core/Routine.h"
#include "Engine/Resources/TemplateRef.h"
#include "Scripts/AI/Commons/Enemies/EnemyBehaviour.h"
#include "Scripts/AI/FinalBosses/FinalBossId.h"
#include "Scripts/AI/FinalBosses/IFinalBossPresenterUI.h"

class FinalBossBehaviour : public EnemyBehaviour, public IFinalBossPresenterUI {
public:
    static constexpr int kDeathExplosions = 10;

    FinalBossId finalBossId = FinalBossId::None;
    engine::TemplateRef lastDieEffect;

    void OnFinishPresentationUI() override;
    virtual void OnFinalBossAwake() = 0;
    virtual void OnFinalBossUpdate() = 0;

    void OnAwakeObject() override;
    void OnEnemyAwake() override;
    void OnEnemyUpdate() override;
    void OnDie() override;

    void ReportAwake();
    void ReportDie();
    engine::Routine ReportBossFight();

    // For the run report and tests.
    bool PresentationOver() const { return presentationOver_; }
    bool Dying() const { return dying_; }
    int ExplosionsDone() const { return explosionsDone_; }

    void Fields(engine::FieldVisitor& f) override;

private:
    engine::Routine _Destruction();
    // An effect at the body centre, or somewhere around it, laid flat when it splats.
    void CopyEffect(const engine::TemplateRef& effect, engine::Vec2 offset);

    bool presentationOver_ = false;
    bool dying_ = false;
    int explosionsDone_ = 0;
};
