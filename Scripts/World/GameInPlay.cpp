/*
 * Reads the instance pointer directly and searches the world only when it is unset.
 */
#include "Scripts/World/GameInPlay.h"

#include "Engine/Core/World.h"
#include "Scripts/Game/GameManager.h"

bool GameInPlay(engine::World& world) {
    GameManager* manager = GameManager::_instance.get();
    if (!manager) manager = world.FindFirst<GameManager>();
    return manager && manager->InGame();
}
