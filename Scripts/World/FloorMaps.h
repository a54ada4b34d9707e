#pragma once
// The game's side of floors drawn in the Tiled map editor (Assets/Maps/*.tmj): the
// rectangle classes a floor's map may use beyond the engine's own, and the conversion
// into the scene that is committed beside the map (Assets/Scenes/NAME.json).
// Only the map converter and its tests include this header (it carries the JSON library).
#include <iosfwd>
#include <string>
#include <vector>

#include "Engine/Serialization/TiledMapImport.h"

// "Room": a room of the floor, an AreaManager whose boundary is the rectangle.
engine::TiledImportOptions FloorMapOptions();

// Converts `mapFile` and checks the result against the components' own fields; the scene's
// committed text, or false with every problem in `errors`.
bool ConvertFloorMap(const std::string& mapFile, std::string& sceneText, std::vector<std::string>& errors);

// floorbound-tiled: converts maps into scenes, or checks that the committed scenes are what
// their maps make. Returns the exit status (0 done, 1 errors or differences, 2 bad usage).
int RunMapTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
