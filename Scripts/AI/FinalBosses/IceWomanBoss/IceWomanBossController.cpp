/*
 * Registers the ice woman's controller and her states, covering idling, chasing, two storm attacks
 * and two teleports, so the engine can create them by name.
 */
#include "Scripts/AI/FinalBosses/IceWomanBoss/IceWomanBossController.h"

#include "Engine/Core/ComponentRegistry.h"

using namespace AI::FinalBosses::IceWomanBoss;

// The using directive lets the classes be named briefly here, while the registered strings spell
// out the full namespace and stay unchanged if a class is renamed.
ENGINE_REGISTER_COMPONENT(IceWomanBossController, "AI.FinalBosses.IceWomanBoss.IceWomanBossController")
ENGINE_REGISTER_COMPONENT(IceWomanBossIdleState, "AI.FinalBosses.IceWomanBoss.IceWomanBossIdleState")
ENGINE_REGISTER_COMPONENT(IceWomanBossChasePlayerState, "AI.FinalBosses.IceWomanBoss.IceWomanBossChasePlayerState")
ENGINE_REGISTER_COMPONENT(IceWomanBossStormAttackState, "AI.FinalBosses.IceWomanBoss.IceWomanBossStormAttackState")
ENGINE_REGISTER_COMPONENT(IceWomanBossShootStormAttackState,
                          "AI.FinalBosses.IceWomanBoss.IceWomanBossShootStormAttackState")
ENGINE_REGISTER_COMPONENT(IceWomanBossRandomTeleportState,
                          "AI.FinalBosses.IceWomanBoss.IceWomanBossRandomTeleportState")
ENGINE_REGISTER_COMPONENT(IceWomanBossTeleportNextToPlayerState,
                          "AI.FinalBosses.IceWomanBoss.IceWomanBossTeleportNextToPlayerState")
