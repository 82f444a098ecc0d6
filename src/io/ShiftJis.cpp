#include "io/ShiftJis.h"

#include <iconv.h>

#include <cerrno>

namespace vt {
namespace {

std::optional<std::string> Convert(const char* to, const char* from, std::string_view in) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string out;
  out.resize(in.size() * 2 + 16);
  char* src = const_cast<char*>(in.data());
  std::size_t srcLeft = in.size();
  std::size_t written = 0;
  bool ok = true;
  while (srcLeft > 0) {
    char* dst = out.data() + written;
    std::size_t dstLeft = out.size() - written;
    const std::size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    written = out.size() - dstLeft;
    if (rc != static_cast<std::size_t>(-1)) break;
    if (errno == E2BIG) {
      out.resize(out.size() * 2);
      continue;
    }
    ok = false;  // EILSEQ or EINVAL: a character the other side cannot hold
    break;
  }
  iconv_close(cd);
  if (!ok) return std::nullopt;
  out.resize(written);
  return out;
}

// The web build's C library has no "CP932"; its "SHIFT_JIS" is the nearest.
#ifdef __EMSCRIPTEN__
constexpr const char* kCodePage = "SHIFT_JIS";
#else
constexpr const char* kCodePage = "CP932";
#endif

}  // namespace

std::optional<std::string> Utf8ToCp932(std::string_view utf8) { return Convert(kCodePage, "UTF-8", utf8); }
std::optional<std::string> Cp932ToUtf8(std::string_view cp932) { return Convert("UTF-8", kCodePage, cp932); }

}  // namespace vt
