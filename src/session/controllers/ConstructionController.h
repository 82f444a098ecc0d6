#pragma once
// Construction: a menu item starts a step, its inputs are picked on the
// drawing (numbers chosen or typed in the number dialog) one after another,
// the last input creates the outputs or expands a compound command; polygon
// vertices; the expression dialog; Undo and Redo of the last step.
#include <string_view>

#include "construct/Catalogue.h"
#include "construct/Expansion.h"
#include "construct/Undo.h"
#include "session/controllers/Controller.h"

namespace vt {

class ConstructionController final : public Controller {
 public:
  using Controller::Controller;

  void StartCommand(std::string_view code, const MenuItem* item = nullptr);
  void StartExpression();
  void UndoLastStep();
  void RedoLastCommand();

  // No command is in progress: what the figure gained since the last call
  // is one command's, for Undo.
  void NoteFigure() { journal_.Note(ctx_.fig); }
  // The figure was replaced as a whole.
  void FigureReplaced() { journal_.Reset(ctx_.fig); }

  void PickConfirmed(ObjRef picked, bool byKey) override;
  void PickCancelled(ObjRef kind) override;
  // The inputs already held by the step cannot be chosen again, nor a line
  // of another kind than the slot requires.
  PickExclusions Exclusions(bool forKey) const override;

 private:
  void AskFirstInput();
  void StartPick(int slot);
  void ChooseNumber(int slot);
  // The status hint for input `slot` of the step being built.
  void ShowHint(int slot);
  void StartVertexPick();
  void HandOverPick(ObjRef ref);
  void InputChosen(ObjRef ref);
  void PolygonVertexChosen(ObjRef ref);
  void EndCommand() {
    ctx_.ClearInputHint();
    ctx_.LeaveCommand(base_);
  }

  i16 base_ = 0;              // the depth before the command's modes
  i16 pickLineKind_ = -1;     // the LineKind the line being picked must have; -1 any
  bool redoPending_ = false;  // Redo keeps the command options
  PolygonState polygon_;
  UndoJournal journal_;
};

}  // namespace vt
