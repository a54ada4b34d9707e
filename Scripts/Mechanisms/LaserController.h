#pragma once
// A beam that measures itself against the level every frame (a ray from the
// laser along its own angle) and fades in and out when switched.
#include "Engine/Audio/AudioClipRef.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Routine.h"
#include "Engine/Physics/RaycastHit2D.h"
#include "Engine/Serialization/Fields.h"

class SpriteFadeEffect;

class LaserController : public engine::Component {
public:
    engine::Vec3 direction{1, 0, 0};
    float distance = 20;
    engine::LayerMask targetMask;  // what stops the beam
    float speed = 0;
    float factorScale = 2;                              // the beam sprite's scale per world unit of length
    engine::Handle<engine::Object> impact;              // shown where the beam ends
    engine::Handle<engine::Object> spriteHolder;        // stretched along the beam
    engine::Handle<SpriteFadeEffect> spriteFadeEffect;  // found among the children when not set
    engine::AudioClipRef laserSfx;                      // looped while on
    engine::RaycastHit2D hitImpact;
    bool laserIsOn = false;  // the last switch asked for was on

    void Activate();
    void Desactivate();
    engine::Routine _Activate();
    engine::Routine _Desactivate();

    void LateUpdate() override;
    void Fields(engine::FieldVisitor& f) override;

private:
    SpriteFadeEffect* FindFade();
};
