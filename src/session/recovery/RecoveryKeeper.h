#pragma once
// Keeps a recovery copy of the window's figure. The window thread tells it
// after every change and after every save or open; it compares the tables
// with the last copy and with the state on file, and hands a snapshot to the
// background writer only when the figure differs from both. A figure that
// is empty, or unchanged since it was saved or opened, needs no copy: its
// copy is removed. The copy outlives the window when the figure was
// changed, so that the next start can offer it back.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/Figure.h"
#include "session/recovery/RecoveryFiles.h"
#include "session/recovery/RecoveryWriter.h"

namespace vt {

// The recovery folder: `xdgStateHome`/veltragon/recovery, or
// `home`/.local/state/veltragon/recovery when XDG_STATE_HOME is unset or not
// absolute; empty when neither gives an absolute folder.
std::string RecoveryFolderFor(const char* xdgStateHome, const char* home);
// The same from the process environment.
std::string RecoveryFolderFromEnvironment();

// A snapshot of what a figure file keeps of `fig`: the live rows and steps
// only, without the snapshot tables.
Figure PersistedSnapshot(const Figure& fig);
bool IsEmptyFigure(const Figure& fig);

class RecoveryKeeper {
 public:
  // Creates the folder if needed and takes this window's lock there. When
  // that fails the keeper does nothing but report the fault once.
  explicit RecoveryKeeper(const std::string& folder, RecoveryTiming timing = {});
  RecoveryKeeper(const RecoveryKeeper&) = delete;
  RecoveryKeeper& operator=(const RecoveryKeeper&) = delete;
  // Finishes the pending write; the copy of a changed figure stays, the
  // window's lock file goes.
  ~RecoveryKeeper();

  bool Active() const { return writer_ != nullptr; }
  const std::string& Folder() const { return folder_; }
  const std::string& CopyPath() const { return copyPath_; }

  // The figure as it stands after a change, with its file path.
  void Keep(const Figure& fig, const std::string& figurePath);
  // The figure is what its file holds (just saved or opened).
  void Saved(const Figure& fig);
  // The figure of an ended window's copy was taken over: that copy goes
  // once this window has its own.
  void Adopt(OrphanCopy orphan);
  // The figure is about to be replaced by another one: its copy, when it has
  // one, stays in the folder as the copy of an ended window would (the next
  // start offers it back), and the next figure gets a copy of its own.
  void LetGo();
  // Waits until the latest change is on disk.
  void Flush();
  // A fault to tell the user; at most one per run.
  std::optional<std::string> TakeFault();

 private:
  void StartCopy();
  void RemoveCopy();

  std::string folder_;
  RecoveryTiming timing_;
  std::string copyPath_;
  RecoveryLock lock_;
  std::unique_ptr<RecoveryWriter> writer_;
  // Copies of figures this window replaced, with their writers (which may
  // still be writing them) and locks; the locks go when the window ends.
  struct LetGoCopy {
    std::unique_ptr<RecoveryWriter> writer;
    RecoveryLock lock;
  };
  std::vector<LetGoCopy> letGo_;
  std::optional<std::string> startFault_;
  bool faultTold_ = false;
  // The state on file, and the state of the copy (null: no copy).
  std::shared_ptr<const Figure> saved_;
  std::shared_ptr<const Figure> kept_;
  std::string keptPath_;
  bool copyMayExist_ = false;
};

}  // namespace vt
