/*
 * Schedules its own object's destruction once, in Awake, so autoDestroyDelay must hold its final
 * value before Awake runs.
 */
#include "Scripts/CombatSystem2D/CrashEffect.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/World.h"
#include "Engine/Serialization/Fields.h"

ENGINE_REGISTER_COMPONENT(CrashEffect, "CrashEffect")

void CrashEffect::Awake() { world().Destroy(&gameObject(), autoDestroyDelay); }

void CrashEffect::Fields(engine::FieldVisitor& f) { f("autoDestroyDelay", autoDestroyDelay); }
