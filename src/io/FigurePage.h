#pragma once
// The web page of a figure: one HTML file that shows the figure with the
// page player, the figure's file bytes inside the page. The player's script
// is either inside the page too (a page that needs nothing else, opened from
// disk or from any server) or one shared file beside it that many pages load.
#include <string>
#include <string_view>
#include <vector>

#include "io/FileBytes.h"
#include "model/Figure.h"

namespace vt {

inline constexpr std::string_view kPlayerScriptName = "veltragon-player.js";

struct FigurePage {
  std::string figureBytes;   // the figure file, code page 932
  std::string title;         // UTF-8, usually the figure's file name
  std::string playerScript;  // the player itself, written into the page; or
  std::string playerHref;    // the address of the shared player, relative to the page
};

// The page's HTML (UTF-8). It loads nothing but the player's script: its
// Content-Security-Policy forbids every connection.
std::string FigurePageHtml(const FigurePage& page);

// Where the player's script may lie, most likely first: beside the program's
// data (../share/veltragon/web from the program's folder) and, in a
// development tree, the web build's folder.
std::vector<std::string> PlayerScriptPlaces(std::string_view programDir);

// Reads the player's script from the first place that has it; the message
// for the user when none has.
FileStatus ReadPlayerScript(std::string_view programDir, std::string& script);

// The figure's page written to `path` (replaced atomically), with the
// player's script `playerScript`. With a non-empty `playerDir` the player is
// written there (only when it differs from what is there) and the page loads
// it from there; otherwise it is inside the page.
FileStatus WriteFigurePage(const Figure& fig, const std::string& path, std::string_view playerScript,
                           const std::string& playerDir = {});

}  // namespace vt
