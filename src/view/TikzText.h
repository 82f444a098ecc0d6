#pragma once
// Names as the text of TikZ nodes.
#include <string>
#include <string_view>

namespace vt {

// The text of a TikZ node: LaTeX's special characters written as text,
// blanks kept (they line up the number list), control characters left out,
// the signs of measurements (∠ Δ ° ...) and Greek letters as math commands
// and full-width Latin letters and digits as plain ones, so that pdfLaTeX
// takes every name without Japanese in it. `nonAscii` is set when something
// is left that needs a Japanese-capable engine.
std::string TikzNodeText(std::string_view text, bool& nonAscii);

}  // namespace vt
