/*
 * Builds one HTML page that shows a figure with the web player and writes it to disk.
 * FigurePageHtml puts the figure's file bytes, Base64-encoded, into a non-executed script element,
 * then adds the player either inline or as a `<script src>` to a shared file. The page's
 * Content-Security-Policy allows only the script source the page actually uses. ReadPlayerScript
 * tries the places PlayerScriptPlaces lists, in order, until one can be read. WriteFigurePage
 * labels a copy of the figure, serialises it and, when a player folder is given, writes the shared
 * player there before the page is replaced.
 */
#include "io/FigurePage.h"

#include <cctype>
#include <filesystem>

#include "io/FigureWriter.h"
#include "model/TextHelpers.h"
#include "numbers/Labels.h"

#ifndef VT_WEB_BUILD_DIR
#define VT_WEB_BUILD_DIR ""
#endif

namespace vt {
namespace {

namespace fs = std::filesystem;

std::string Base64(std::string_view bytes) {
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  // Four characters per started group of three bytes, one newline per 57 bytes and one spare; for
  // example, 60 bytes reserve 80 + 1 + 1.
  out.reserve((bytes.size() + 2) / 3 * 4 + bytes.size() / 57 + 1);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    // Bytes past the end count as zero, and their output positions become '=' below; for example,
    // one trailing byte gives two digits and "==".
    const auto byte = [&](std::size_t k) { return k < bytes.size() ? static_cast<unsigned char>(bytes[k]) : 0u; };
    const unsigned v = (byte(i) << 16) | (byte(i + 1) << 8) | byte(i + 2);
    out += kDigits[(v >> 18) & 63];
    out += kDigits[(v >> 12) & 63];
    out += i + 1 < bytes.size() ? kDigits[(v >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? kDigits[v & 63] : '=';
    // 19 groups of 4 characters make 76, so a newline follows every 57 input bytes.
    if ((i / 3 + 1) % 19 == 0) out += '\n';  // lines of 76 characters
  }
  return out;
}

std::string EscapeHtml(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

bool StartsWithNoCase(std::string_view text, std::string_view head) {
  if (text.size() < head.size()) return false;
  // Only `text` is lowered, so callers must pass `head` in lower case.
  for (std::size_t i = 0; i < head.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != head[i]) return false;
  return true;
}

// Script text that cannot end its script element early or change how the
// page reads it: "<" before "/script", "script" or "!--" is written as the
// escape "\x3c", which the player's script has only inside its strings.
std::string InlineScript(std::string_view script) {
  std::string out;
  out.reserve(script.size());
  for (std::size_t i = 0; i < script.size(); ++i) {
    // The text after the '<'; it is empty at the last character.
    const std::string_view rest = script.substr(i + 1);
    if (script[i] == '<' &&
        (StartsWithNoCase(rest, "/script") || StartsWithNoCase(rest, "script") || rest.starts_with("!--"))) {
      out += "\\x3c";
      continue;
    }
    out += script[i];
  }
  return out;
}

// A relative address: path segments with every byte outside the unreserved
// set %-escaped.
std::string EscapePath(std::string_view path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char c : path) {
    const auto u = static_cast<unsigned char>(c);
    if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~' || c == '/') {
      out += c;
    } else {
      out += '%';
      out += kHex[u >> 4];
      out += kHex[u & 15];
    }
  }
  return out;
}

}  // namespace

std::string FigurePageHtml(const FigurePage& page) {
  const bool inlined = !page.playerScript.empty();
  // An inlined player needs 'unsafe-inline'; a shared player is allowed from the page's own origin
  // or from file: when opened from disk.
  const std::string scripts = inlined ? "'unsafe-inline'" : "'self' file:";
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; script-src " +
      scripts +
      " 'wasm-unsafe-eval'; style-src 'unsafe-inline'; img-src data: blob:\">\n"
      "<title>" +
      EscapeHtml(page.title) +
      "</title>\n"
      "<style>html,body{margin:0;height:100%}#figure{height:100%}</style>\n"
      "</head>\n<body>\n"
      "<div id=\"figure\" data-veltragon-inline=\"veltragon-figure\" data-veltragon-name=\"" +
      EscapeHtml(page.title + ".qx4") +
      "\"></div>\n"
      "<script type=\"application/octet-stream\" id=\"veltragon-figure\">\n" +
      Base64(page.figureBytes) + "</script>\n";
  // A non-empty playerScript takes precedence, and playerHref is then ignored.
  if (inlined)
    html += "<script>\n" + InlineScript(page.playerScript) + "\n</script>\n";
  else
    html += "<script src=\"" + EscapeHtml(page.playerHref) + "\"></script>\n";
  html += "</body>\n</html>\n";
  return html;
}

std::vector<std::string> PlayerScriptPlaces(std::string_view programDir) {
  std::vector<std::string> places;
  const std::string name(kPlayerScriptName);
  if (!programDir.empty()) {
    const fs::path dir(programDir);
    // lexically_normal folds the ".." so that the listed path is the plain share folder.
    places.push_back((dir / ".." / "share" / "veltragon" / "web" / name).lexically_normal().string());
    places.push_back((dir / "web" / name).string());
  }
  // The build folder defaults to empty, and an empty one adds no place.
  if (const std::string_view build = VT_WEB_BUILD_DIR; !build.empty())
    places.push_back((fs::path(build) / name).string());
  return places;
}

FileStatus ReadPlayerScript(std::string_view programDir, std::string& script) {
  constexpr std::size_t kMaxPlayerBytes = 16 * 1024 * 1024;
  for (const std::string& place : PlayerScriptPlaces(programDir)) {
    std::error_code error;
    // Places that are missing or not regular files are skipped; the error code keeps the
    // filesystem check from throwing.
    if (!fs::is_regular_file(place, error)) continue;
    FileStatus status = ReadFileBytes(place, script, kMaxPlayerBytes);
    // Only NotFound moves on to the next place; a file that exists but fails to read stops the
    // search with its own status.
    if (status.ok() || status.fault != FileFault::NotFound) return status;
  }
  // Nothing partial is left for the caller when no place has the script.
  script.clear();
  return {FileFault::NotFound,
          "Webページ用のプレーヤー (" + std::string(kPlayerScriptName) +
              ") が見つかりません。tools/build-web で作ってから,もう一度書き出してください。",
          "プレーヤーが見つかりません"};
}

FileStatus WriteFigurePage(const Figure& fig, const std::string& path, std::string_view playerScript,
                           const std::string& playerDir) {
  // Labels are built on a copy, so the caller's figure is left unchanged.
  Figure labelled = fig;
  BuildLabels(labelled);
  FigureWriteResult written = WriteFigureBytes(labelled);
  if (!written.ok)
    return {FileFault::Format, "「" + FileNamePart(path) + "」を書き出せません。" + written.error, written.error};
  const std::string script(playerScript);
  FigurePage page;
  page.figureBytes = std::move(written.bytes);
  page.title = FileNamePart(path);
  // The title drops the last extension: "a.b.html" becomes "a.b". A name whose only dot is its
  // first character, such as ".html", is kept whole.
  if (const std::size_t dot = page.title.rfind('.'); dot != std::string::npos && dot > 0) page.title.resize(dot);
  if (playerDir.empty()) {
    page.playerScript = script;
  } else {
    const fs::path target = fs::path(playerDir) / std::string(kPlayerScriptName);
    std::string existing;
    // Reading at most one byte more than the script is enough to tell a longer file from an equal
    // one. The player is rewritten only when this read fails or the contents differ.
    const bool same = ReadFileBytes(target.string(), existing, script.size() + 1).ok() && existing == script;
    if (!same) {
      std::error_code error;
      fs::create_directories(playerDir, error);
      if (FileStatus status = ReplaceFileAtomically(target.string(), script); !status.ok()) return status;
    }
    std::error_code error;
    const fs::path pageDir = fs::absolute(fs::path(path), error).parent_path();
    fs::path relative = fs::relative(fs::absolute(target, error), pageDir, error);
    // When no relative path can be found, the page falls back to the player's absolute path.
    if (error || relative.empty()) relative = fs::absolute(target, error);
    // generic_string uses '/' separators, which EscapePath keeps; other bytes are escaped, so a
    // space becomes %20.
    page.playerHref = EscapePath(relative.generic_string());
  }
  return ReplaceFileAtomically(path, FigurePageHtml(page));
}

}  // namespace vt
