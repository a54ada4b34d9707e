#pragma once
// floorbound-save: reads, writes and lists save files.
//   read FILE                          prints "int 9", "float 12.5", "bool true" or "scene Floor12"
//   write FILE int|float|bool|scene VALUE
//   show [--data-dir DIR] SLOT         every value of a slot, marked when it is the default
// Exit codes: 0 done, 1 a file could not be read or written, 2 bad usage.
#include <ostream>
#include <string>
#include <vector>

// `args` leaves out the program name.
int RunSaveTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
