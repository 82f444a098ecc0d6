#pragma once
// Writing the picture of a figure to a PNG, SVG or PDF file, chosen by the
// file's extension, through the same drawing code as the window. The file
// is written atomically: on any failure an existing file stays as it was.
#include <QSize>
#include <QString>
#include <functional>

#include "view/Render.h"

namespace vt {

struct ExportResult {
  bool ok = false;
  QString error;  // the message for the user when !ok
};

// Draws `size` pixels of picture with `draw` into the file at `path`.
ExportResult ExportPicture(const QString& path, QSize size, const std::function<void(Canvas&)>& draw);

// The figure as the window shows it at the view's size, from the tables as
// they stand (the caller recomputes first if needed).
ExportResult ExportFigure(const QString& path, const Figure& fig, const ViewState& view,
                          const RenderOptions& options, Notifier& notify, const OverlayLayers& overlays = {});

}  // namespace vt
