#pragma once
// Objects waiting in the arena thrown one after the other: all of them, or at
// random the even or the odd places of the list (every place still waits its
// delay). A random throw draws its delay anew from what is left of it, so the
// delay only shrinks from one run to the next.
#include <vector>

#include "Engine/Audio/AudioClipRef.h"
#include "Engine/Core/Handle.h"
#include "Scripts/AI/Commons/Enemies/EnemyState.h"
#include "Scripts/AI/FinalBosses/Patterns/ThrowType.h"
#include "Scripts/Mechanisms/MoveTrapDirection.h"

class ThrowableObject;

class ThrowObjectsState : public EnemyState {
public:
    ThrowType throwType = ThrowType::Random;
    MoveTrapDirection moveTrap = MoveTrapDirection::Down;
    float trapSpeed = 12;
    float delayBetweenObjects = 0;
    std::vector<engine::Handle<ThrowableObject>> spikes;
    engine::AudioClipRef launchSfx;
    int thrown = 0;  // objects thrown since the state was entered
    int waits = 0;   // waits between objects since the state was entered

    void OnEnterState() override;
    void OnExitState() override;
    void Fields(engine::FieldVisitor& f) override;

private:
    engine::Routine _ThrowAll();
    engine::Routine _ThrowRandom();
    engine::Routine _Finish();
    void Throw(ThrowableObject* object);
};

namespace HeadBoss {
class FireRainState : public ThrowObjectsState {};
}  // namespace HeadBoss
namespace AlienBoss {
class ThrowSpikesState : public ThrowObjectsState {};
}  // namespace AlienBoss
