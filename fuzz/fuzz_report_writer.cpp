// Any bytes as a figure file, then what the commands do with a figure that
// loaded: the labels and the full recompute, the checks, the data report
// and the writer. The report must come out for every figure; the writer
// must either refuse with a message or write bytes that read back and
// write again to the very same bytes. And what `veltragon-cli recompute`
// does (read, labels, full recompute, labels, write) reaches a fixed point
// at once: recomputing the file it wrote writes the very same bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "construct/Catalogue.h"
#include "engine/Notifier.h"
#include "engine/Recompute.h"
#include "io/FigureReader.h"
#include "io/FigureWriter.h"
#include "model/FigureCheck.h"
#include "numbers/Labels.h"
#include "session/DataReport.h"

namespace {

// The capacity of a new figure: small, so that files make the tables grow.
constexpr int kCapacity = 30;

[[noreturn]] void Fault(const char* what, const std::string& detail = {}) {
  std::fprintf(stderr, "%s%s%s\n", what, detail.empty() ? "" : ": ", detail.c_str());
  std::abort();
}

// The file `veltragon-cli recompute` writes for `bytes`: empty when the
// bytes do not read or the writer refuses.
std::string Recomputed(std::string_view bytes) {
  vt::FigureReadResult read = vt::ReadFigureBytes(bytes, kCapacity);
  if (!read.ok) return {};
  vt::BuildLabels(read.figure);
  vt::SilentNotifier quiet;
  vt::FullRecompute(read.figure, quiet);
  vt::BuildLabels(read.figure);
  const vt::FigureWriteResult written = vt::WriteFigureBytes(read.figure);
  return written.ok ? written.bytes : std::string();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  vt::FigureReadResult read = vt::ReadFigureBytes(bytes, kCapacity);
  if (!read.ok) return 0;
  vt::Figure& fig = read.figure;
  vt::BuildLabels(fig);
  vt::SilentNotifier quiet;
  vt::FullRecompute(fig, quiet);

  for (const vt::FigureProblem& problem : vt::CheckFigure(fig))
    if (problem.text.empty()) Fault("a check problem without a text");
  if (vt::FigureDataReport(fig, "fuzz.qx4", vt::CodeName).empty()) Fault("an empty data report");

  const vt::FigureWriteResult written = vt::WriteFigureBytes(fig);
  if (!written.ok) {
    if (written.error.empty() || !written.bytes.empty()) Fault("a refused write without a message, or with bytes");
    return 0;
  }
  const vt::FigureReadResult again = vt::ReadFigureBytes(written.bytes, kCapacity);
  if (!again.ok) Fault("the written file does not read back", again.error);
  const vt::FigureWriteResult rewritten = vt::WriteFigureBytes(again.figure);
  if (!rewritten.ok || rewritten.bytes != written.bytes) Fault("the file read back writes differently");

  const std::string once = Recomputed(bytes);
  if (!once.empty() && Recomputed(once) != once) Fault("recomputing the recomputed file writes differently");
  return 0;
}
