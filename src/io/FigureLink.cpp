#include "io/FigureLink.h"

#include <algorithm>
#include <cctype>

namespace vt {
namespace {

// The line at the start of `text` and the position just after its line end
// (CR LF, LF or CR); npos when the line has no end yet.
struct Line {
  std::string_view text;
  std::size_t next = std::string_view::npos;
};

Line FirstLine(std::string_view text) {
  const std::size_t end = text.find_first_of("\r\n");
  if (end == std::string_view::npos) return {text};
  std::size_t next = end + 1;
  if (text[end] == '\r' && next < text.size() && text[next] == '\n') ++next;
  return {text.substr(0, end), next};
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// The number at the start of a line (blanks before it allowed); 0 when the
// line does not start with digits.
long LeadingCount(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && IsBlank(line[i])) ++i;
  long value = 0;
  bool any = false;
  while (i < line.size() && IsDigit(line[i])) {
    value = std::min(value * 10 + (line[i] - '0'), 1000000L);
    any = true;
    ++i;
  }
  return any ? value : 0;
}

bool EndsWithNoCase(std::string_view text, std::string_view tail) {
  if (text.size() < tail.size()) return false;
  return std::equal(tail.begin(), tail.end(), text.end() - static_cast<std::ptrdiff_t>(tail.size()),
                    [](char a, char b) { return std::toupper(static_cast<unsigned char>(a)) ==
                                                std::toupper(static_cast<unsigned char>(b)); });
}

bool StartsWithNoCase(std::string_view text, std::string_view head) {
  return text.size() >= head.size() && EndsWithNoCase(text.substr(0, head.size()), head);
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "4 MB" in whole megabytes, smaller caps in kilobytes.
std::string SizeText(std::size_t bytes) {
  constexpr std::size_t kMegabyte = 1024 * 1024;
  if (bytes >= kMegabyte) return std::to_string(bytes / kMegabyte) + " MB";
  return std::to_string(bytes / 1024) + " KB";
}

enum class Verdict { Figure, NotFigure, Open };

// The figure test on a whole text (`complete`) or on the start of one, which
// may leave the answer open until more has arrived.
Verdict TestFigureText(std::string_view text, bool complete) {
  const Verdict unfinished = complete ? Verdict::NotFigure : Verdict::Open;
  std::size_t start = 0;
  while (start < text.size() && IsBlank(text[start])) ++start;
  if (start < text.size() && !IsDigit(text[start])) return Verdict::NotFigure;
  Line line = FirstLine(text);
  if (line.next == std::string_view::npos) return unfinished;
  const long steps = LeadingCount(line.text);
  if (steps <= 0) return Verdict::NotFigure;
  std::string_view rest = text.substr(line.next);
  for (long i = 0; i < steps; ++i) {
    line = FirstLine(rest);
    if (line.next == std::string_view::npos) return unfinished;
    if (line.text.find('"') == std::string_view::npos) return Verdict::NotFigure;
    // The step codes are followed by the rest of the file, never by its end.
    if (line.next >= rest.size()) return unfinished;
    rest.remove_prefix(line.next);
  }
  return complete ? Verdict::Figure : Verdict::Open;
}

}  // namespace

bool IsPictureAddress(std::string_view address) {
  return EndsWithNoCase(address, "GIF") || EndsWithNoCase(address, "JPG") || EndsWithNoCase(address, "BMP");
}

bool IsTestedAddress(std::string_view address) {
  const bool fetchable = StartsWithNoCase(address, "http:") || StartsWithNoCase(address, "https:") ||
                         StartsWithNoCase(address, "file:");
  return fetchable && !IsPictureAddress(address);
}

bool checkIsQX4File(std::string_view text) { return TestFigureText(text, true) == Verdict::Figure; }

bool CannotBeFigureFile(std::string_view prefix) { return TestFigureText(prefix, false) == Verdict::NotFigure; }

std::string FetchedFileName(std::string_view address) {
  std::string_view path = address.substr(0, address.find_first_of("?#"));
  const std::size_t slash = path.find_last_of("/\\");
  if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
  std::string name;
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (path[i] == '%' && i + 2 < path.size() && HexValue(path[i + 1]) >= 0 && HexValue(path[i + 2]) >= 0) {
      name += static_cast<char>(HexValue(path[i + 1]) * 16 + HexValue(path[i + 2]));
      i += 2;
    } else {
      name += path[i];
    }
  }
  // A decoded name must still be a plain file name.
  if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos ||
      name.find('\0') != std::string::npos)
    return "figure.qx4";
  return name;
}

bool MeantAsFigure(std::string_view address, std::string_view prefix) {
  const std::string_view path = address.substr(0, address.find_first_of("?#"));
  if (EndsWithNoCase(path, ".qx4")) return true;
  return FirstLine(prefix).next != std::string_view::npos && !CannotBeFigureFile(prefix);
}

std::optional<FetchOutcome> FetchOutcomeOf(const FetchState& state, std::size_t maxBytes) {
  // An ordinary page shows itself in its first characters: nothing more is
  // needed, however large it is said to be.
  if (CannotBeFigureFile(state.received)) return FetchOutcome::NotFigure;
  const std::uint64_t arrived = std::max<std::uint64_t>(state.arrivedBytes, state.received.size());
  if (arrived > maxBytes || (state.announcedBytes >= 0 && static_cast<std::uint64_t>(state.announcedBytes) > maxBytes))
    return FetchOutcome::TooLarge;
  switch (state.end) {
    case FetchEnd::Running: return std::nullopt;
    case FetchEnd::TimedOut: return FetchOutcome::TimedOut;
    case FetchEnd::Failed: return FetchOutcome::Failed;
    case FetchEnd::Complete: break;
  }
  return checkIsQX4File(state.received) ? FetchOutcome::Figure : FetchOutcome::NotFigure;
}

LinkDecision DecideTestedLink(const TestedLink& link) {
  const bool told = link.meantAsFigure || link.download;
  const LinkDecision show{LinkStep::ShowPage, LinkRefusal::None};
  switch (link.outcome) {
    case FetchOutcome::Figure:
      if (link.origin == LinkOrigin::User) return {LinkStep::LoadFigure, LinkRefusal::None};
      return {LinkStep::Refuse, LinkRefusal::NotAsked};
    case FetchOutcome::NotFigure:
      return link.download ? LinkDecision{LinkStep::Refuse, LinkRefusal::NotFigure} : show;
    case FetchOutcome::TooLarge:
      return told ? LinkDecision{LinkStep::Refuse, LinkRefusal::TooLarge} : show;
    case FetchOutcome::TimedOut:
      return told ? LinkDecision{LinkStep::Refuse, LinkRefusal::TimedOut} : show;
    case FetchOutcome::Failed:
      // A page that cannot be fetched is the browser's to report.
      return link.download ? LinkDecision{LinkStep::Refuse, LinkRefusal::Unreadable} : show;
  }
  return show;
}

std::string LinkRefusalMessage(LinkRefusal reason, std::string_view name, std::size_t maxBytes, int timeoutMs) {
  const std::string quoted = "「" + std::string(name) + "」";
  switch (reason) {
    case LinkRefusal::None: return {};
    case LinkRefusal::NotAsked:
      return "ページが自分で開こうとした図形ファイル" + quoted +
             "は,読み込みませんでした。読み込むには,そのリンクをクリックしてください。";
    case LinkRefusal::TooLarge:
      return quoted + "は図形ファイルとしては大きすぎる (" + SizeText(maxBytes) + " を超える) ので,読み込みませんでした。";
    case LinkRefusal::TimedOut: {
      std::string seconds = std::to_string(timeoutMs / 1000);
      if (timeoutMs % 1000 != 0) seconds += "." + std::to_string(timeoutMs % 1000 / 100);
      return quoted + "の受信が " + seconds + " 秒で終わらなかったので,読み込みませんでした。";
    }
    case LinkRefusal::Unreadable: return quoted + "を受信できませんでした。";
    case LinkRefusal::NotFigure: return quoted + "は図形ファイルではないので,読み込みませんでした。";
  }
  return {};
}

}  // namespace vt
