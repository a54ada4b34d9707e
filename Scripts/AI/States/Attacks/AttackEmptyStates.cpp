/*
 * Makes the clip-only attack states and the two hurt-state names available as components, each
 * registered under a string that mirrors its C++ name, with dots for the scope.
 */
#include "Scripts/AI/States/Attacks/AttackEmptyStates.h"

#include "Engine/Core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(AI::States::EnemyStompAttackState, "AI.States.EnemyStompAttackState")
ENGINE_REGISTER_COMPONENT(AI::States::EnemyActivateShieldState, "AI.States.EnemyActivateShieldState")
ENGINE_REGISTER_COMPONENT(AI::States::EnemyThrowObjectsState, "AI.States.EnemyThrowObjectsState")
ENGINE_REGISTER_COMPONENT(EnemyHurtStateOne, "EnemyHurtStateOne")
ENGINE_REGISTER_COMPONENT(FinalBossHurtStateOne, "FinalBossHurtStateOne")
