/*
 * Forwards a one-argument attack to the inherited two-argument one, with zero first.
 */
#include "Scripts/Hero/MeleeController.h"

#include "Engine/Core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(MeleeController, "MeleeController")

void MeleeController::Attack(float attackDuration) { Attack(0, attackDuration); }
