#pragma once
// One figure shown on a web page: the figure read from its file's bytes, its
// view, the traces, the point being dragged or moved by the keys and the
// number being varied, and the frame drawn into a batching canvas. The page
// turns pointer, wheel and key events into these calls and paints the batch.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "deform/Drag.h"
#include "deform/LocusStore.h"
#include "view/RenderOptions.h"
#include "web/BatchCanvas.h"

namespace vt::web {

// Remembers the last message of the engine for the page to show.
class NoticeBoard final : public Notifier {
 public:
  void Message(std::string_view text) override { last_ = text; }
  void Beep() override {}
  std::string Take() { return std::exchange(last_, {}); }

 private:
  std::string last_;
};

// A draggable point as the page sees it.
struct PlayerPoint {
  int Index = 0;
  std::string Name;
  double X = 0, Y = 0;          // world coordinates
  double PixelX = 0, PixelY = 0;  // in the drawing area
  bool Exists = false;
  bool Draggable = false;
  bool Bound = false;
};

struct FreeNumber {
  int Index = 0;
  std::string Name;
  double Value = 0;
};

class Player {
 public:
  Player();

  // Reads a figure file's bytes (code page 932), named `name` in messages.
  // On failure the figure shown so far stays and the message (Japanese)
  // comes back; an empty string means success.
  std::string Load(std::string_view bytes, std::string_view name);
  bool HasFigure() const { return loaded_; }

  // The drawing area in CSS pixels. Before any zoom or pan the figure is
  // framed for it again.
  void Resize(int width, int height);
  // The whole picture as it stands into the batch.
  void Draw();
  BatchCanvas& Canvas() { return canvas_; }

  // A press at a pixel: the nearest draggable point within `tolerance`
  // pixels becomes the chosen point (its index), else 0 and nothing changes.
  int Press(double pixelX, double pixelY, double tolerance);
  // The chosen point follows the pointer, keeping its offset from the press.
  void DragTo(double pixelX, double pixelY);
  // The drag ends; the chosen point stays chosen for the arrow keys.
  void Release();
  // Arrow keys (37..40) move the chosen point; false for any other key or
  // when no point is chosen.
  bool Key(int keyCode);
  int ChosenPoint() const { return deform_.MovingPoint; }

  void ZoomAt(double pixelX, double pixelY, double factor);
  void Pan(double dx, double dy);
  // 全体表示: the whole figure in view.
  void Fit();
  // 最初に戻す: the figure as loaded, in its first view, without traces.
  void Restore();

  // 文字表示: point names shown (the default) or hidden in every frame.
  void SetNamesShown(bool shown) { options_.NotChrDisp = shown ? kFalse : kTrue; }

  void SetTraces(bool on) { tracesOn_ = on; }
  bool Traces() const { return tracesOn_; }
  void ClearTraces();

  std::vector<FreeNumber> FreeNumbers() const;
  // One step of a free number: +1 up, -1 down by the step of a number change.
  void VaryNumber(int index, int direction);
  void SetNumber(int index, double value);

  std::vector<PlayerPoint> Points() const;
  // The figure as the bytes of a figure file; empty with `error` set when
  // it cannot be written.
  std::string FigureBytes(std::string& error);
  std::string TakeNotice() { return notice_.Take(); }

 private:
  void ResetView();
  void StartStep();
  void Paint(const DragFrame* frame = nullptr);
  OverlayLayers Overlays();

  Figure fig_;
  ViewState view_;
  RenderOptions options_;
  LocusStore loci_;
  DeformState deform_;
  NoticeBoard notice_;
  BatchCanvas canvas_;
  std::string loadedBytes_, loadedName_;
  bool loaded_ = false;
  bool tracesOn_ = false;
  bool dragging_ = false;
  bool viewChanged_ = false;  // zoomed or panned since the figure was loaded
  double grabDX_ = 0, grabDY_ = 0;  // world offset of the point from the press
  double deltaVar_ = 0.5;
  int keyDelta_ = 10;  // pixels per arrow key step
};

}  // namespace vt::web
