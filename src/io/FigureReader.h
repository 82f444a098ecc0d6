#pragma once
// Reading a figure from the bytes of a figure file (code page 932, CR LF or
// LF line ends). The read fills a fresh figure and hands it over only when
// the whole file was understood, so a caller never sees a half-read figure.
#include <string>
#include <string_view>

#include "model/Figure.h"

namespace vt {

struct FigureReadResult {
  bool ok = false;
  Figure figure;             // the figure read; meaningful only when ok
  bool olderLayout = false;  // the number records had no Independent line
  std::string error;         // what was wrong and on which line (Japanese), when not ok
};

// Reads a whole figure file. The figure starts as InitFigure(capacity) and
// its tables grow as far as the file needs (up to the 16-bit limit). A file
// that does not read in the current layout is read again in the older
// layout, whose number records have no Independent line.
//
// The rows read are the starting state only: the caller rebuilds the labels
// (BuildLabels) and then recomputes the whole figure (RedrawAll), which
// evaluates every step again from the stored inputs.
FigureReadResult ReadFigureBytes(std::string_view bytes, int capacity);

}  // namespace vt
