#pragma once
// Leaves a small mark wherever a particle of the emitter on this object hits
// the ground, like blood that sticks. Keeps at most `maxMarks`.
#include <deque>

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Object.h"
#include "Engine/Render/ParticleEmitter.h"
#include "Engine/Render/SpriteRef.h"

namespace Demo {

class GroundMarks : public engine::Component, public engine::IParticleCollisionListener {
public:
    engine::SpriteRef mark;
    int maxMarks = 40;
    int marksMade = 0;

    void OnParticleCollision(const engine::ParticleCollision& collision) override;
    void Fields(engine::FieldVisitor& f) override;

private:
    std::deque<engine::Handle<engine::Object>> marks_;
};

}  // namespace Demo
