#pragma once

namespace kx4 {

class FrmParameter;

// The accessible names of the parameter window: each choice and parameter box
// is its row's name and its axis ("Start Speed of X"), so the names follow
// the row labels.
void applyAccessibleNames(FrmParameter& window);

}  // namespace kx4
