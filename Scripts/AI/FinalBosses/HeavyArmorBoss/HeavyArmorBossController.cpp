/*
 * Registers the heavy armour's controller and states under fixed names, so the engine can create
 * them by name. The states are thin subclasses of shared ones, and their names mislead: Attack2 is
 * the dash, while the Dash state is a one-shot attack like Attack3.
 */
#include "Scripts/AI/FinalBosses/HeavyArmorBoss/HeavyArmorBossController.h"

#include "Engine/Core/ComponentRegistry.h"

namespace heavy = AI::FinalBosses::HeavyArmorBoss;

// The alias shortens one namespace only; Attack1 lives in a sibling namespace and is therefore
// written out in full.
ENGINE_REGISTER_COMPONENT(heavy::HeavyArmorBossController, "AI.FinalBosses.HeavyArmorBoss.HeavyArmorBossController")
ENGINE_REGISTER_COMPONENT(heavy::HeavyArmorBossIdleState, "AI.FinalBosses.HeavyArmorBoss.HeavyArmorBossIdleState")
ENGINE_REGISTER_COMPONENT(heavy::HeavyArmorBossChasePlayerState,
                          "AI.FinalBosses.HeavyArmorBoss.HeavyArmorBossChasePlayerState")
ENGINE_REGISTER_COMPONENT(heavy::HeavyArmorBossAttack2State, "AI.FinalBosses.HeavyArmorBoss.HeavyArmorBossAttack2State")
ENGINE_REGISTER_COMPONENT(heavy::HeavyArmorBossAttack3State, "AI.FinalBosses.HeavyArmorBoss.HeavyArmorBossAttack3State")
ENGINE_REGISTER_COMPONENT(heavy::HeavyArmorBossDashState, "AI.FinalBosses.HeavyArmorBoss.HeavyArmorBossDashState")
ENGINE_REGISTER_COMPONENT(heavy::HeavyArmorBossSummonEnemiesState,
                          "AI.FinalBosses.HeavyArmorBoss.HeavyArmorBossSummonEnemiesState")
ENGINE_REGISTER_COMPONENT(AI::FinalBosses::HeavyArmorBossAttack1::HeavyArmorBossAttack1State,
                          "AI.FinalBosses.HeavyArmorBossAttack1.HeavyArmorBossAttack1State")
