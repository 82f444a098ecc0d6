#pragma once
// Figure files (".qx4"): reading a file into a figure and writing a figure
// to a file, plus the rule for the figure file named on the command line.
//
// A read never leaves a half-read figure: the file is read into a fresh
// figure (InitFigure with the caller's Capacity) that replaces the caller's
// only when the whole file was understood. A save goes through a temporary
// file, so a failed save leaves the previous file as it was. Every failure
// comes back as a message for the user; nothing here shows a dialog.
#include <functional>
#include <string>
#include <string_view>

#include "io/FileBytes.h"
#include "model/Figure.h"

namespace vt {

struct FigureFileResult {
  FileFault fault = FileFault::None;
  std::string message;         // for a message box (Japanese); empty on success
  bool olderLayout = false;    // read: the file had the older layout
  int replacedCharacters = 0;  // write: characters code page 932 cannot hold, saved as "?"
  bool ok() const { return fault == FileFault::None; }
};

// Mode "R" reads the file at `path` into `fig` (replacing it, keeping its
// Capacity); mode "W" writes `fig` to `path`; any other mode does nothing.
// On a failed read `fig` is untouched.
//
// This works on the tables alone. Around it the caller rebuilds the labels
// (BuildLabels before "W", after a successful "R") and, after a read, runs
// the full recompute and redraw; FigFileIO does the labels part.
FigureFileResult FigFileRW(Figure& fig, const std::string& path, std::string_view mode);

// The current figure file: "W" runs `buildLabels` (the caller passes
// BuildLabels) and then writes; "R" reads and, when the read succeeded, runs
// `buildLabels`. Any other mode does nothing. An empty `buildLabels` is
// skipped. It does not recompute: every caller follows a read with RedrawAll.
FigureFileResult FigFileIO(Figure& fig, const std::string& figurePath, std::string_view mode,
                           const std::function<void(Figure&)>& buildLabels);

// The bytes of a figure file that comes from elsewhere than a local file (a
// figure fetched by the browser), named `name` in the messages; read and
// labelled as FigFileIO "R" does, with no file in between.
FigureFileResult ReadFigureFileBytes(Figure& fig, std::string_view bytes, std::string_view name,
                                     const std::function<void(Figure&)>& buildLabels);

// The figure file named on the command line: the text trimmed of blanks,
// then one trailing and one leading double quote removed; returned when
// that names an existing file, else "". The caller then loads it
// (ReadQXFigFile).
std::string StartupFigurePath(std::string_view commandLine);

}  // namespace vt
