#pragma once
// The values of the figure's measurements and expressions, one line per
// number ("index:name = value"), in the lower left corner of the drawing
// area. Free numbers are left out unless one of them is being varied, which
// then shows in dark red and switches the list to a tighter layout.
#include <string>
#include <vector>

#include "view/RenderOptions.h"

namespace vt {

inline constexpr Rgb kVariedNumberColor{128, 0, 0};

struct NumberListLine {
  int Row = 0;
  std::string Text;  // " 3:AB  = 2.23"
  bool Varied = false;
  std::string Head;   // " 3:AB": index and name
  std::string Value;  // " = 2.23"
};

// The listed lines in table order; `varied` is the number being varied (an
// empty reference when none). Every " = " stands in one column, set by the
// longest name of any number, listed or not.
std::vector<NumberListLine> NumberListLines(const Figure& fig, ObjRef varied, int ketaDecimal);

// Writes the list, growing upwards from just above the bottom edge; the line
// spacing follows the font size in pixels, so zooming leaves it alone. The
// values start at one column, measured on the canvas from the widest head,
// and the list lies on a panel in the background colour, so that no line or
// grid runs through it.
void DrawNumberList(const DrawContext& ctx, const Figure& fig, ObjRef varied, int ketaDecimal);

}  // namespace vt
