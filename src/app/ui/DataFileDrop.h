#pragma once

#include <QObject>

class QWidget;

namespace kx4 {

class DataFiles;

// A single file dropped on the window is read as File > Open reads the file
// chosen in its dialog, with the same messages. The file is read after the
// drop has finished, so that the program it came from is not held up by them.
class DataFileDrop : public QObject {
    Q_OBJECT
public:
    DataFileDrop(QWidget& window, DataFiles& dataFiles, QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DataFiles& dataFiles_;
};

}  // namespace kx4
