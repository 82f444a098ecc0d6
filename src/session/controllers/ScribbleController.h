#pragma once
// Scribbling: strokes drawn on the picture with the left button, which the
// next redraw wipes out; Esc ends it.
#include "session/controllers/Controller.h"

namespace vt {

class ScribbleController final : public Controller {
 public:
  using Controller::Controller;

  void Start();

  void Press(int button, MousePoint at) override;
  void Drag(MousePoint at) override;
  void Release(int button) override;
  void Key(int keyCode) override;

 private:
  PixelPoint PixelAt(MousePoint at) const;

  i16 base_ = 0;
  bool stroking_ = false;  // a stroke is being drawn from strokeEnd_
  PixelPoint strokeEnd_;
};

}  // namespace vt
