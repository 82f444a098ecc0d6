// The session's side of the recovery copies: the keeper is told after every
// change and every save or open, and at start-up the copy of a window that
// ended without saving is offered back.
#include "io/FigureFile.h"
#include "io/FigureReader.h"
#include "io/FileBytes.h"
#include "model/TextHelpers.h"
#include "numbers/Labels.h"
#include "session/ModeRules.h"
#include "session/Session.h"

namespace vt {
namespace {

constexpr std::string_view kRestoreQuestion = "前回保存されなかった図があります。復元しますか。";
constexpr std::string_view kRestoreCaption = "図の復元";

std::string SetAsideMessage(const std::string& aside, const std::string& reason) {
  std::string text = "前回保存されなかった図を読み込めませんでした。";
  text += aside.empty() ? "そのファイルは残してあります。" : "そのファイルは「" + aside + "」として残しました。";
  if (!reason.empty()) text += "\n" + reason;
  return text;
}

std::string UnopenedMessage(const std::string& path, const std::string& reason) {
  std::string text = "前回保存されなかった図「" + path + "」を開けませんでした。そのファイルはそのまま残してあります。";
  if (!reason.empty()) text += "\n" + reason;
  return text;
}

std::string OlderCopiesMessage(const std::string& folder, std::size_t older) {
  return "前回保存されなかった図が,このほかに " + std::to_string(older) + " 個,復元用のフォルダ「" + folder +
         "」にあります。新しいものから " + std::to_string(kMostClaimedCopies) +
         " 個までをお見せします。残りはそのまま残しておき,次に起動したときにお見せします。";
}

}  // namespace

void Session::StartRecovery(std::string_view commandLine) {
  const std::string folder = host_.RecoveryFolder();
  if (folder.empty()) return;
  recovery_ = std::make_unique<RecoveryKeeper>(folder);
  if (std::optional<std::string> fault = recovery_->TakeFault()) host_.ShowMessage(*fault);
  // A figure named on the command line is what the user asked for; the
  // copies wait for a start without one.
  if (!StartupFigurePath(commandLine).empty()) return;

  std::size_t older = 0;
  std::vector<OrphanCopy> orphans = ClaimOrphanCopies(folder, kMostClaimedCopies, &older);
  if (older > 0) ForDialog().ShowMessage(OlderCopiesMessage(folder, older));
  for (OrphanCopy& orphan : orphans) {
    std::string bytes;
    const FileStatus status = ReadFileBytes(orphan.CopyPath, bytes);
    if (status.fault == FileFault::NotFound) continue;  // taken by another window meanwhile
    if (!status.ok()) {
      // Not opened or not read (no permission, no file handle left): the
      // copy may be whole, so it stays for the next start.
      ForDialog().ShowMessage(UnopenedMessage(orphan.CopyPath, status.message));
      continue;
    }
    FigureReadResult read = ReadFigureBytes(bytes, kStartUpCapacity);
    if (!read.ok) {
      host_.Beep();
      host_.ShowMessage(SetAsideMessage(SetCopyAside(orphan), read.error));
      continue;
    }
    const std::optional<bool> answer = ForDialog().AskYesNo(kRestoreQuestion, kRestoreCaption);
    if (!answer) return;  // no answer: the copies wait for the next start
    if (!*answer) {
      DiscardCopy(orphan);
      continue;
    }
    const std::string path = RecordedPath(bytes);
    BuildLabels(read.figure);
    // The old copy goes once this window has written its own.
    recovery_->Adopt(std::move(orphan));
    ReplaceFigure(std::move(read.figure), path.empty() ? std::string(kUntitled) : path, FigureOrigin::Recovery);
    return;
  }
}

void Session::KeepRecovery(bool saved) {
  if (!recovery_) return;
  if (saved)
    recovery_->Saved(fig_);
  else if (RuleOf(CurrentMode(modes_)).KeepsCopy)
    recovery_->Keep(fig_, figurePath_);
  if (std::optional<std::string> fault = recovery_->TakeFault()) host_.ShowMessage(*fault);
}

}  // namespace vt
