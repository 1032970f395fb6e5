#pragma once

#include <QString>

namespace kx4 {

// Message boxes as the link and the operation logic ask for them. The windows
// provide the real boxes; tests answer them in advance.
enum class PromptIcon { None, Information, Exclamation, Question, Critical };
enum class PromptButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok = 1, Cancel = 2, Yes = 6, No = 7 };

struct Prompt {
    QString text;
    PromptButtons buttons = PromptButtons::Ok;
    PromptIcon icon = PromptIcon::None;
    Answer defaultAnswer = Answer::Ok;
    QString caption;  // empty: the program's title
};

class Prompter {
public:
    virtual ~Prompter() = default;
    virtual Answer show(const Prompt& prompt) = 0;

    void inform(const QString& text, PromptIcon icon = PromptIcon::None) {
        show({text, PromptButtons::Ok, icon, Answer::Ok, {}});
    }
};

}  // namespace kx4
