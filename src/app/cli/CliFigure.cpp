/*
 * Loads and saves figures for the command-line tool, returning an error message or an empty string
 * on success. Loading resets the figure to the start capacity and recomputes it fully after a good
 * read, so derived values are current.
 */
#include "CliFigure.h"

#include "engine/Recompute.h"
#include "io/FigureFile.h"
#include "numbers/Labels.h"

namespace vt::cli {

std::string LoadFigure(const std::string& path, Figure& fig) {
  InitFigure(fig, kStartCapacity);
  const FigureFileResult result = FigFileIO(fig, path, "R", BuildLabels);
  if (!result.ok()) return result.message;
  SilentNotifier quiet;
  FullRecompute(fig, quiet);
  return {};
}

std::string SaveFigure(const std::string& path, Figure& fig) {
  const FigureFileResult result = FigFileIO(fig, path, "W", BuildLabels);
  return result.ok() ? std::string() : result.message;
}

}  // namespace vt::cli
