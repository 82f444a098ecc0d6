/*
 * Moves figures between bytes, on disk or in memory, and the figure model. A read parses into a
 * fresh figure that replaces the caller's only on success; a write serialises the figure and hands
 * the bytes to ReplaceFileAtomically. Every failure comes back as a FigureFileResult with a fault
 * and a Japanese message. FigFileIO and ReadFigureFileBytes run the caller's label builder around
 * these steps.
 */
#include "io/FigureFile.h"

#include <utility>

#include "io/FigureReader.h"
#include "io/FigureWriter.h"
#include "model/TextHelpers.h"
#include "model/Utf8.h"

namespace vt {
namespace {

FigureFileResult From(FileStatus status) {
  FigureFileResult result;
  result.fault = status.fault;
  result.message = std::move(status.message);
  return result;
}

// `name` is the file's name in the messages.
FigureFileResult ReadFigureFrom(Figure& fig, std::string_view bytes, std::string_view name) {
  // The parse uses the caller's Capacity; fig is left untouched until the move below.
  FigureReadResult read = ReadFigureBytes(bytes, fig.Capacity);
  if (!read.ok)
    return From({FileFault::Format, "ファイル「" + std::string(name) + "」を読み込めませんでした。\n" + read.error, read.error});
  fig = std::move(read.figure);
  FigureFileResult result;
  result.olderLayout = read.olderLayout;
  return result;
}

FigureFileResult ReadFigure(Figure& fig, const std::string& path) {
  std::string bytes;
  FileStatus status = ReadFileBytes(path, bytes);
  if (!status.ok()) return From(std::move(status));
  return ReadFigureFrom(fig, bytes, FileNamePart(path));
}

FigureFileResult WriteFigure(const Figure& fig, const std::string& path) {
  FigureWriteResult written = WriteFigureBytes(fig);
  if (!written.ok)
    return From({FileFault::Format, "ファイル「" + FileNamePart(path) + "」を保存できません。" + written.error, written.error});
  // The outcome of the file replacement decides the result; replacedCharacters is reported only
  // when the file was actually replaced.
  FigureFileResult result = From(ReplaceFileAtomically(path, written.bytes));
  if (result.ok()) result.replacedCharacters = written.replacedCharacters;
  return result;
}

}  // namespace

FigureFileResult FigFileRW(Figure& fig, const std::string& path, std::string_view mode) {
  if (mode == "R") return ReadFigure(fig, path);
  if (mode == "W") return WriteFigure(fig, path);
  // Any other mode returns a default result, which ok() reports as success.
  return {};
}

FigureFileResult FigFileIO(Figure& fig, const std::string& figurePath, std::string_view mode,
                           const std::function<void(Figure&)>& buildLabels) {
  if (mode == "W") {
    // Labels are built before the write, and after a read only when that read succeeded.
    if (buildLabels) buildLabels(fig);
    return FigFileRW(fig, figurePath, mode);
  }
  if (mode == "R") {
    FigureFileResult result = FigFileRW(fig, figurePath, mode);
    if (result.ok() && buildLabels) buildLabels(fig);
    return result;
  }
  return {};
}

FigureFileResult ReadFigureFileBytes(Figure& fig, std::string_view bytes, std::string_view name,
                                     const std::function<void(Figure&)>& buildLabels) {
  FigureFileResult result = ReadFigureFrom(fig, bytes, name);
  if (result.ok() && buildLabels) buildLabels(fig);
  return result;
}

std::string StartupFigurePath(std::string_view commandLine) {
  // Blanks are trimmed before the quotes are removed, so the text   "a b.qx4"   becomes a b.qx4.
  std::string_view path = TrimLeadingBlanks(TrimTrailingBlanks(commandLine));
  if (!path.empty() && path.back() == '"') path.remove_suffix(1);
  if (!path.empty() && path.front() == '"') path.remove_prefix(1);
  // An empty or non-existent path gives "", meaning no startup figure.
  if (path.empty() || !FileExists(path)) return {};
  return std::string(path);
}

}  // namespace vt
