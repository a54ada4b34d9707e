#pragma once
// Whether the game state is InGame. Read every frame by the camera and the
// rooms, so it never copies the game manager's template: without a manager
// (a test scene, a tool) the game is not in play.
namespace engine {
class World;
}

bool GameInPlay(engine::World& world);
