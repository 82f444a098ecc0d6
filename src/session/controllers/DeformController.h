#pragma once
// Deformation and number variation: choosing the point (or points) to move,
// the drag and arrow-key steps, placing a point along its line or circle,
// varying a free number by keys and presses, Esc, and the benchmark.
#include <functional>

#include "session/controllers/Controller.h"

namespace vt {

class DeformController final : public Controller {
 public:
  using Controller::Controller;

  void StartOnePoint();
  void StartPoints();
  void StartVaryNumber();
  // The point follows the mouse (along its line or circle) until Enter, Esc
  // or the right button.
  void StartPositioning(i16 point);
  void RunBenchmark();

  void Press(int button, MousePoint at) override;
  void Drag(MousePoint at) override;
  void Key(int keyCode) override;
  void PickConfirmed(ObjRef picked, bool byKey) override;
  void PickCancelled(ObjRef kind) override;
  PickExclusions Exclusions(bool forKey) const override;
  bool EndPickWithoutCandidates(const PickExclusions& excluded, bool byKey) override;
  // The point to drag is chosen by a press on it, and the drag goes on in
  // the same gesture.
  bool PressChoosesWithinReach() const override { return ctx_.Mode() == ModeSelectDragPoint; }

 private:
  void BeginPointChoice();
  void StepVariable(int keyCode);
  // Runs one deformation step in the computing mode, then draws the frame
  // from what the step returned.
  void DeformStep(const std::function<DragFrame()>& step);
  void DragAt(MousePoint at);
  void EndDeform();
  void ClearPickMarks();
  void PopPick();

  i16 base_ = 0;      // the depth before the command's first mode
  i16 pickDepth_ = 0; // the depth below the selection mode
};

}  // namespace vt
