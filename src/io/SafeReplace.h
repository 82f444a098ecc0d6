#pragma once
// Replacing a file's whole content so that the file is never seen half
// written: the new bytes go to a temporary file in the same folder, are
// flushed to the disk and then renamed over the target. When anything fails
// the target is left exactly as it was and the temporary file is removed.
#include <string>
#include <string_view>

namespace vt {

struct FileWriteResult {
  bool ok = true;
  std::string reason;  // what failed, for a message; empty when ok
};

// `target` is a path in UTF-8 (the folder must exist). An existing target
// keeps its permission bits; a read-only one (no write bit) is not replaced.
FileWriteResult ReplaceFileContents(const std::string& target, std::string_view bytes);

}  // namespace vt
