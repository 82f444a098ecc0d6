/*
 * Turns a system error number into the Japanese reason the user reads. It scans a fixed table of
 * common numbers, and for any number not in the table it falls back to the C library's own text.
 */
#include "io/SystemErrorText.h"

#include <cerrno>
#include <cstring>
#include <iterator>

namespace vt {
namespace {

struct ErrorText {
  int error;
  const char* text;
};

// Several numbers share one text, for example EACCES and EPERM. The search takes the first entry
// whose number matches.
constexpr ErrorText kErrorTexts[] = {
    {ENOENT, "ファイルまたはフォルダがありません"},
    {ENOTDIR, "途中の名前がフォルダではありません"},
    {EISDIR, "フォルダです"},
    {EACCES, "許可されていません"},
    {EPERM, "許可されていません"},
    {ENOSPC, "ディスクの空きが足りません"},
    {EDQUOT, "使用できる容量の上限に達しました"},
    {EROFS, "読み取り専用の場所です"},
    {EFBIG, "ファイルが大きすぎます"},
    {EIO, "入出力エラーです"},
    {ENAMETOOLONG, "名前が長すぎます"},
    {ELOOP, "シンボリックリンクが多すぎるか,循環しています"},
    {EAGAIN, "すぐには読めないファイルです"},
    {EBUSY, "使用中です"},
    {ETXTBSY, "使用中です"},
    {EMFILE, "開いているファイルが多すぎます"},
    {ENFILE, "開いているファイルが多すぎます"},
    {ENOMEM, "メモリが足りません"},
    {EEXIST, "同じ名前のファイルがすでにあります"},
    {EXDEV, "別のドライブへは移せません"},
    {ENXIO, "装置がありません"},
    {ENODEV, "装置がありません"},
    {ESTALE, "ネットワーク上のファイルが無効になりました"},
};

}  // namespace

std::string SystemErrorText(int error) {
  for (const ErrorText& entry : kErrorTexts)
    if (entry.error == error) return entry.text;
  // An unlisted number keeps the system's text and appends the number itself. For example, 123
  // gives strerror(123) followed by ", エラー番号 123".
  return std::string(std::strerror(error)) + ", エラー番号 " + std::to_string(error);
}

}  // namespace vt
