#pragma once
// A moving chain: a climbable that carries whoever holds it up or down. Its
// trigger volume finds the hero; the climbable part is switched on at the first
// touch, and the hero hears the chain's direction and speed on each touch and
// on every frame it stays inside, so a hero that lets go and takes hold again
// without leaving the volume is carried again.
#include "Engine/Audio/AudioClipRef.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Scripts/CombatSystem2D/TagId.h"
#include "Scripts/Hero/IMovableChain.h"

namespace engine {
class Animator;
class Collider2D;
class Object;
}  // namespace engine

class MovableChainController : public engine::Component {
public:
    TagId tagId = TagId::Player;
    MovableChainType movableChainType = MovableChainType::Up;
    float chainSpeed = 4;
    engine::Handle<engine::Collider2D> chainCollider;  // the climbable part
    engine::Handle<engine::Animator> chainAnimator;
    engine::AudioClipRef chainSfx;  // optional: when the hero takes to it

    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerExit2D(const engine::Collision2D& collision) override;
    void Fields(engine::FieldVisitor& f) override;

private:
    void Tell(engine::Object& other);
    engine::Handle<engine::Object> inside_;
};
