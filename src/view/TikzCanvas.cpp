/*
 * Turns drawing calls given in window pixels into the text of a TikZ picture, with figure units as
 * TikZ coordinates and y pointing up. Each call converts its points through the frame's mapping,
 * cuts them to the region both the frame and TeX's number range allow, and appends commands to the
 * body; each colour gets one \definecolor the first time it is used. Picture() then wraps the
 * stored definitions and body with the scale, a bounding box and a clip, so it must come after all
 * drawing. TikzPicture runs that whole sequence for one figure.
 */
#include "view/TikzCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "view/Clip.h"
#include "view/TikzText.h"

namespace vt {
namespace {

// TikZ draws 0.4pt lines unless told otherwise; one pixel of the window's
// line width counts as that.
constexpr double kPointsPerWidthPixel = 0.4;

// A colour that is written under a fixed name instead of a numbered one.
struct NamedColor {
  Rgb rgb;
  const char* name;
};
constexpr NamedColor kKnownColors[] = {
    {{255, 0, 0}, "vtred"},       {{0, 255, 0}, "vtgreen"},    {{255, 255, 0}, "vtyellow"},
    {{0, 0, 255}, "vtblue"},      {{255, 0, 255}, "vtpurple"}, {{0, 255, 255}, "vtlightblue"},
    {{0, 0, 0}, "vtblack"},       {{128, 0, 0}, "vtdarkred"},  {{170, 170, 170}, "vtaxis"},
};

// Keeps NaN and infinite coordinates out of the written numbers.
bool Finite(PixelPoint p) { return std::isfinite(p.X) && std::isfinite(p.Y); }

// The span [lo, hi] of the frame's pixels [0, extent] that TeX can hold:
// at most `reach` pixels long, around the frame's middle, and within `reach`
// pixels of `origin`. A single pixel of the reach when the frame lies wholly
// beyond it.
std::pair<double, double> Within(double origin, double reach, double extent) {
  // Example: extent 1000, origin 500, reach 400 gives middle 500 and the span [300, 700]; origin
  // -5000 gives middle -4800 and a = -5000, b = -4600.
  const double middle = std::clamp(extent / 2, origin - reach / 2, origin + reach / 2);
  const double a = middle - reach / 2, b = middle + reach / 2;
  double lo = std::max(0.0, a), hi = std::min(extent, b);
  // In that second case lo = 0 and hi = -4600 cross, so both become -4600, the reach's edge
  // nearest the frame.
  if (!(lo <= hi)) lo = hi = std::clamp(lo, a, b);
  return {lo, hi};
}

}  // namespace

// The figure's size in units is the frame in pixels over pixels per unit, and the scale is the
// smaller of the two cm-per-unit ratios that fit the text area.
double TextWidthCmPerUnit(const PictureFrame& frame) {
  const FrameMapping mapping = MappingOf(frame);
  const double width = frame.size.Width / mapping.PixelsPerUnitX;
  const double height = frame.size.Height / mapping.PixelsPerUnitY;
  double scale = std::min(kTextWidthCm / width, kTextHeightCm / height);
  // A zero-sized frame or a zero or NaN mapping makes the ratio infinite, zero or NaN, and the
  // default scale is used.
  if (!std::isfinite(scale) || !(scale > 0)) return kDefaultCmPerUnit;
  // Three significant digits, rounded down so that the picture still fits.
  const double unit = std::pow(10.0, std::floor(std::log10(scale)) - 2);
  // Example: scale 0.42867 gives unit 0.001 and 0.428; the factor 1 + 1e-12 keeps a quotient such
  // as 427.9999999 from dropping a whole unit.
  return std::max(unit, std::floor(scale / unit * (1 + 1e-12)) * unit);
}

TikzCanvas::TikzCanvas(PixelSize size, FrameMapping mapping, double cmPerUnit)
    : size_(size), mapping_(mapping),
      cmPerUnit_(std::isfinite(cmPerUnit) && cmPerUnit > 0 ? cmPerUnit : kDefaultCmPerUnit) {
  // Enough decimals to place a point within a tenth of a pixel at least.
  const double perUnit = std::max(mapping.PixelsPerUnitX, mapping.PixelsPerUnitY);
  // Example: 100 pixels per unit gives 2 + 1 = 3 decimals, 0.001 unit being 0.1 pixel; 150 gives
  // 4. The result is kept between 3 and 8.
  const int wanted = std::isfinite(perUnit) && perUnit > 0 ? static_cast<int>(std::ceil(std::log10(perUnit))) + 1 : 3;
  decimals_ = std::clamp(wanted, 3, 8);
  // What TeX can hold: kTexLimitPoints from the origin, and a picture at
  // most that wide and high, in units and pixels.
  const double reachUnits = kTexLimitPoints / (cmPerUnit_ * kPointsPerCm);
  const double reachX = reachUnits * mapping.PixelsPerUnitX, reachY = reachUnits * mapping.PixelsPerUnitY;
  // The pixel box around the origin whose coordinates stay within TeX's limit; Holds tests against
  // it.
  reach_ = {mapping.OriginX - reachX, mapping.OriginY - reachY, mapping.OriginX + reachX, mapping.OriginY + reachY};
  const auto [minX, maxX] = Within(mapping.OriginX, reachX, size.Width);
  const auto [minY, maxY] = Within(mapping.OriginY, reachY, size.Height);
  // The part of the frame that is written: Stroke, WriteRuns and filled rectangles cut to it, and
  // Picture clips to it.
  region_ = {minX, minY, maxX, maxY};
}

TikzCanvas::TikzCanvas(const PictureFrame& frame, double cmPerUnit)
    : TikzCanvas(frame.size, MappingOf(frame), cmPerUnit > 0 ? cmPerUnit : TextWidthCmPerUnit(frame)) {
  // Marks a scale chosen to fit the page, so that Picture can say so in its header.
  fitted_ = !(cmPerUnit > 0);
}

// Tests only TeX's reach, not the frame: shapes that pass but lie outside the frame are hidden by
// the picture's clip.
bool TikzCanvas::Holds(PixelPoint p) const {
  return p.X >= reach_.MinX && p.X <= reach_.MaxX && p.Y >= reach_.MinY && p.Y <= reach_.MaxY;
}

std::string TikzCanvas::Number(double value) const {
  char text[64];
  // Fixed notation with decimals_ places, then trailing zeros are dropped: 2.500 becomes "2.5",
  // 3.000 becomes "3".
  std::snprintf(text, sizeof text, "%.*f", decimals_, value);
  std::string s = text;
  // Without a point (as "inf" or "nan" print) no zeros are stripped.
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  // A tiny negative such as -0.0001 prints as "-0.000" and trims to "-0", written as "0".
  if (s == "-0") s = "0";
  return s;
}

std::string TikzCanvas::X(double pixelX) const { return Number((pixelX - mapping_.OriginX) / mapping_.PixelsPerUnitX); }
// Pixel rows grow downward and TikZ y grows upward, so the difference is taken the other way
// round.
std::string TikzCanvas::Y(double pixelY) const { return Number((mapping_.OriginY - pixelY) / mapping_.PixelsPerUnitY); }
std::string TikzCanvas::At(PixelPoint p) const {
  std::string at = "(";
  at.append(X(p.X)).append(",").append(Y(p.Y)).append(")");
  return at;
}

const std::string& TikzCanvas::ColorName(Rgb color) {
  const std::uint32_t key = RgbValue(color);
  if (const auto it = colorNames_.find(key); it != colorNames_.end()) return it->second;
  // Names are numbered by how many colours came before, known colours included, so the numbers can
  // skip.
  std::string name = "vtcolor" + std::to_string(colorNames_.size() + 1);
  for (const NamedColor& known : kKnownColors)
    if (known.rgb == color) name = known.name;
  colorDefinitions_.push_back("\\definecolor{" + name + "}{RGB}{" + std::to_string(color.R) + "," +
                              std::to_string(color.G) + "," + std::to_string(color.B) + "}");
  return colorNames_.emplace(key, std::move(name)).first->second;
}

// A width of 1 writes no line width, leaving TikZ's 0.4pt; width 2 adds "line width=0.8pt".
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

void TikzCanvas::Stroke(PixelPoint from, PixelPoint to, const std::string& options) {
  // Only the part within the frame, and within TeX's reach, is written.
  const auto cut = ClipSegment({from.X, from.Y}, {to.X, to.Y}, region_);
  if (!cut) return;
  body_ += "\\draw[" + options + "] " + At({cut->A.X, cut->A.Y}) + " -- " + At({cut->B.X, cut->B.Y}) + ";\n";
}

void TikzCanvas::Line(PixelPoint from, PixelPoint to, Rgb color, double width, LineStyle style) {
  if (Invisible(color) || !Finite(from) || !Finite(to)) return;
  std::string options = DrawOptions(color, width);
  if (style == LineStyle::Dotted) options += ", densely dotted";
  Stroke(from, to, options);
}

void TikzCanvas::Polyline(std::span<const PixelPoint> points, Rgb color, double width) {
  if (Invisible(color) || points.size() < 2) return;
  if (!std::all_of(points.begin(), points.end(), Finite)) return;
  WriteRuns(points, DrawOptions(color, width));
}

// Consecutive pieces that join are written as one path so TikZ joins their corners; a piece cut
// away entirely ends the current path.
void TikzCanvas::WriteRuns(std::span<const PixelPoint> points, const std::string& options) {
  // The parts within the region, each as one path.
  std::vector<PixelPoint> run;
  auto flush = [&] {
    if (run.size() >= 2) {
      std::string path = "\\draw[" + options + "] " + At(run[0]);
      // A line break before every sixth point keeps the TeX lines short.
      for (std::size_t i = 1; i < run.size(); ++i) path += (i % 6 == 0 ? "\n  -- " : " -- ") + At(run[i]);
      body_ += path + ";\n";
    }
    run.clear();
  };
  for (std::size_t i = 1; i < points.size(); ++i) {
    const auto cut = ClipSegment({points[i - 1].X, points[i - 1].Y}, {points[i].X, points[i].Y}, region_);
    if (!cut) {
      flush();
      continue;
    }
    const PixelPoint a{cut->A.X, cut->A.Y}, b{cut->B.X, cut->B.Y};
    // A piece that does not start exactly where the run ends, as after leaving the region and
    // coming back, starts a new path.
    if (run.empty() || !(run.back() == a)) {
      flush();
      run.push_back(a);
    }
    run.push_back(b);
  }
  flush();
}

void TikzCanvas::Rectangle(PixelPoint corner1, PixelPoint corner2, Rgb color, double width, bool filled) {
  if (!Finite(corner1) || !Finite(corner2)) return;
  // A panel in the background colour (under the number list) is paper white.
  const bool panel = filled && Invisible(color);
  if (Invisible(color) && !panel) return;
  const std::string fill = panel ? std::string("white") : ColorName(color);
  // With both corners within TeX's reach one native rectangle is written, and the picture's clip
  // trims it to the frame.
  if (Holds(corner1) && Holds(corner2)) {
    const std::string command = filled ? "\\fill[" + fill + "] " : "\\draw[" + DrawOptions(color, width) + "] ";
    body_ += command + At(corner1) + " rectangle " + At(corner2) + ";\n";
    return;
  }
  // An outline beyond the reach becomes four clipped sides; a fill is clamped to the region
  // instead and dropped if nothing is left.
  if (!filled) {
    const PixelPoint corner3{corner1.X, corner2.Y}, corner4{corner2.X, corner1.Y};
    const std::string options = DrawOptions(color, width);
    Stroke(corner1, corner3, options);
    Stroke(corner3, corner2, options);
    Stroke(corner2, corner4, options);
    Stroke(corner4, corner1, options);
    return;
  }
  const PixelPoint low{std::max(std::min(corner1.X, corner2.X), region_.MinX),
                       std::max(std::min(corner1.Y, corner2.Y), region_.MinY)};
  const PixelPoint high{std::min(std::max(corner1.X, corner2.X), region_.MaxX),
                        std::min(std::max(corner1.Y, corner2.Y), region_.MaxY)};
  if (low.X < high.X && low.Y < high.Y) body_ += "\\fill[" + fill + "] " + At(low) + " rectangle " + At(high) + ";\n";
}

void TikzCanvas::Arc(PixelPoint centre, double radiusX, double radiusY, const std::string& options) {
  // Chords within a quarter pixel of the curve, cut to the region.
  constexpr double kTolerancePixels = 0.25;
  constexpr double kPi = 3.14159265358979323846;
  const double r = std::max(radiusX, radiusY);
  // A chord of angle θ strays about rθ²/8 from the curve, so θ = sqrt(8 · 0.25 / r); r = 100 gives
  // θ ≈ 0.141 and 45 chords, kept between 16 and 20000.
  const int chords = std::clamp(static_cast<int>(std::ceil(2 * kPi / std::sqrt(8 * kTolerancePixels / r))), 16, 20000);
  std::vector<PixelPoint> ring;
  ring.reserve(static_cast<std::size_t>(chords) + 1);
  for (int i = 0; i <= chords; ++i) {
    // The last point uses angle 0 again, so the ring closes on exactly its first point and
    // WriteRuns can join it into one path.
    const double t = 2 * kPi * (i % chords) / chords;
    ring.push_back({centre.X + radiusX * std::cos(t), centre.Y + radiusY * std::sin(t)});
  }
  WriteRuns(ring, options);
}

void TikzCanvas::Circle(PixelPoint centre, double radiusX, double radiusY, Rgb color, double width) {
  if (Invisible(color) || !Finite(centre) || !std::isfinite(radiusX) || !std::isfinite(radiusY)) return;
  const std::string options = DrawOptions(color, width);
  // Only a box of the radii lying fully within TeX's reach gets a native shape.
  if (!Holds({centre.X - radiusX, centre.Y - radiusY}) || !Holds({centre.X + radiusX, centre.Y + radiusY})) {
    // A circle that reaches beyond the region: its part within, as chords.
    Arc(centre, radiusX, radiusY, options);
    return;
  }
  const std::string rx = Number(radiusX / mapping_.PixelsPerUnitX);
  const std::string ry = Number(radiusY / mapping_.PixelsPerUnitY);
  // Radii that print the same in units make a circle, otherwise an ellipse.
  const std::string shape = rx == ry ? "circle[radius=" + rx + "]" : "ellipse[x radius=" + rx + ", y radius=" + ry + "]";
  body_ += "\\draw[" + options + "] " + At(centre) + " " + shape + ";\n";
}

void TikzCanvas::Dot(PixelPoint at, Rgb color, double width) {
  if (Invisible(color) || !Finite(at) || !Holds(at)) return;
  char radius[32];
  // The radius is 0.6pt per unit of width, never below 0.6pt: width 3 gives 1.8pt.
  std::snprintf(radius, sizeof radius, "%.2gpt", std::max(1.0, std::isfinite(width) ? width : 1.0) * 0.6);
  body_ += "\\fill[" + ColorName(color) + "] " + At(at) + " circle[radius=" + radius + "];\n";
}

void TikzCanvas::Text(PixelPoint topLeft, std::string_view text, Rgb color, double fontSize) {
  if (Invisible(color) || !Finite(topLeft) || !Holds(topLeft) || text.empty()) return;
  // Text keeps its place among the lines: it shrinks with a picture drawn
  // smaller than the screen (a 96-dpi pixel is 2.54 / 96 cm), down to a size
  // that still reads, and never grows beyond the screen's own size.
  constexpr double kSmallestPoints = 3;
  const double screen = std::isfinite(fontSize) && fontSize > 0 ? fontSize : 9;
  const double cmPerPixel = cmPerUnit_ / std::max(mapping_.PixelsPerUnitX, 1e-300);
  // Example: font 9, 1 cm per unit and 50 pixels per unit give 0.02 cm per pixel and 9 · 0.02 /
  // 0.02646 ≈ 6.8pt, within [3, 9].
  const double size = std::clamp(screen * cmPerPixel / (2.54 / 96), std::min(kSmallestPoints, screen), screen);
  char font[64];
  // Line spacing is 1.2 times the size.
  std::snprintf(font, sizeof font, "\\fontsize{%.3g}{%.3g}\\selectfont", size, size * 1.2);
  body_ += "\\node[anchor=north west, inner sep=0pt, text=" + ColorName(color) + ", font=" + font + "] at " +
           At(topLeft) + " {" + TikzNodeText(text, nonAscii_) + "};\n";
}

std::string TikzCanvas::Picture() const {
  // Six significant digits in fixed notation, which TeX reads.
  const int decimals = std::clamp(5 - static_cast<int>(std::floor(std::log10(cmPerUnit_))), 0, 12);
  char scaleText[64];
  std::snprintf(scaleText, sizeof scaleText, "%.*f", decimals, cmPerUnit_);
  std::string scale = scaleText;
  if (scale.find('.') != std::string::npos) {
    while (scale.back() == '0') scale.pop_back();
    if (scale.back() == '.') scale.pop_back();
  }
  std::string out;
  out += "% Veltragon figure as TikZ code. \\input this file into a LaTeX document\n";
  out += "% that loads TikZ (\\usepackage{tikz}). 1 unit of the figure = " + scale + " cm.\n";
  if (fitted_)
    out += "% The scale fits the picture into the text of an A4 page (at most 12 cm wide, 18 cm high).\n";
  if (region_.MinX > 0 || region_.MinY > 0 || region_.MaxX < size_.Width || region_.MaxY < size_.Height)
    out += "% What lies beyond the largest dimension TeX can hold at this scale is left out.\n";
  if (nonAscii_) {
    out += "% The names are Japanese text in UTF-8: typeset with LuaLaTeX (and the\n";
    out += "% luatexja package) or with pLaTeX/upLaTeX; pdfLaTeX does not take them.\n";
  }
  out += "\\begin{tikzpicture}[x=" + scale + "cm, y=" + scale + "cm, line cap=round, line join=round]\n";
  for (const std::string& definition : colorDefinitions_) out += definition + "\n";
  const PixelPoint topLeft{region_.MinX, region_.MinY};
  const PixelPoint bottomRight{region_.MaxX, region_.MaxY};
  // With y flipped, the region's bottom-left and top-right pixels are the low and high TikZ
  // corners.
  const std::string frame = At({topLeft.X, bottomRight.Y}) + " rectangle " + At({bottomRight.X, topLeft.Y});
  out += "\\useasboundingbox " + frame + ";\n";
  // Hides whatever lies within TeX's reach but outside the frame, such as dots, text and native
  // circles that are not cut.
  out += "\\clip " + frame + ";\n";
  out += body_;
  out += "\\end{tikzpicture}\n";
  return out;
}

std::string TikzPicture(const ScenePicture& picture, const PictureFrame& frame, double cmPerUnit) {
  // The canvas must exist before drawing, and Picture is read only after DrawFramed has written
  // every command.
  TikzCanvas canvas(frame, cmPerUnit);
  DrawFramed(canvas, picture, frame);
  return canvas.Picture();
}

}  // namespace vt
