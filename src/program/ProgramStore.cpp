#include "program/ProgramStore.h"

#include "link/Host.h"

namespace kx4 {

ProgramStore::ProgramStore(Host& host)
    : transfer(host.state, host.parameters().paramValues(), host.link, host.registers, table),
      rows(host, transfer) {}

}  // namespace kx4
