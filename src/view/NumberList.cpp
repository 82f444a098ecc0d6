#include "view/NumberList.h"

#include <algorithm>

#include "model/NumberText.h"
#include "model/Utf8.h"
#include "numbers/Labels.h"

namespace vt {
namespace {

constexpr i16 kNeverListed = 7;  // an Independent value only files carry

bool IsVariedNumber(ObjRef varied) { return varied.Kind == KindNumber && varied.Index != 0; }

std::string_view TrimmedName(const NumberObj& n) { return TrimLeadingBlanks(TrimTrailingBlanks(n.Name.view())); }

}  // namespace

std::vector<NumberListLine> NumberListLines(const Figure& fig, ObjRef varied, int ketaDecimal) {
  const int rows = std::min<int>(fig.ObjCount[KindNumber], TableRows(fig, KindNumber) - 1);
  std::size_t width = 0;
  for (int i = 1; i <= rows; ++i)
    width = std::max(width, CharCount(TrimTrailingBlanks(fig.Numbers[static_cast<std::size_t>(i)].Name.view())));
  const bool varying = IsVariedNumber(varied);
  std::vector<NumberListLine> lines;
  for (int i = 1; i <= rows; ++i) {
    const NumberObj& n = fig.Numbers[static_cast<std::size_t>(i)];
    const bool isVaried = varying && varied.Index == i;
    if (!isVaried && (n.Independent == kTrue || n.Independent == kNeverListed)) continue;
    std::string text = " " + std::to_string(i) + ":";
    const std::string_view name = TrimmedName(n);
    text += name;
    text.append(width - std::min(width, CharCount(name)), ' ');
    text += " = ";
    text += FormatNumber(PlainNumber(n.Value), ketaDecimal);
    lines.push_back({i, std::move(text), isVaried});
  }
  return lines;
}

void DrawNumberList(const DrawContext& ctx, const Figure& fig, ObjRef varied, int ketaDecimal) {
  const std::vector<NumberListLine> lines = NumberListLines(fig, varied, ketaDecimal);
  if (lines.empty()) return;
  const ViewState& view = ctx.view;
  const bool varying = IsVariedNumber(varied);
  const double fontSize = ctx.options.FontSize;
  const double h = (varying ? 1.2 : 1.5) * fontSize * view.ViewScale;
  const double y0 = -view.ViewHalfHeight + (varying ? 41 : 35) * view.ViewScale;
  const double c = static_cast<double>(lines.size());
  const Rgb textColor{0, 0, 0};
  for (std::size_t k = 1; k <= lines.size(); ++k) {
    const NumberListLine& line = lines[k - 1];
    const double y = y0 + (c - static_cast<double>(k) + 1) * h;
    ctx.canvas.Text(WorldToPixel(view, -view.ViewHalfWidth, y), line.Text,
                    line.Varied ? kVariedNumberColor : textColor, fontSize);
  }
}

}  // namespace vt
