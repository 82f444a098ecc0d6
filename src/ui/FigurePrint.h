#pragma once
// Printing the picture of the figure: scaled to fit the printable area of
// the page, centred, drawn through the same canvas as the window.
#include <QSize>
#include <functional>

#include "view/Canvas.h"

class QPrinter;

namespace vt {

// Draws `size` pixels of picture with `draw` on one page of `printer`
// (already set up). False when the printer could not be used.
bool PrintPicture(QPrinter& printer, QSize size, const std::function<void(Canvas&)>& draw);

}  // namespace vt
