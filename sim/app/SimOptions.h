#pragma once

#include <QString>
#include <QStringList>

#include "SimController.h"
#include "SimModel.h"

namespace kx4sim {

// What the simulator was asked to be, from its command line.
struct SimOptions {
    SimModel model = SimModel::KX4S2AU;
    int baud = 9600;
    QString link;     // symbolic link to the slave device, if wanted
    QString logFile;  // traffic log, if wanted
    QStringList faults;
    bool wireTime = false;
    SimController::PowerOnRun powerOnRun = SimController::PowerOnRun::None;

    // Parses the arguments; on a mistake returns false and says why.
    static bool parse(const QStringList& arguments, SimOptions* out, QString* error);
};

}  // namespace kx4sim
