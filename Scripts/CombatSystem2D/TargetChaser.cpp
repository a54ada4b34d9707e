/*
 * Registers TargetChaser with the engine; its behaviour comes from ProjectileGameObject.
 */
#include "Scripts/CombatSystem2D/TargetChaser.h"

#include "Engine/Core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(TargetChaser, "TargetChaser")
