/*
 * Gives the input/output monitor's lamps and link label their spoken names, then makes each
 * caption label the buddy of its lamp. The names are matched by object name, so they reach only
 * widgets that FrmIO created under exactly those names.
 */
#include "operation/ui/FrmIOAccessibility.h"

#include <QLabel>

#include "operation/ui/FrmIO.h"
#include "widgets/AccessibleNames.h"
#include "widgets/Lamp.h"

namespace kx4 {

void applyAccessibleNames(FrmIO& window) {
    // CN3 bits 6, 7, 14 and 15 have no entry, which matches the bits that have no lamp. The link
    // label is the only entry with a description as its third field.
    nameControls(window, {
                             {"pctCN3Input_0", "CN3 Home input"},
                             {"pctCN3Input_1", "CN3 Strobe input"},
                             {"pctCN3Input_2", "CN3 X input"},
                             {"pctCN3Input_3", "CN3 Y input"},
                             {"pctCN3Input_4", "CN3 Mode0 input"},
                             {"pctCN3Input_5", "CN3 Mode1 input"},
                             {"pctCN3Input_8", "CN3 RegSL0 input"},
                             {"pctCN3Input_9", "CN3 RegSL1 input"},
                             {"pctCN3Input_10", "CN3 RegSL2 input"},
                             {"pctCN3Input_11", "CN3 RegSL3 input"},
                             {"pctCN3Input_12", "CN3 RegSL4 input"},
                             {"pctCN3Input_13", "CN3 RegSL5 input"},
                             {"pctXInput_0", "X Stop0 input"},
                             {"pctXInput_1", "X Stop1 input"},
                             {"pctXInput_2", "X Stop2 input"},
                             {"pctXInput_3", "X Inpos input"},
                             {"pctXInput_4", "X Limit+ input"},
                             {"pctXInput_5", "X Limit- input"},
                             {"pctXInput_6", "X Alarm input"},
                             {"pctXInput_7", "X EMG input"},
                             {"pctYInput_0", "Y Stop0 input"},
                             {"pctYInput_1", "Y Stop1 input"},
                             {"pctYInput_2", "Y Stop2 input"},
                             {"pctYInput_3", "Y Inpos input"},
                             {"pctYInput_4", "Y Limit+ input"},
                             {"pctYInput_5", "Y Limit- input"},
                             {"pctYInput_6", "Y Alarm input"},
                             {"pctYInput_7", "Y EMG input"},
                             {"pctOutput_0", "X Out0 output"},
                             {"pctOutput_1", "X Drive output"},
                             {"pctOutput_2", "X Error output"},
                             {"pctOutput_3", "Y Out0 output"},
                             {"pctOutput_4", "Y Drive output"},
                             {"pctOutput_5", "Y Error output"},
                             {"lblOnLine", "Link state", "On Line while the controller answers"},
                         });
    // Each caption labels its lamp (the lamp's own name, which says the axis,
    // is the one assistive tools speak).
    const auto pair = [](auto& lamps, auto& labels) {
        // The generic lambda lets one body serve the 16-, 8- and 6-entry arrays. Each pair of
        // arrays has the same size, so lamps.size() bounds both. A slot whose lamp or label is
        // null, such as a bit without a lamp, is skipped and not linked.
        for (std::size_t i = 0; i < lamps.size(); ++i)
            if (lamps[i] && labels[i]) labels[i]->setBuddy(lamps[i]);
    };
    // These four calls cover every lamp array of the monitor. The link label has no lamp, so it is
    // not paired.
    pair(window.pctCN3Input, window.lblInputCN3);
    pair(window.pctXInput, window.lblInputX);
    pair(window.pctYInput, window.lblInputY);
    pair(window.pctOutput, window.lblOutput);
}

}  // namespace kx4
