/*
 * Registers the boss controller and its nine states with the engine, each under a dotted string
 * that repeats the namespace and the class name.
 */
#include "Scripts/AI/FinalBosses/MartialBoss/MartialBossController.h"

#include "Engine/Core/ComponentRegistry.h"

using namespace AI::FinalBosses::MartialBoss;

// The using directive above lets the classes stand here without their namespace, while the strings
// spell it out in full. A string is a separate literal, so renaming a class leaves it as it was.
ENGINE_REGISTER_COMPONENT(MartialBossController, "AI.FinalBosses.MartialBoss.MartialBossController")
ENGINE_REGISTER_COMPONENT(MartialBossIdleState, "AI.FinalBosses.MartialBoss.MartialBossIdleState")
ENGINE_REGISTER_COMPONENT(MartialBossChasePlayerState, "AI.FinalBosses.MartialBoss.MartialBossChasePlayerState")
ENGINE_REGISTER_COMPONENT(MartialBossMeleeAttackState, "AI.FinalBosses.MartialBoss.MartialBossMeleeAttackState")
ENGINE_REGISTER_COMPONENT(MartialBossDashAttackState, "AI.FinalBosses.MartialBoss.MartialBossDashAttackState")
ENGINE_REGISTER_COMPONENT(MartialBossDeffenseState, "AI.FinalBosses.MartialBoss.MartialBossDeffenseState")
ENGINE_REGISTER_COMPONENT(MartialBossLaunchHatState, "AI.FinalBosses.MartialBoss.MartialBossLaunchHatState")
ENGINE_REGISTER_COMPONENT(MartialBossSummonEnemiesState, "AI.FinalBosses.MartialBoss.MartialBossSummonEnemiesState")
ENGINE_REGISTER_COMPONENT(MartialBossTeleportState, "AI.FinalBosses.MartialBoss.MartialBossTeleportState")
ENGINE_REGISTER_COMPONENT(MartialBossThrowSpikesState, "AI.FinalBosses.MartialBoss.MartialBossThrowSpikesState")
