#pragma once

#include <QFile>
#include <QString>

#include "base/Prompter.h"

namespace kx4test {

// Answers every message box with its default button and appends the box's
// text to a file, one line each, instead of showing it.
class LoggingPrompter : public kx4::Prompter {
public:
    explicit LoggingPrompter(QString path) : path_(std::move(path)) {}

    kx4::Answer show(const kx4::Prompt& prompt) override {
        QFile file(path_);
        if (file.open(QIODevice::Append | QIODevice::Text)) file.write(prompt.text.toUtf8() + '\n');
        return prompt.defaultAnswer;
    }

private:
    QString path_;
};

}  // namespace kx4test
