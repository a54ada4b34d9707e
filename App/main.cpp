// floorbound: the game. Everything but main() lives in Engine/Services/Runner
// so the tests can drive the same loop.
#include <iostream>

#include "Engine/Services/Runner.h"

int main(int argc, char** argv) { return engine::RunMain(argc, argv, std::cout, std::cerr); }
