/*
 * Makes the ghost warrior's controller and its components known to the engine by name. The
 * controller starts the default state and then tries a random one on each update; the states get
 * their behaviour from shared base states, bomb and slash both from the one-shot state.
 */
#include "Scripts/AI/FinalBosses/GhostWarriorBoss/GhostWarriorBossController.h"

#include "Engine/Core/ComponentRegistry.h"

using namespace AI::FinalBosses::GhostWarriorBoss;

// The name is a separate string, so renaming a class does not change the name it is registered
// under. The last two classes are global, hence no namespace in theirs.
ENGINE_REGISTER_COMPONENT(GhostWarriorBossController, "AI.FinalBosses.GhostWarriorBoss.GhostWarriorBossController")
ENGINE_REGISTER_COMPONENT(GhostWarriorBossIdleState, "AI.FinalBosses.GhostWarriorBoss.GhostWarriorBossIdleState")
ENGINE_REGISTER_COMPONENT(GhostWarriorBossDashAttackState,
                          "AI.FinalBosses.GhostWarriorBoss.GhostWarriorBossDashAttackState")
ENGINE_REGISTER_COMPONENT(GhostWarriorBossBombAttackState,
                          "AI.FinalBosses.GhostWarriorBoss.GhostWarriorBossBombAttackState")
ENGINE_REGISTER_COMPONENT(GhostWarriorBossSlashAttackState,
                          "AI.FinalBosses.GhostWarriorBoss.GhostWarriorBossSlashAttackState")
ENGINE_REGISTER_COMPONENT(GhostWarriorBossTeleportState,
                          "AI.FinalBosses.GhostWarriorBoss.GhostWarriorBossTeleportState")
ENGINE_REGISTER_COMPONENT(GhostWarriorBossThrowSpikesState,
                          "AI.FinalBosses.GhostWarriorBoss.GhostWarriorBossThrowSpikesState")
ENGINE_REGISTER_COMPONENT(GhostWarriorBossShootAttackState, "GhostWarriorBossShootAttackState")
ENGINE_REGISTER_COMPONENT(EnemySummonAttackState, "EnemySummonAttackState")
