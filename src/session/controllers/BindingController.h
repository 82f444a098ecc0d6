#pragma once
// Changing the binding of a free point: the point is picked, the kind dialog
// says to what it is bound (or that it is freed), the point, line or circle
// is picked, and the point is then slid into place.
#include "session/controllers/Controller.h"

namespace vt {

class DeformController;

class BindingController final : public Controller {
 public:
  BindingController(SessionContext& ctx, DeformController& positioning) : Controller(ctx), positioning_(positioning) {}

  void StartBinding();

  // The point to bind, then the object it is bound to.
  void PickConfirmed(ObjRef picked, bool byKey) override;
  void PickCancelled(ObjRef kind) override;
  // The point itself and what is built from it cannot carry it.
  PickExclusions Exclusions(bool forKey) const override;

 private:
  void PickDone(ObjRef ref);
  void OpenBindingDialog(ObjRef point);
  void ChooseBindingKind(i16 kind);
  void FinishBinding(ObjRef target);
  void EndBindingCommand();
  PickExclusions DependentsOfPoint() const;

  DeformController& positioning_;
  i16 base_ = 0;           // the depth before the command's modes
  i16 pickDepth_ = 0;      // the depth below the current pick
  ObjRef bindingPoint_;    // the point whose binding changes
  ObjRef bindingTarget_;   // the kind it is bound to, and the object once chosen
};

}  // namespace vt
