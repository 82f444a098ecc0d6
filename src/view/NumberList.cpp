/*
 * Builds and draws the number list. NumberListLines turns each listed row of the number table into
 * a head and a value, and pads the names so that the plain-text values line up. DrawNumberList
 * measures those pieces on the canvas, lays a background panel under them and writes them upwards
 * from the lower left corner.
 */
#include "view/NumberList.h"

#include <algorithm>

#include "model/NumberText.h"
#include "model/Utf8.h"
#include "numbers/Labels.h"

namespace vt {
namespace {

constexpr i16 kNeverListed = 7;  // an Independent value only files carry
// The panel under the list: a line's height and the margin around the text,
// in units of the font's pixel size.
constexpr double kPanelLineHeight = 1.4;
constexpr double kPanelMargin = 0.3;

// An index of 0 means no number is being varied; a reference of any other kind never counts.
bool IsVariedNumber(ObjRef varied) { return varied.Kind == KindNumber && varied.Index != 0; }

std::string_view TrimmedName(const NumberObj& n) { return TrimLeadingBlanks(TrimTrailingBlanks(n.Name.view())); }

}  // namespace

std::vector<NumberListLine> NumberListLines(const Figure& fig, ObjRef varied, int ketaDecimal) {
  const int rows = LiveRowCount(fig, KindNumber);
  std::size_t width = 0;
  // Every live row's name counts here, trimmed only of trailing blanks, so hidden rows still widen
  // the column; for example, names "AB" and "Side" give a width of 4.
  for (int i = 1; i <= rows; ++i)
    width = std::max(width, CharCount(TrimTrailingBlanks(fig.Numbers[static_cast<std::size_t>(i)].Name.view())));
  const bool varying = IsVariedNumber(varied);
  std::vector<NumberListLine> lines;
  for (int i = 1; i <= rows; ++i) {
    const NumberObj& n = fig.Numbers[static_cast<std::size_t>(i)];
    const bool isVaried = varying && varied.Index == i;
    // Free rows and kNeverListed rows are skipped, unless the row is the one being varied.
    if (!isVaried && (n.Independent == kTrue || n.Independent == kNeverListed)) continue;
    std::string text = " " + std::to_string(i) + ":";
    const std::string_view name = TrimmedName(n);
    text += name;
    // The name has also lost its leading blanks, so it is never longer than width; min only keeps
    // the subtraction from wrapping. For example, width 4 and "AB" add 2 spaces.
    text.append(width - std::min(width, CharCount(name)), ' ');
    std::string head = " " + std::to_string(i) + ":" + std::string(name);
    std::string value = " = " + FormatNumber(PlainNumber(n.Value), ketaDecimal);
    text += value;
    lines.push_back({i, std::move(text), isVaried, std::move(head), std::move(value)});
  }
  return lines;
}

void DrawNumberList(const DrawContext& ctx, const Figure& fig, ObjRef varied, int ketaDecimal) {
  const std::vector<NumberListLine> lines = NumberListLines(fig, varied, ketaDecimal);
  if (lines.empty()) return;
  const ViewState& view = ctx.view;
  Canvas& canvas = ctx.canvas;
  const bool varying = IsVariedNumber(varied);
  const double fontSize = ctx.options.FontSize;
  // h is one line's step in world units: the font size scaled by ViewScale, tighter while a number
  // is varied. y0 lies 41 or 35 ViewScale units above the bottom edge.
  const double h = (varying ? 1.2 : 1.5) * fontSize * view.ViewScale;
  const double y0 = view.CentreY - view.ViewHalfHeight + (varying ? 41 : 35) * view.ViewScale;
  const double c = static_cast<double>(lines.size());
  double column = 0, right = 0;
  // column is the widest head in canvas pixels, and right is the widest head-plus-value, which
  // sets the panel's width.
  for (const NumberListLine& line : lines) column = std::max(column, canvas.TextWidth(line.Head, fontSize));
  for (const NumberListLine& line : lines) right = std::max(right, column + canvas.TextWidth(line.Value, fontSize));
  auto topLeftOf = [&](std::size_t k) {
    return WorldToPixel(view, view.CentreX - view.ViewHalfWidth, y0 + (c - static_cast<double>(k) + 1) * h);
  };
  // The panel reaches from the first line's top to a line height below the
  // last one's, and a little beyond the widest value.
  const PixelPoint first = topLeftOf(1), last = topLeftOf(lines.size());
  // The panel's line height and margin are in pixels, from the font size and kPixelsPerPoint, so
  // they do not follow ViewScale.
  const double lineHeight = fontSize * kPixelsPerPoint * kPanelLineHeight;
  const double margin = fontSize * kPixelsPerPoint * kPanelMargin;
  // The filled panel is drawn before any text so that the text lies on top of it.
  canvas.Rectangle({first.X, first.Y - margin}, {first.X + right + margin, last.Y + lineHeight}, ctx.options.BackColor,
                   1, true);
  const Rgb textColor{0, 0, 0};
  for (std::size_t k = 1; k <= lines.size(); ++k) {
    const NumberListLine& line = lines[k - 1];
    const PixelPoint at = topLeftOf(k);
    const Rgb color = line.Varied ? kVariedNumberColor : textColor;
    canvas.Text(at, line.Head, color, fontSize);
    canvas.Text({at.X + column, at.Y}, line.Value, color, fontSize);
  }
}

}  // namespace vt
