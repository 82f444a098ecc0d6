// The name printing to a file proposes: the figure's own, with ".pdf", in
// its folder; never the window's caption.
#include <gtest/gtest.h>

#include "session/OutputName.h"

namespace vt {
namespace {

TEST(OutputName, PrintingProposesTheFiguresOwnNameInItsFolder) {
  struct Case {
    const char* figure;
    const char* name;
    const char* pdf;
  };
  const Case cases[] = {
      {"/home/t/授業/三角形.qx4", "三角形", "/home/t/授業/三角形.pdf"},
      {"/home/t/a.b.qx4", "a.b", "/home/t/a.b.pdf"},
      {"/home/t/noext", "noext", "/home/t/noext.pdf"},
      {"rel/図1.qx4", "図1", "rel/図1.pdf"},
      {"", "図", "/home/t/Documents/図.pdf"},                       // never saved
      {"x.qx4", "x", "/home/t/Documents/x.pdf"},                    // no folder of its own
      {"/home/t/line\nend.qx4", "line_end", "/home/t/line_end.pdf"},  // no line end in a name
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.figure);
    const FigureDocument document = PrintDocumentOf(c.figure, "/home/t/Documents");
    EXPECT_EQ(document.Name, c.name);
    EXPECT_EQ(document.PdfPath, c.pdf);
    EXPECT_EQ(document.PdfPath.find("Veltragon"), std::string::npos);
  }
}

}  // namespace
}  // namespace vt
