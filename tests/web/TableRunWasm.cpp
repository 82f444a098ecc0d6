// The browser build's side of the comparison: the same run as the desktop
// program's, called from Node with the figure's bytes.
#include <emscripten.h>

#include <string>

#include "TableRun.h"

namespace {
std::string gOut;
}

extern "C" {
EMSCRIPTEN_KEEPALIVE const char* vtt_run(const char* bytes, int length, const char* name, int nameLength) {
  gOut = vt::test::RunTables(std::string_view(bytes, static_cast<std::size_t>(length)),
                             std::string_view(name, static_cast<std::size_t>(nameLength)));
  return gOut.c_str();
}
EMSCRIPTEN_KEEPALIVE int vtt_length() { return static_cast<int>(gOut.size()); }
}
