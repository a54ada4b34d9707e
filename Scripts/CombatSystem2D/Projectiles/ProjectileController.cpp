/*
 * Registers the projectile that adds nothing to its base behaviour.
 */
#include "Scripts/CombatSystem2D/Projectiles/ProjectileController.h"

#include "Engine/Core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(Projectiles::ProjectileController, "Projectiles.ProjectileController")
