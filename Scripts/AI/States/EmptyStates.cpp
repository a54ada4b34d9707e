/*
 * Registers states whose enter and exit hooks are empty, so all they do comes from EnemyState and
 * the values set on it.
 */
#include "Scripts/AI/States/EmptyStates.h"

#include "Engine/Core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(AI::States::EnemyChangeAnimationState, "AI.States.EnemyChangeAnimationState")
ENGINE_REGISTER_COMPONENT(AI::States::EnemyFlyGoOutState, "AI.States.EnemyFlyGoOutState")
ENGINE_REGISTER_COMPONENT(AIEnemies::States::EnemyIdleState, "AIEnemies.States.EnemyIdleState")
ENGINE_REGISTER_COMPONENT(AIEnemies::States::EnemyAttackState, "AIEnemies.States.EnemyAttackState")
