/*
 * Registers the controller and its five states under full dotted names. The rino alias only
 * shortens the C++ side; the strings carry the whole namespace and have to be kept in step with it
 * by hand.
 */
#include "Scripts/AI/FinalBosses/RinoBoss/RinoBossController.h"

#include "Engine/Core/ComponentRegistry.h"

namespace rino = AI::FinalBosses::RinoBoss;

ENGINE_REGISTER_COMPONENT(rino::RinoBossController, "AI.FinalBosses.RinoBoss.RinoBossController")
ENGINE_REGISTER_COMPONENT(rino::RinoBossIdleState, "AI.FinalBosses.RinoBoss.RinoBossIdleState")
ENGINE_REGISTER_COMPONENT(rino::RinoBossChasePlayerState, "AI.FinalBosses.RinoBoss.RinoBossChasePlayerState")
ENGINE_REGISTER_COMPONENT(rino::RinoBossPushAttackState, "AI.FinalBosses.RinoBoss.RinoBossPushAttackState")
ENGINE_REGISTER_COMPONENT(rino::RinoBossFireAttackState, "AI.FinalBosses.RinoBoss.RinoBossFireAttackState")
ENGINE_REGISTER_COMPONENT(rino::RinoBossSummonEnemiesState, "AI.FinalBosses.RinoBoss.RinoBossSummonEnemiesState")
