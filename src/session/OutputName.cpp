/*
 * Builds a figure's print name and proposed PDF path from its file path, falling back to
 * `otherFolder` and a fixed name.
 */
#include "session/OutputName.h"

#include <filesystem>

namespace vt {

FigureDocument PrintDocumentOf(std::string_view figurePath, std::string_view otherFolder) {
  namespace fs = std::filesystem;
  const fs::path figure{std::string(figurePath)};
  std::string name = figurePath.empty() ? std::string() : figure.stem().string();
  for (char& c : name)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '_';
  // A path like "/x/.." yields a stem that is no usable name, so it also takes the fallback.
  if (name.empty() || name == "." || name == "..") name = "図";
  // A bare file name with no folder part also lands in `otherFolder`.
  const fs::path folder = figurePath.empty() || !figure.has_parent_path() ? fs::path{std::string(otherFolder)}
                                                                          : figure.parent_path();
  return {name, (folder / (name + ".pdf")).string()};
}

}  // namespace vt
