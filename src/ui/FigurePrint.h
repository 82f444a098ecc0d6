#pragma once
// Printing the picture of the figure: scaled to fit the printable area of
// the page, or at a fixed number of centimetres per unit of the figure;
// centred, drawn through the same canvas as the window.
#include <QSize>
#include <functional>

#include "view/Canvas.h"
#include "view/FigureFrame.h"

class QPrinter;

namespace vt {

// Draws `size` pixels of picture with `draw` on one page of `printer`
// (already set up), scaled to fit the page. False when the printer could not
// be used.
bool PrintPicture(QPrinter& printer, QSize size, const std::function<void(Canvas&)>& draw);

// The scene in the frame `fit` chooses. `cmPerUnit` 0 fits the page;
// otherwise one unit of the figure measures that many centimetres on paper
// and whatever does not fit on the page is cut off.
bool PrintScene(QPrinter& printer, const ScenePicture& picture, PictureFit fit, double cmPerUnit);

}  // namespace vt
