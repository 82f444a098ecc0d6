#pragma once
// Placing new points: a free point follows the arrow keys and is placed by a
// click or Enter, after which the next one waits; a point on a line or a
// circle is given its parent by a pick and then slid along it.
#include "session/controllers/Controller.h"

namespace vt {

class DeformController;

class PointPlacingController final : public Controller {
 public:
  PointPlacingController(SessionContext& ctx, DeformController& positioning)
      : Controller(ctx), positioning_(positioning) {}

  void BeginFreePoint();
  // `kind`: BindToLine or BindToCircle.
  void StartBoundPoint(i16 kind);

  void Press(int button, MousePoint at) override;
  void Key(int keyCode) override;
  // The line or circle of the new bound point.
  void PickConfirmed(ObjRef picked, bool byKey) override;
  void PickCancelled(ObjRef kind) override;

 private:
  // Enters `mode` and appends a step of `code` with its new point. Returns
  // the point's row, or 0 when the stack or the tables are full (said, mode
  // left).
  i16 BeginPointStep(i16 mode, std::string_view code);
  void FreePointKey(int keyCode);
  void PlacePendingPoint();
  void CancelFreePoint();
  void FinishBoundPoint(ObjRef parent);

  DeformController& positioning_;
  i16 base_ = 0;          // the depth before the command's mode
  i16 pickDepth_ = 0;     // the depth below the pick of the parent
  ObjRef pendingPoint_;   // the free point being placed
};

}  // namespace vt
