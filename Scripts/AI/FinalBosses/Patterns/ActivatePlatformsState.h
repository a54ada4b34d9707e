#pragma once
// Sets two platforms drawn at random moving along their way points (the same
// one may come up twice), and finishes after the exit time.
#include <vector>

#include "Engine/Core/Handle.h"
#include "Scripts/AI/Commons/Enemies/EnemyState.h"

class FollowWayPoints;

class ActivatePlatformsState : public EnemyState {
public:
    std::vector<engine::Handle<FollowWayPoints>> platforms;

    void OnEnterState() override;
    void OnExitState() override {}
    void Fields(engine::FieldVisitor& f) override;

private:
    engine::Routine _Finish();
    bool reportedEmpty_ = false;
};

namespace DraculaBoss {
class MovePlatformsState : public ActivatePlatformsState {};
}  // namespace DraculaBoss
