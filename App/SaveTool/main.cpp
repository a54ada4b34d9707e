// floorbound-save: inspect and edit save files from the command line.
#include <iostream>
#include <string>
#include <vector>

#include "Scripts/Persistence/SaveTool.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return RunSaveTool(args, std::cout, std::cerr);
}
