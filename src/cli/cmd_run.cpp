#include <iostream>

#include "rflow_commands.h"

namespace rflow {
int CmdRun(const Args&) {
    std::cerr << "rflow run: not yet available\n";
    return 2;
}
}  // namespace rflow
