#pragma once
// Loading and saving figures for the command-line tool, with the same
// label and recompute steps the window runs around a file operation.
#include <string>

#include "model/Figure.h"

namespace vt::cli {

inline constexpr int kStartCapacity = 500;

// Reads `path` into `fig` and recomputes it as the full redraw does.
// Returns the message for the user, empty on success.
std::string LoadFigure(const std::string& path, Figure& fig);
std::string SaveFigure(const std::string& path, Figure& fig);

}  // namespace vt::cli
