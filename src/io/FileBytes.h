#pragma once
// Whole-file reading and safe replacement of a file, with the reasons of a
// failure told in words a user understands (Japanese). Shared by every file
// the program writes.
#include <string>
#include <string_view>

namespace vt {

enum class FileFault {
  None,
  NotFound,  // the file or its folder does not exist
  ReadOnly,  // the file to be replaced is read-only
  Access,    // not a regular file, no permission, or the system refused
  Format,    // the content is not what the reader expects
};

struct FileStatus {
  FileFault fault = FileFault::None;
  std::string message;  // empty when fault is None
  bool ok() const { return fault == FileFault::None; }
};

// The message shown when a save would overwrite a read-only file.
inline constexpr std::string_view kReadOnlyMessage =
    "上書しようとしたファイルは読み取り専用なので,上書できません。ファイル名を変えて,保存し直してください。";

// Reads the regular file at `path` into `bytes`.
FileStatus ReadFileBytes(const std::string& path, std::string& bytes);

// Writes `bytes` to a temporary file in the folder of `path`, flushes it to
// the disk and only then renames it over `path`. A failure at any point
// removes the temporary file and leaves a previous file at `path` exactly
// as it was. A read-only file (no write permission bits) is not replaced.
// A symbolic link keeps pointing at its file, which is the one replaced.
FileStatus ReplaceFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace vt
