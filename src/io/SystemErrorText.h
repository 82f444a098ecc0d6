#pragma once
// The reason a file operation failed, in the words the user reads
// (Japanese), from the system's error number.
#include <string>

namespace vt {

// The common reasons (missing file or folder, no permission, disk full,
// read-only place, ...) in Japanese; any other number gives the system's
// own text with its number, so that it can still be looked up.
std::string SystemErrorText(int error);

}  // namespace vt
