/*
 * Slides a book outwards from its holder until it passes maxRadius, then blinks it and switches it
 * off. The parent is kept on the holder's position while the book moves along its own local x.
 * ResetBook has to run before the book is used again, since reachedMaxRadius otherwise keeps it
 * still.
 */
#include "Scripts/Mechanisms/BookController.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/World.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/CombatSystem2D/DamageFeedbackEffect.h"
#include "Scripts/CombatSystem2D/IWeaponHolder.h"

ENGINE_REGISTER_COMPONENT(BookController, "BookController")

void BookController::ResetBook() {
    transform().SetLocalPosition({});
    localPos = {};
    reachedMaxRadius = false;
    finishTask = false;
}

void BookController::Update() {
    engine::Transform* parent = transform().parent();
    if (IWeaponHolder* holder = weaponHolder.get(); holder && parent)
        if (engine::Object* holderObject = holder->GetWeaponHolderGameObject())
            parent->SetPosition(holderObject->transform().position());
    // Placed after the parent's move, so a blinking book still follows its holder.
    if (reachedMaxRadius) return;
    if (parent) transform().SetLocalEulerAngles({0, 0, parent->eulerAngles().z});
    localPos.x += speed * world().time().deltaTime;
    transform().SetLocalPosition(localPos);
    // At speed 6 and maxRadius 3 this takes about half a second.
    if (localPos.x > maxRadius) {
        // Set before the routine starts, so that later frames do not start another Vanish.
        reachedMaxRadius = true;
        StartRoutine(Vanish());
    }
}

engine::Routine BookController::Vanish() {
    if (DamageFeedbackEffect* blink = damageFeedbackEffect.get()) blink->PlayBlinkDamageEffect();
    co_await engine::Wait(kVanishTime);
    if (DamageFeedbackEffect* blink = damageFeedbackEffect.get()) blink->StopBlinkDamageEffect();
    finishTask = true;  // before the parent goes: deactivating it ends this routine
    engine::Transform* parent = transform().parent();
    (parent ? parent->gameObject() : gameObject()).SetActive(false);
}

void BookController::Fields(engine::FieldVisitor& f) {
    f("damageFeedbackEffect", damageFeedbackEffect);
    f("maxRadius", maxRadius);
    f("speed", speed);
    f("finishTask", finishTask);
    f("localPos", localPos);
    f("reachedMaxRadius", reachedMaxRadius);
    f("weaponHolder", weaponHolder);
}
