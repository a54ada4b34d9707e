// floorbound-tiled: turns floors drawn in the Tiled map editor into scenes.
#include <iostream>
#include <string>
#include <vector>

#include "Scripts/World/FloorMaps.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return RunMapTool(args, std::cout, std::cerr);
}
