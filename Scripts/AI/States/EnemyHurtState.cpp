/*
 * Registers a state with empty hooks; EnemyState supplies its behaviour.
 */
#include "Scripts/AI/States/EnemyHurtState.h"

#include "Engine/Core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(AI::States::EnemyHurtState, "AI.States.EnemyHurtState")
