#pragma once
// Writing the picture of a figure to a PNG, SVG, PDF or TikZ (.tex) file,
// chosen by the file's extension, through the same drawing code as the
// window; and the picture for the clipboard. A file is written atomically:
// on any failure an existing file stays as it was.
#include <QSize>
#include <QString>
#include <functional>

#include "view/FigureFrame.h"
#include "view/Render.h"

class QMimeData;

namespace vt {

struct ExportResult {
  bool ok = false;
  QString error;  // the message for the user when !ok
};

// Largest fixed scale offered, in centimetres per unit.
inline constexpr double kMaxCmPerUnit = 100;

struct ExportSettings {
  PictureFit fit = PictureFit::View;
  // Centimetres per unit of the figure for PDF and SVG (and the pixel
  // density recorded in a PNG); 0 keeps one drawing pixel as one pixel of a
  // 96-dpi screen. TikZ code is always in units, 1 cm each unless set here.
  double cmPerUnit = 0;
};

// The reason a scale cannot be used, or an empty text.
QString CheckCmPerUnit(double cmPerUnit);

// Draws `size` pixels of picture with `draw` into the file at `path` (one
// drawing pixel as one 96-dpi pixel; no TikZ).
ExportResult ExportPicture(const QString& path, QSize size, const std::function<void(Canvas&)>& draw);

// The scene framed and scaled as `settings` say, in the format of the path.
ExportResult ExportScene(const QString& path, const ScenePicture& picture, const ExportSettings& settings = {});

// The figure as the window shows it at the view's size, from the tables as
// they stand (the caller recomputes first if needed).
ExportResult ExportFigure(const QString& path, const Figure& fig, const ViewState& view,
                          const RenderOptions& options, Notifier& notify, const OverlayLayers& overlays = {});

// The visible picture for the clipboard: a PNG image at twice the pixel
// density `screenRatio` and the same picture as SVG ("image/svg+xml").
QMimeData* FigureMimeData(const ScenePicture& picture, qreal screenRatio);

}  // namespace vt
