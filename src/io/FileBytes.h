#pragma once
// Whole-file reading and safe replacement of a file, with the reasons of a
// failure told in words a user understands (Japanese). Shared by every file
// the program writes.
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

namespace vt {

enum class FileFault {
  None,
  NotFound,  // the file or its folder does not exist
  ReadOnly,  // the file to be replaced is read-only
  Access,    // not a regular file, no permission, or the system refused
  Format,    // the content is not what the reader expects
  TooLarge,  // the file is larger than the reader was asked to take
};

struct FileStatus {
  FileFault fault = FileFault::None;
  std::string message;  // empty when fault is None
  std::string reason;   // the cause alone, without the file's name ("許可されていません")
  bool ok() const { return fault == FileFault::None; }
};

// The message shown when a save would overwrite a read-only file.
inline constexpr std::string_view kReadOnlyMessage =
    "上書しようとしたファイルは読み取り専用なので,上書できません。ファイル名を変えて,保存し直してください。";

// No limit on the size of a file read.
inline constexpr std::size_t kAnySize = std::numeric_limits<std::size_t>::max();

// Reads the regular file at `path` into `bytes`; every reader of a local
// file goes through it. Anything else under that name (a pipe, a device, a
// folder) is refused at once without being opened, and nothing here waits:
// a file whose read would block fails instead. A file of more than
// `maxBytes` bytes fails with TooLarge, also when it grows while it is read;
// the memory taken then stays within `maxBytes` and one read buffer. On any
// failure `bytes` is left empty.
FileStatus ReadFileBytes(const std::string& path, std::string& bytes, std::size_t maxBytes = kAnySize);

// Writes `bytes` to a temporary file in the folder of `path`, flushes it to
// the disk and only then renames it over `path`. A failure at any point
// removes the temporary file and leaves a previous file at `path` exactly
// as it was. A read-only file (no write permission bits) is not replaced.
// A symbolic link keeps pointing at its file, which is the one replaced; a
// link whose target folder is missing is reported and left alone. Temporary
// files that an earlier, killed save left in the folder are removed first.
//
// With LinkAtPath::Replace a link at `path` is not followed: the new file
// takes the link's place (for files the program keeps in folders of its
// own, where a link can only have been planted).
enum class LinkAtPath { Follow, Replace };
FileStatus ReplaceFileAtomically(const std::string& path, std::string_view bytes,
                                 LinkAtPath links = LinkAtPath::Follow);

}  // namespace vt
