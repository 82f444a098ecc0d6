#pragma once
// Figure files linked from web pages: which addresses are worth fetching,
// what a fetch has seen so far decides, what the browser then does with a
// link, the messages it shows, and the name a fetched figure is shown under.
// No toolkit and no network here; the browser window does the fetching and
// calls these on what arrived.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vt {

// A figure file is small text; anything larger is refused unread.
inline constexpr std::size_t kFigureLinkMaxBytes = 4 * 1024 * 1024;
// How long one fetch may take altogether, in milliseconds.
inline constexpr int kFigureLinkTimeoutMs = 15000;

// Addresses ending in "gif", "jpg" or "bmp" (any case) are pictures and are
// never fetched for the test.
bool IsPictureAddress(std::string_view address);

// Whether an address is fetched for the figure test at all: an "http:",
// "https:" or "file:" address (any case) that names no picture.
bool IsTestedAddress(std::string_view address);

// True when `text` is a figure file as far as its first lines show: the first
// line starts with a positive step count n and each of the next n lines holds
// a double quote and is followed by more text. Lines end in CR LF, LF or a
// lone CR.
bool checkIsQX4File(std::string_view text);

// What the start of a text already tells: true as soon as `prefix` shows
// that no continuation can make it a figure file (its first character that
// is not a blank is no digit, its first line holds no positive count, or one
// of the step lines it holds has no double quote), so the rest need not be
// fetched. A prefix that could still become a figure file gives false.
bool CannotBeFigureFile(std::string_view prefix);

// The file name a fetched figure is shown under: the last part of the
// address's path, without query or fragment, with %XX escapes decoded.
// "figure.qx4" when the path names no file.
std::string FetchedFileName(std::string_view address);

// Whether a figure file was meant, so that a refusal is worth telling: the
// address's file name ends in ".qx4" (any case) or the text that arrived
// begins like one (its first line ended and the text was not ruled out).
bool MeantAsFigure(std::string_view address, std::string_view prefix);

// --- One fetch ---------------------------------------------------------------

enum class FetchOutcome {
  Figure,     // the whole text arrived and is a figure file
  NotFigure,  // anything else, or an address not fetched at all
  TooLarge,   // refused at the size cap
  TimedOut,   // refused at the time cap
  Failed,     // the server or the file could not be read
};

enum class FetchEnd { Running, Complete, TimedOut, Failed };

// What a fetch has seen so far.
struct FetchState {
  std::string_view received;        // the bytes that arrived, in order
  std::uint64_t arrivedBytes = 0;   // all bytes counted so far, also those not yet read
  std::int64_t announcedBytes = -1; // the length the server announced; -1 when unknown
  FetchEnd end = FetchEnd::Running;
};

// The outcome once it is decided, nullopt while the fetch must go on. A
// start that rules out a figure file decides at once; more than `maxBytes`
// arrived or announced is TooLarge whatever else the server says; the end
// of the transfer decides the rest.
std::optional<FetchOutcome> FetchOutcomeOf(const FetchState& state, std::size_t maxBytes);

// --- What the browser does with a tested address ----------------------------------------

// Who started the navigation or download that was tested: the user (a
// click, the address box, a menu) or the page on its own (a script, a
// redirect of the page, a timer).
enum class LinkOrigin { User, Page };

struct TestedLink {
  FetchOutcome outcome = FetchOutcome::NotFigure;
  LinkOrigin origin = LinkOrigin::User;
  bool download = false;       // the page offered it as a download
  bool meantAsFigure = false;  // MeantAsFigure of the address and what arrived
};

enum class LinkStep {
  LoadFigure,  // the figure goes to the main window; the browser stays on its page
  ShowPage,    // no figure: the browser goes on to the address as any browser does
  Refuse,      // neither: the browser stays on its page and says why
};

enum class LinkRefusal { None, NotAsked, TooLarge, TimedOut, Unreadable, NotFigure };

struct LinkDecision {
  LinkStep step = LinkStep::ShowPage;
  LinkRefusal reason = LinkRefusal::None;
  bool operator==(const LinkDecision&) const = default;
};

// A figure is loaded only for what the user started; the page's own
// navigations that land on one are refused. Refusals of something meant as
// a figure are told; other addresses are shown by the browser. A download
// taken this way is never saved: it is loaded as a figure or refused.
LinkDecision DecideTestedLink(const TestedLink& link);

// The message for a refusal (Japanese); empty for None.
std::string LinkRefusalMessage(LinkRefusal reason, std::string_view name, std::size_t maxBytes, int timeoutMs);

}  // namespace vt
