#pragma once

#include <array>

class QHBoxLayout;
class QLabel;
class QTableView;

namespace kx4 {

// Sizes the program editor's grid for the dots per inch and fonts in use:
// rows and columns as designed, or larger where the font needs it, every
// column at least as wide as its heading drawn bold (as a selected heading
// is), the grid as tall as its visible rows; then the Xaxis and Yaxis
// headings in `heads` over exactly their columns (no Yaxis on one axis).
void SizeProgramGrid(QTableView* grid, QHBoxLayout* heads, const std::array<QLabel*, 2>& lblHead,
                     bool oneAxis);

}  // namespace kx4
