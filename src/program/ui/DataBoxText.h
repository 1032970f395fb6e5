#pragma once

#include <QString>

class QLineEdit;

namespace kx4 {

// Characters the operator may type into a data box of the program editor.
constexpr int kDataBoxTypedLength = 10;

// Puts a text the program made (a stored cell, a number written in user
// units) into a data box whole. The box's length limit is for typing: a
// number cut to it would be another number, and Enter would store that.
void ShowWholeText(QLineEdit* box, const QString& text);

}  // namespace kx4
