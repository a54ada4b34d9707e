/*
 * Registers the controller and five states under dotted names that follow their C++ namespaces,
 * which differ between the controller and the states.
 */
#include "Scripts/AI/FinalBosses/MecaSpiderBoss/AbominationBossController.h"

#include "Engine/Core/ComponentRegistry.h"

namespace abom = AI::FinalBosses::AbominationBoss;

// The controller is written out in full because the abom alias covers just the namespace of the
// states. The alias never shows in the strings.
ENGINE_REGISTER_COMPONENT(AI::FinalBosses::MecaSpiderBoss::AbominationBossController,
                          "AI.FinalBosses.MecaSpiderBoss.AbominationBossController")
ENGINE_REGISTER_COMPONENT(abom::AbominationBossIdleState, "AI.FinalBosses.AbominationBoss.AbominationBossIdleState")
ENGINE_REGISTER_COMPONENT(abom::AbominationBossChasePlayerState,
                          "AI.FinalBosses.AbominationBoss.AbominationBossChasePlayerState")
ENGINE_REGISTER_COMPONENT(abom::AbominationBossAttackState, "AI.FinalBosses.AbominationBoss.AbominationBossAttackState")
ENGINE_REGISTER_COMPONENT(abom::AbominationBossStompState, "AI.FinalBosses.AbominationBoss.AbominationBossStompState")
ENGINE_REGISTER_COMPONENT(abom::AbominationBossShootPlayerChaserState,
                          "AI.FinalBosses.AbominationBoss.AbominationBossShootPlayerChaserState")
