#pragma once
// The names a figure goes by when it leaves the program as a document.
#include <string>
#include <string_view>

namespace vt {

struct FigureDocument {
  std::string Name;     // the figure file's name without its extension, "図" when never saved
  std::string PdfPath;  // that name with ".pdf", in the figure's folder
};

// For printing: the document's name, and the PDF file that printing to a
// file proposes. A figure never saved (empty path) goes to `otherFolder`.
// Line ends and other control characters in the name become "_".
FigureDocument PrintDocumentOf(std::string_view figurePath, std::string_view otherFolder);

}  // namespace vt
