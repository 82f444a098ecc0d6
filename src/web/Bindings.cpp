// The functions the page calls. Each returns plain numbers; text and bytes
// go through one shared result buffer that the caller reads at once.
#include <emscripten.h>

#include <cstdio>
#include <string>

#include "io/FigureLink.h"
#include "io/ShiftJis.h"
#include "web/Player.h"

namespace {

using vt::web::Player;

std::string gResult;

void Append(std::string& out, double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", value);
  out += text;
}

Player* Of(int handle) { return reinterpret_cast<Player*>(static_cast<std::uintptr_t>(handle)); }

}  // namespace

// The page's text measure: the width in CSS pixels of UTF-8 text at a font
// size in points, or -1 when the page measures nothing (no document).
EM_JS(double, vt_page_text_width, (const char* text, int length, double fontSize), {
  return Module["vtTextWidth"] ? Module["vtTextWidth"](UTF8ToString(text, length), fontSize) : -1;
});

extern "C" {

EMSCRIPTEN_KEEPALIVE int vt_new() {
  auto* player = new Player();
  player->Canvas().SetTextMeasure([](std::string_view text, double fontSize) {
    return vt_page_text_width(text.data(), static_cast<int>(text.size()), fontSize);
  });
  return static_cast<int>(reinterpret_cast<std::uintptr_t>(player));
}
EMSCRIPTEN_KEEPALIVE void vt_delete(int p) { delete Of(p); }

EMSCRIPTEN_KEEPALIVE const char* vt_result() { return gResult.data(); }
EMSCRIPTEN_KEEPALIVE int vt_result_length() { return static_cast<int>(gResult.size()); }

EMSCRIPTEN_KEEPALIVE double vt_max_bytes() { return static_cast<double>(vt::kFigureLinkMaxBytes); }

// The message for a figure refused before reading: 1 too large, 2 not
// received, 3 not a figure file, 4 not received in time.
EMSCRIPTEN_KEEPALIVE int vt_timeout_ms() { return vt::kFigureLinkTimeoutMs; }
EMSCRIPTEN_KEEPALIVE void vt_refusal(int reason, const char* name, int nameLength) {
  const vt::LinkRefusal refusal = reason == 1   ? vt::LinkRefusal::TooLarge
                                  : reason == 2 ? vt::LinkRefusal::Unreadable
                                  : reason == 4 ? vt::LinkRefusal::TimedOut
                                                : vt::LinkRefusal::NotFigure;
  gResult = vt::LinkRefusalMessage(refusal, std::string_view(name, static_cast<std::size_t>(nameLength)),
                                   vt::kFigureLinkMaxBytes, vt::kFigureLinkTimeoutMs);
}

// 1 when the figure was read; else the message is the result.
EMSCRIPTEN_KEEPALIVE int vt_load(int p, const char* bytes, int length, const char* name, int nameLength) {
  const std::string_view data(bytes, static_cast<std::size_t>(length));
  const std::string_view fileName(name, static_cast<std::size_t>(nameLength));
  if (data.size() > vt::kFigureLinkMaxBytes) {
    vt_refusal(1, name, nameLength);
    return 0;
  }
  gResult = Of(p)->Load(data, fileName);
  return gResult.empty() ? 1 : 0;
}

// The same for a figure given as text (UTF-8), which goes to the reader in
// the file's own code page.
EMSCRIPTEN_KEEPALIVE int vt_load_text(int p, const char* text, int length, const char* name, int nameLength) {
  const auto bytes = vt::Utf8ToCp932(std::string_view(text, static_cast<std::size_t>(length)));
  if (!bytes) {
    vt_refusal(3, name, nameLength);
    return 0;
  }
  return vt_load(p, bytes->data(), static_cast<int>(bytes->size()), name, nameLength);
}

// The name a figure fetched from `address` is shown under.
EMSCRIPTEN_KEEPALIVE void vt_file_name(const char* address, int length) {
  gResult = vt::FetchedFileName(std::string_view(address, static_cast<std::size_t>(length)));
}

EMSCRIPTEN_KEEPALIVE void vt_resize(int p, int width, int height) { Of(p)->Resize(width, height); }
EMSCRIPTEN_KEEPALIVE void vt_draw(int p) { Of(p)->Draw(); }
// The page takes the frame (and paints all of it) by asking for its buffer.
EMSCRIPTEN_KEEPALIVE const double* vt_ops(int p) {
  Of(p)->Canvas().MarkTaken();
  return Of(p)->Canvas().Ops().data();
}
EMSCRIPTEN_KEEPALIVE int vt_ops_count(int p) { return static_cast<int>(Of(p)->Canvas().Ops().size()); }
EMSCRIPTEN_KEEPALIVE const char* vt_text(int p) { return Of(p)->Canvas().TextBytes().data(); }
EMSCRIPTEN_KEEPALIVE int vt_text_length(int p) { return static_cast<int>(Of(p)->Canvas().TextBytes().size()); }

EMSCRIPTEN_KEEPALIVE int vt_press(int p, double x, double y, double tolerance) { return Of(p)->Press(x, y, tolerance); }
EMSCRIPTEN_KEEPALIVE void vt_drag(int p, double x, double y) { Of(p)->DragTo(x, y); }
EMSCRIPTEN_KEEPALIVE void vt_release(int p) { Of(p)->Release(); }
EMSCRIPTEN_KEEPALIVE int vt_key(int p, int keyCode) { return Of(p)->Key(keyCode) ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE int vt_chosen(int p) { return Of(p)->ChosenPoint(); }

EMSCRIPTEN_KEEPALIVE void vt_zoom(int p, double x, double y, double factor) { Of(p)->ZoomAt(x, y, factor); }
EMSCRIPTEN_KEEPALIVE void vt_pan(int p, double dx, double dy) { Of(p)->Pan(dx, dy); }
EMSCRIPTEN_KEEPALIVE void vt_fit(int p) { Of(p)->Fit(); }
EMSCRIPTEN_KEEPALIVE void vt_restore(int p) { Of(p)->Restore(); }

EMSCRIPTEN_KEEPALIVE void vt_set_traces(int p, int on) { Of(p)->SetTraces(on != 0); }
EMSCRIPTEN_KEEPALIVE void vt_set_names(int p, int shown) { Of(p)->SetNamesShown(shown != 0); }
EMSCRIPTEN_KEEPALIVE void vt_clear_traces(int p) { Of(p)->ClearTraces(); }

// Lines "index TAB value TAB name".
EMSCRIPTEN_KEEPALIVE void vt_numbers(int p) {
  gResult.clear();
  for (const vt::web::FreeNumber& n : Of(p)->FreeNumbers()) {
    gResult += std::to_string(n.Index) + "\t";
    Append(gResult, n.Value);
    gResult += "\t" + n.Name + "\n";
  }
}
EMSCRIPTEN_KEEPALIVE void vt_vary(int p, int index, int direction) { Of(p)->VaryNumber(index, direction); }
EMSCRIPTEN_KEEPALIVE void vt_set_number(int p, int index, double value) { Of(p)->SetNumber(index, value); }

// Lines "index TAB x TAB y TAB pixelX TAB pixelY TAB flags TAB name"; flags:
// 1 exists, 2 draggable, 4 bound to a line or circle.
EMSCRIPTEN_KEEPALIVE void vt_points(int p) {
  gResult.clear();
  for (const vt::web::PlayerPoint& pt : Of(p)->Points()) {
    gResult += std::to_string(pt.Index);
    for (double v : {pt.X, pt.Y, pt.PixelX, pt.PixelY}) {
      gResult += "\t";
      Append(gResult, v);
    }
    gResult += "\t" + std::to_string((pt.Exists ? 1 : 0) | (pt.Draggable ? 2 : 0) | (pt.Bound ? 4 : 0));
    gResult += "\t" + pt.Name + "\n";
  }
}

// 1 with the figure file's bytes as the result; 0 with the message.
EMSCRIPTEN_KEEPALIVE int vt_figure(int p) {
  std::string error;
  gResult = Of(p)->FigureBytes(error);
  if (!error.empty()) {
    gResult = error;
    return 0;
  }
  return 1;
}

EMSCRIPTEN_KEEPALIVE void vt_notice(int p) { gResult = Of(p)->TakeNotice(); }

}  // extern "C"
