#include "Scripts/Mechanisms/LaserController.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/Physics2D.h"
#include "Scripts/Presentation/Audio/AudioManager.h"
#include "Scripts/Presentation/Effects/SpriteFadeEffect.h"

ENGINE_REGISTER_COMPONENT(LaserController, "LaserController")

SpriteFadeEffect* LaserController::FindFade() {
    if (!spriteFadeEffect) spriteFadeEffect = GetComponentInChildren<SpriteFadeEffect>(true);
    return spriteFadeEffect.get();
}

void LaserController::Activate() {
    if (!isActiveAndEnabled()) return;  // a laser switched off with its turret has nothing to fade in
    StartRoutine(_Activate());
}

void LaserController::Desactivate() {
    if (isActiveAndEnabled()) {
        StartRoutine(_Desactivate());
        return;
    }
    // Going away (or switched off with its turret): out at once, no fade to run.
    laserIsOn = false;
    if (AudioManager* audio = AudioManager::_instance.get()) audio->StopSfx(gameObject(), laserSfx);
    if (SpriteFadeEffect* fade = FindFade()) fade->gameObject().SetActive(false);
    if (engine::Object* end = impact.get()) end->SetActive(false);
}

engine::Routine LaserController::_Activate() {
    laserIsOn = true;
    if (laserSfx)
        if (AudioManager* audio = AudioManager::instance()) {
            audio->StopSfx(gameObject(), laserSfx);
            audio->PlaySfx(gameObject(), laserSfx, true);
        }
    SpriteFadeEffect* fade = FindFade();
    if (engine::Object* end = impact.get()) end->SetActive(true);
    if (!fade) co_return;
    engine::Handle<SpriteFadeEffect> keep = fade;
    fade->gameObject().SetActive(true);
    co_await fade->_FadeIn();
}

engine::Routine LaserController::_Desactivate() {
    laserIsOn = false;
    if (AudioManager* audio = AudioManager::instance()) audio->StopSfx(gameObject(), laserSfx);
    if (SpriteFadeEffect* fade = FindFade()) {
        engine::Handle<SpriteFadeEffect> keep = fade;
        co_await fade->_FadeOut();
        // A switch back on during the fade wins: the beam stays.
        if (SpriteFadeEffect* still = keep.get(); still && !laserIsOn) still->gameObject().SetActive(false);
    }
    if (laserIsOn) co_return;
    if (engine::Object* end = impact.get()) end->SetActive(false);
}

void LaserController::LateUpdate() {
    // Along its own angle as it shows on screen: a laser on a left-facing mount shines left.
    direction = transform().right();
    direction.z = 0;
    const engine::Vec2 from = transform().position().xy();
    hitImpact = engine::Physics2D::Raycast(world(), from, direction.xy(), distance, targetMask.value);
    if (!hitImpact) return;  // no hit: the beam keeps its last length
    const float d = engine::Vec2::Distance(from, hitImpact.point);
    if (engine::Object* beam = spriteHolder.get()) beam->transform().SetLocalScale({d * factorScale, 1, 1});
    if (engine::Object* end = impact.get()) end->transform().SetPosition({hitImpact.point.x, hitImpact.point.y, 0});
}

void LaserController::Fields(engine::FieldVisitor& f) {
    f("direction", direction);
    f("distance", distance);
    f("targetMask", targetMask);
    f("speed", speed);
    f("factorScale", factorScale);
    f("impact", impact);
    f("spriteHolder", spriteHolder);
    f("spriteFadeEffect", spriteFadeEffect);
    f("laserSfx", laserSfx);
    f("laserIsOn", laserIsOn);
}
