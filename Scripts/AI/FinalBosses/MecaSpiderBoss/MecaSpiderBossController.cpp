/*
 * Registers the spider's controller with its idle, push and attack states under their full dotted
 * names. The walk and presentation states register themselves in their own source files, so a
 * change of naming has to reach those too.
 */
#include "Scripts/AI/FinalBosses/MecaSpiderBoss/MecaSpiderBossController.h"

#include "Engine/Core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(AI::FinalBosses::MecaSpiderBoss::MecaSpiderBossController,
                          "AI.FinalBosses.MecaSpiderBoss.MecaSpiderBossController")
ENGINE_REGISTER_COMPONENT(AI::FinalBosses::MecaSpiderBoss::MecaSpiderBossIdleState,
                          "AI.FinalBosses.MecaSpiderBoss.MecaSpiderBossIdleState")
ENGINE_REGISTER_COMPONENT(AI::FinalBosses::MecaSpiderBoss::MecaSpiderBossPushState,
                          "AI.FinalBosses.MecaSpiderBoss.MecaSpiderBossPushState")
ENGINE_REGISTER_COMPONENT(AI::FinalBosses::MecaSpiderBoss::MecaSpiderBossAttackState,
                          "AI.FinalBosses.MecaSpiderBoss.MecaSpiderBossAttackState")
