#pragma once
// What the two pickup bases (the level's pickups and the combat pickups) do alike: the grace
// period after a pickup appears and the rule of a contact. Each base keeps its own fields
// (tagId, pickUpSfx, destroyDelay, powerUpWasTaken, powerUpCanBeTaken) and its own kinds;
// these read and set them.
#include "Engine/Core/Object.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/World.h"
#include "Scripts/CombatSystem2D/CombatSfx.h"
#include "Scripts/CombatSystem2D/TagId.h"

namespace pickups {

// Cannot be collected for `seconds` from now.
template <class PickUp>
engine::Routine GracePeriod(PickUp& pickUp, float seconds) {
    pickUp.powerUpCanBeTaken = false;
    co_await engine::Wait(seconds);
    pickUp.powerUpCanBeTaken = true;
}

// A contact with `other`: too early, the wrong tag or already taken changes nothing; else the
// pickup sounds, is handed to `other` and goes `destroyDelay` later.
template <class PickUp>
void Collect(PickUp& pickUp, engine::Object& other, int otherLayer) {
    pickUp.OnCollisionLayer(otherLayer);
    if (!pickUp.powerUpCanBeTaken) return;
    if (!TagIdMatches(pickUp.tagId, other.tag()) || pickUp.powerUpWasTaken) return;
    // Marked first: a second collider of the same collector touching in this frame finds it taken.
    pickUp.powerUpWasTaken = true;
    PlayCombatSfx(pickUp.pickUpSfx);
    pickUp.ObjectWasPickedUp(other);
    pickUp.world().Destroy(&pickUp.gameObject(), pickUp.destroyDelay);
}

}  // namespace pickups
