#include "Scripts/AI/FinalBosses/MecaSpiderBoss/MecaSpiderBossController.h"

#include "Engine/Core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(AI::FinalBosses::MecaSpiderBoss::MecaSpiderBossController,
                          "AI.FinalBosses.MecaSpiderBoss.MecaSpiderBossController")
ENGINE_REGISTER_COMPONENT(AI::FinalBosses::MecaSpiderBoss::MecaSpiderBossIdleState,
                          "AI.FinalBosses.MecaSpiderBoss.MecaSpiderBossIdleState")
