#pragma once
// Editing attributes: a point, line or circle is picked and changed in its
// dialog.
#include "session/controllers/Controller.h"

namespace vt {

class EditController final : public Controller {
 public:
  using Controller::Controller;

  void StartEdit(ObjKind kind);

  void PickConfirmed(ObjRef picked, bool byKey) override;
  void PickCancelled(ObjRef kind) override;

 private:
  void ShowAttributeDialog(ObjRef picked);

  i16 base_ = 0;       // the depth before the command's modes
  i16 pickDepth_ = 0;  // the depth below the pick
  // The object whose attributes are edited: its kind from the command, its
  // row from the pick.
  ObjRef editTarget_;
};

}  // namespace vt
