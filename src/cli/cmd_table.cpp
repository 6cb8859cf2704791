#include <iostream>

#include "rflow_commands.h"

namespace rflow {
int CmdTable(const Args&) {
    std::cerr << "rflow table: not yet available\n";
    return 2;
}
}  // namespace rflow
