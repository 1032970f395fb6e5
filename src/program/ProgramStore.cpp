#include "program/ProgramStore.h"

#include "link/Host.h"

namespace kx4 {

ProgramStore::ProgramStore(Host& host)
    : transfer(host.state, host.link, host.registers, table, marks), rows(host, transfer) {}

void ProgramStore::storeUploadedAxis(const ControllerState& state, int axis,
                                     const ProgramUploadTable& upload) {
    const ProgramMarks::Loading loading(marks);
    StoreUploadedAxis(state, table, axis, upload);
    marks.setDirty(axis, false);
}

}  // namespace kx4
