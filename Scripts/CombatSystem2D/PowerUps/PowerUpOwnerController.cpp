/*
 * Runs the power-up a fighter holds, from collection to its end. ChangePowerUp either adds to a
 * held power-up of the same id or replaces it and puts a new holder in the hand. Attack takes off
 * uses and Update takes off time, and whichever reaches zero first ends it through DismissPowerUp.
 * A negative amount means unlimited uses, and a duration of 0 or less means no countdown.
 */
#include "Scripts/CombatSystem2D/PowerUps/PowerUpOwnerController.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/World.h"
#include "Engine/Resources/Instantiate.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/CombatSystem2D/PowerUps/IPowerUpOwnerReporter.h"
#include "Scripts/CombatSystem2D/PowerUps/PowerUpHolderGameObject.h"
#include "Scripts/CombatSystem2D/PowerUps/PowerUpPickUpController.h"
#include "Scripts/Game/GameManager.h"

ENGINE_REGISTER_COMPONENT(CombatSystem2D::PowerUpOwnerController, "CombatSystem2D.PowerUpOwnerController")

namespace CombatSystem2D {

// Static, so all owners share one count; Attack raises it for each request passed to a holder.
int PowerUpOwnerController::usedInRun = 0;

void PowerUpOwnerController::SetPowerUpAmountValue(int amount) {
    if (amount == _powerUpAmount) return;
    if (GameManager* manager = GameManager::instance()) manager->SetPowerUpAmount(static_cast<float>(amount));
    _powerUpAmount = amount;
}

void PowerUpOwnerController::SetPowerUpDurationValue(float duration) {
    if (duration == _powerUpDuration) return;
    // Listeners get whole seconds while the exact value is kept: 4.7 is announced as 4 and stored
    // as 4.7. Each changed value is announced, so the same second can be sent in many frames.
    UpdatePowerUpDuration(static_cast<int>(std::trunc(duration)));
    _powerUpDuration = duration;
}

bool PowerUpOwnerController::HasPowerUp() const { return powerUpGameObject.get() != nullptr; }

void PowerUpOwnerController::SetExternForce(engine::Vec2 force) {
    if (PowerUpHolderGameObject* holder = powerUpGameObject.get()) holder->SetExternForce(force);
}

void PowerUpOwnerController::Attack() {
    PowerUpHolderGameObject* holder = powerUpGameObject.get();
    // A refusal costs no use; only requests that get past this point are counted.
    if (holder && !holder->CanAttack()) return;
    if (holder) {
        holder->Attack();
        ++usedInRun;
    }
    if (_powerUpAmount < 0) return;  // unlimited
    // Each request counts, whether or not the weapon fired (one cooling down ignores it).
    SetPowerUpAmountValue(std::max(_powerUpAmount - 1, 0));
    // The floor of 0 above matters, because going from 0 to -1 would turn an empty power-up into
    // an unlimited one. With 1 use left, the request attacks first and then ends the power-up
    // here.
    if (_powerUpAmount == 0) DismissPowerUp();
}

void PowerUpOwnerController::ChangePowerUp(const engine::TemplateRef& holderTemplate, PickUpGameObject& powerUpPickUp) {
    auto* pickup = dynamic_cast<PowerUpPickUpController*>(&powerUpPickUp);
    if (!pickup) return;  // only power-up pickups carry an id, a duration and a holder

    // The id alone is not enough: RemoveWeapon drops the holder but leaves currentPowerUpId, so
    // something must really be held to stack on.
    if (HasPowerUp() && currentPowerUpId == pickup->GetPowerUpId()) {
        // Stacking. An unlimited side keeps the sum unlimited, rather than taking one off it.
        const int uses = pickup->GetAmount();
        const float time = static_cast<float>(pickup->GetDuration());
        // Uses of 3 and 4 give 7, while 3 and -1 give -1; a plain sum would have cut them to 2.
        SetPowerUpAmountValue(_powerUpAmount < 0 || uses < 0 ? -1 : _powerUpAmount + uses);
        // Here 0 counts as unlimited too, since Update runs no countdown for it. With 5.5 s left,
        // a pickup of 10 s gives 15.5.
        SetPowerUpDurationValue(_powerUpDuration <= 0 || time <= 0 ? -1 : _powerUpDuration + time);
        currentPickedPowerUp = pickup;
        return;
    }

    // Has to come first: it sets the id to None and clears the manager's amount and pickup, which
    // would wipe the new values if done later.
    DismissPowerUp();
    UpdatePowerUp(*pickup);
    SetPowerUpAmountValue(pickup->GetAmount());
    SetPowerUpDurationValue(static_cast<float>(pickup->GetDuration()));
    currentPowerUpId = pickup->GetPowerUpId();
    currentPickedPowerUp = pickup;
    if (GameManager* manager = GameManager::instance()) manager->SetPowerUpPicked(pickup);

    if (!holderTemplate) return;
    // DismissPowerUp leaves a holder in place when the id is None, so one of that sort is removed
    // here before the handle is overwritten.
    if (PowerUpHolderGameObject* old = powerUpGameObject.get()) world().Destroy(&old->gameObject());
    engine::Object* hand = handTransform.get();
    // With no hand the copy appears at the owner's position and is not parented below.
    const engine::Vec3 at = hand ? hand->transform().position() : transform().position();
    engine::Object* copy = engine::Instantiate(*this, holderTemplate, at);
    if (!copy) return;  // the reason is logged by Instantiate
    auto* holder = copy->GetComponentInChildren<PowerUpHolderGameObject>(true);
    if (!holder) {
        engine::Log::Error("power-up holder template '" + holderTemplate.path() +
                           "' carries no PowerUpHolderGameObject");
        // Nothing else refers to this copy, so it would stay in the world if it were not removed
        // here.
        world().Destroy(copy);
        return;
    }
    powerUpGameObject = holder;
    // Done before the hand check, so the weapon learns who carries it even when there is no hand.
    holder->SetWeaponHolder(parentOwner.get());
    if (!hand) return;
    // Held in the hand, so it turns with the fighter whichever way it faced when it took it.
    copy->SetParent(hand, false);
    // Local values are relative to the parent, so they are reset after SetParent; zeros put the
    // copy on the hand with the hand's rotation.
    copy->transform().SetLocalPosition({0, 0, 0});
    copy->transform().SetLocalEulerAngles({0, 0, 0});
}

void PowerUpOwnerController::DismissPowerUp() {
    PowerUpHolderGameObject* holder = powerUpGameObject.get();
    // Makes a repeated call harmless: with the holder or the id already gone, neither the
    // listeners nor the manager hear of a second dismissal.
    if (!holder || currentPowerUpId == PowerUpId::None) return;
    currentPowerUpId = PowerUpId::None;
    world().Destroy(&holder->gameObject());
    // Cleared before the listeners are told, so one that asks HasPowerUp already gets false.
    powerUpGameObject = nullptr;
    DissmissPowerUp();
    // The HUD's bar and icon go with it, whatever was left of the uses.
    if (GameManager* manager = GameManager::instance()) {
        manager->SetPowerUpAmount(0);
        manager->SetPowerUpPicked(nullptr);
    }
}

// Lets go of the holder without destroying it and without announcing a dismissal, unlike
// DismissPowerUp. The id and the time left keep their values.
void PowerUpOwnerController::RemoveWeapon() {
    SetPowerUpAmountValue(0);
    powerUpGameObject = nullptr;
}

// Listeners are looked up anew for each event, so they need not register, and one created later is
// still told. The three methods below work the same way.
void PowerUpOwnerController::SetPowerUpAmount(int amount) {
    for (IPowerUpOwnerReporter* listener : world().FindAll<IPowerUpOwnerReporter>()) listener->SetPowerUpAmount(amount);
}

void PowerUpOwnerController::UpdatePowerUpDuration(int duration) {
    for (IPowerUpOwnerReporter* listener : world().FindAll<IPowerUpOwnerReporter>())
        listener->UpdatePowerUpDuration(duration);
}

void PowerUpOwnerController::UpdatePowerUp(PickUpGameObject& pickUpGameObject) {
    for (IPowerUpOwnerReporter* listener : world().FindAll<IPowerUpOwnerReporter>())
        listener->UpdatePowerUp(pickUpGameObject);
}

void PowerUpOwnerController::DissmissPowerUp() {
    for (IPowerUpOwnerReporter* listener : world().FindAll<IPowerUpOwnerReporter>()) listener->DissmissPowerUp();
}

void PowerUpOwnerController::Update() {
    if (!HasPowerUp() || _powerUpDuration <= 0) return;
    const float left = _powerUpDuration - world().time().deltaTime;
    if (left > 0) {
        SetPowerUpDurationValue(left);
        return;
    }
    // Sets exactly 0 instead of the negative rest: 0.01 s left and a frame of 0.02 s give -0.01,
    // stored as 0. The listeners hear this last duration before the dismissal.
    SetPowerUpDurationValue(0);
    DismissPowerUp();
}

void PowerUpOwnerController::OnDestroy() {
    if (!HasPowerUp()) return;
    // Only a manager that is there already: nothing is made while the world comes down.
    if (GameManager* manager = GameManager::_instance.get()) {
        manager->SetPowerUpAmount(0);
        manager->SetPowerUpPicked(nullptr);
    }
}

// The amount and the duration are visited directly, past their setters, so a value written this
// way is not announced.
void PowerUpOwnerController::Fields(engine::FieldVisitor& f) {
    f("currentPowerUpId", currentPowerUpId);
    f("_powerUpAmount", _powerUpAmount);
    f("_powerUpDuration", _powerUpDuration);
    f("parentOwner", parentOwner);
    f("handTransform", handTransform);
    f("currentPickedPowerUp", currentPickedPowerUp);
    f("powerUpGameObject", powerUpGameObject);
}

}  // namespace CombatSystem2D
