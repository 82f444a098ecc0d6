// Stand-ins for a build without the Qt drawing library: the tool says that
// drawing is not part of this build.
#include "CliDraw.h"

namespace vt::cli {

bool DrawingAvailable() { return false; }

std::string ExportFigureFile(const Figure&, const std::string&, const ExportOptions&) {
  return "この版には描画機能が含まれていません (Qt なしでビルドされています)。";
}

std::function<void(const DragFrame&)> MakeStepDrawer(const Figure&, const StepDrawing&) { return {}; }

}  // namespace vt::cli
