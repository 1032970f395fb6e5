#pragma once

#include <QString>

namespace kx4 {

// Filters of the open and save dialogs, the data files first.
QString DataFileDialogFilter();

// True when the name's last four characters are exactly ".kxd" (".KXD" is not).
bool HasDataFileSuffix(const QString& name);

// A name typed without an extension gets ".kxd", as the save dialog's default
// extension; a name with any extension, right or wrong, stays as typed.
QString WithDataFileExtension(const QString& name);

// The data folder of a first run: the program's own folder, where operators of
// these controllers keep their files, when they may write there; otherwise
// (a program installed in /usr/bin) their home folder.
QString DefaultDataFolder(const QString& programFolder, const QString& homeFolder);

}  // namespace kx4
