#include "view/TikzCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "view/Clip.h"

namespace vt {
namespace {

// TikZ draws 0.4pt lines unless told otherwise; one pixel of the window's
// line width counts as that.
constexpr double kPointsPerWidthPixel = 0.4;

struct NamedColor {
  Rgb rgb;
  const char* name;
};
constexpr NamedColor kKnownColors[] = {
    {{255, 0, 0}, "vtred"},       {{0, 255, 0}, "vtgreen"},    {{255, 255, 0}, "vtyellow"},
    {{0, 0, 255}, "vtblue"},      {{255, 0, 255}, "vtpurple"}, {{0, 255, 255}, "vtlightblue"},
    {{0, 0, 0}, "vtblack"},       {{128, 0, 0}, "vtdarkred"},  {{170, 170, 170}, "vtaxis"},
};

bool Finite(PixelPoint p) { return std::isfinite(p.X) && std::isfinite(p.Y); }

// Text of a node: LaTeX's special characters written as text, blanks kept
// (they line up the number list), control characters left out.
std::string NodeText(std::string_view text, bool& nonAscii) {
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80) nonAscii = true;
    switch (c) {
      case '\\': out += "\\textbackslash{}"; break;
      case '{': out += "\\{"; break;
      case '}': out += "\\}"; break;
      case '#': case '$': case '%': case '&': case '_': out += '\\'; out += c; break;
      case '~': out += "\\textasciitilde{}"; break;
      case '^': out += "\\textasciicircum{}"; break;
      case ' ': out += '~'; break;
      default:
        if (byte >= 0x20 && byte != 0x7F) out += c;
    }
  }
  return out;
}

}  // namespace

TikzCanvas::TikzCanvas(PixelSize size, FrameMapping mapping, double cmPerUnit)
    : size_(size), mapping_(mapping), cmPerUnit_(cmPerUnit) {
  // Enough decimals to place a point within a tenth of a pixel at least.
  const double perUnit = std::max(mapping.PixelsPerUnitX, mapping.PixelsPerUnitY);
  const int wanted = std::isfinite(perUnit) && perUnit > 0 ? static_cast<int>(std::ceil(std::log10(perUnit))) + 1 : 3;
  decimals_ = std::clamp(wanted, 3, 8);
}

std::string TikzCanvas::Number(double value) const {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals_, value);
  std::string s = text;
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  if (s == "-0") s = "0";
  return s;
}

std::string TikzCanvas::X(double pixelX) const { return Number((pixelX - mapping_.OriginX) / mapping_.PixelsPerUnitX); }
std::string TikzCanvas::Y(double pixelY) const { return Number((mapping_.OriginY - pixelY) / mapping_.PixelsPerUnitY); }
std::string TikzCanvas::At(PixelPoint p) const {
  std::string at = "(";
  at.append(X(p.X)).append(",").append(Y(p.Y)).append(")");
  return at;
}

const std::string& TikzCanvas::ColorName(Rgb color) {
  const std::uint32_t key = RgbValue(color);
  if (const auto it = colorNames_.find(key); it != colorNames_.end()) return it->second;
  std::string name = "vtcolor" + std::to_string(colorNames_.size() + 1);
  for (const NamedColor& known : kKnownColors)
    if (known.rgb == color) name = known.name;
  colorDefinitions_.push_back("\\definecolor{" + name + "}{RGB}{" + std::to_string(color.R) + "," +
                              std::to_string(color.G) + "," + std::to_string(color.B) + "}");
  return colorNames_.emplace(key, std::move(name)).first->second;
}

std::string TikzCanvas::DrawOptions(Rgb color, double width) {
  std::string options = ColorName(color);
  if (std::isfinite(width) && width > 0 && width != 1) {
    char text[48];
    std::snprintf(text, sizeof text, ", line width=%.2gpt", width * kPointsPerWidthPixel);
    options += text;
  }
  return options;
}

void TikzCanvas::Clear(Rgb background) {
  // The page stays as it is; the background only tells erasing apart.
  body_.clear();
  background_ = background;
  cleared_ = true;
}

void TikzCanvas::Line(PixelPoint from, PixelPoint to, Rgb color, double width, LineStyle style) {
  if (Invisible(color) || !Finite(from) || !Finite(to)) return;
  // Only the part within the frame is written.
  const WorldBox frame{0, 0, static_cast<double>(size_.Width), static_cast<double>(size_.Height)};
  const auto cut = ClipSegment({from.X, from.Y}, {to.X, to.Y}, frame);
  if (!cut) return;
  std::string options = DrawOptions(color, width);
  if (style == LineStyle::Dotted) options += ", densely dotted";
  body_ += "\\draw[" + options + "] " + At({cut->A.X, cut->A.Y}) + " -- " + At({cut->B.X, cut->B.Y}) + ";\n";
}

void TikzCanvas::Polyline(std::span<const PixelPoint> points, Rgb color, double width) {
  if (Invisible(color) || points.size() < 2) return;
  if (!std::all_of(points.begin(), points.end(), Finite)) return;
  std::string path = "\\draw[" + DrawOptions(color, width) + "] " + At(points[0]);
  for (std::size_t i = 1; i < points.size(); ++i) path += (i % 6 == 0 ? "\n  -- " : " -- ") + At(points[i]);
  body_ += path + ";\n";
}

void TikzCanvas::Rectangle(PixelPoint corner1, PixelPoint corner2, Rgb color, double width, bool filled) {
  if (Invisible(color) || !Finite(corner1) || !Finite(corner2)) return;
  const std::string command = filled ? "\\fill[" + ColorName(color) + "] " : "\\draw[" + DrawOptions(color, width) + "] ";
  body_ += command + At(corner1) + " rectangle " + At(corner2) + ";\n";
}

void TikzCanvas::Circle(PixelPoint centre, double radiusX, double radiusY, Rgb color, double width) {
  if (Invisible(color) || !Finite(centre) || !std::isfinite(radiusX) || !std::isfinite(radiusY)) return;
  const std::string rx = Number(radiusX / mapping_.PixelsPerUnitX);
  const std::string ry = Number(radiusY / mapping_.PixelsPerUnitY);
  const std::string shape = rx == ry ? "circle[radius=" + rx + "]" : "ellipse[x radius=" + rx + ", y radius=" + ry + "]";
  body_ += "\\draw[" + DrawOptions(color, width) + "] " + At(centre) + " " + shape + ";\n";
}

void TikzCanvas::Dot(PixelPoint at, Rgb color, double width) {
  if (Invisible(color) || !Finite(at)) return;
  char radius[32];
  std::snprintf(radius, sizeof radius, "%.2gpt", std::max(1.0, std::isfinite(width) ? width : 1.0) * 0.6);
  body_ += "\\fill[" + ColorName(color) + "] " + At(at) + " circle[radius=" + radius + "];\n";
}

void TikzCanvas::Text(PixelPoint topLeft, std::string_view text, Rgb color, double fontSize) {
  if (Invisible(color) || !Finite(topLeft) || text.empty()) return;
  const double size = std::isfinite(fontSize) && fontSize > 0 ? fontSize : 9;
  char font[64];
  std::snprintf(font, sizeof font, "\\fontsize{%.3g}{%.3g}\\selectfont", size, size * 1.2);
  body_ += "\\node[anchor=north west, inner sep=0pt, text=" + ColorName(color) + ", font=" + font + "] at " +
           At(topLeft) + " {" + NodeText(text, nonAscii_) + "};\n";
}

std::string TikzCanvas::Picture() const {
  const std::string scale = Number(cmPerUnit_);
  std::string out;
  out += "% Veltragon figure as TikZ code. \\input this file into a LaTeX document\n";
  out += "% that loads TikZ (\\usepackage{tikz}). 1 unit of the figure = " + scale + " cm.\n";
  if (nonAscii_) {
    out += "% The names are Japanese text in UTF-8: typeset with LuaLaTeX (and the\n";
    out += "% luatexja package) or with pLaTeX/upLaTeX; pdfLaTeX does not take them.\n";
  }
  out += "\\begin{tikzpicture}[x=" + scale + "cm, y=" + scale + "cm, line cap=round, line join=round]\n";
  for (const std::string& definition : colorDefinitions_) out += definition + "\n";
  const PixelPoint topLeft{0, 0};
  const PixelPoint bottomRight{static_cast<double>(size_.Width), static_cast<double>(size_.Height)};
  const std::string frame = At({topLeft.X, bottomRight.Y}) + " rectangle " + At({bottomRight.X, topLeft.Y});
  out += "\\useasboundingbox " + frame + ";\n";
  out += "\\clip " + frame + ";\n";
  out += body_;
  out += "\\end{tikzpicture}\n";
  return out;
}

std::string TikzPicture(const ScenePicture& picture, const PictureFrame& frame, double cmPerUnit) {
  TikzCanvas canvas(frame.size, MappingOf(frame), cmPerUnit);
  DrawFramed(canvas, picture, frame);
  return canvas.Picture();
}

}  // namespace vt
