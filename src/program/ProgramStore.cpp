/*
 * The transfer is built over the table and marks, which are declared before it, and the row sender
 * works through the transfer. Storing an upload runs as a load, so the editor does not treat it as
 * an edit, and then clears the axis's changed mark.
 */
#include "program/ProgramStore.h"

#include "link/Host.h"

namespace kx4 {

ProgramStore::ProgramStore(Host& host)
    : transfer(host.state, host.parameters().paramValues(), host.link, host.registers, table,
               marks),
      rows(host, transfer),
      values_(host.parameters().paramValues()) {}

void ProgramStore::storeUploadedAxis(const ControllerState& state, int axis,
                                     const ProgramUploadTable& upload) {
    const ProgramMarks::Loading loading(marks);
    StoreUploadedAxis(state, values_, table, axis, upload);
    marks.setDirty(axis, false);
}

}  // namespace kx4
