#pragma once
// What the evaluator of each construction code reads and writes: the kinds of
// its input slots and of its output slots, in slot order. The driver checks
// the inputs against this once for every step ("a step whose inputs do not
// all exist makes all its outputs missing"), so the evaluators compute only
// from existing inputs.
#include <array>
#include <cstdint>

#include "model/Figure.h"

namespace vt {

struct CodeLayout {
  bool evaluated = false;  // false: the code computes nothing (PNEW, PNEQ, compound and unknown codes)
  std::uint8_t inputs = 0;
  std::array<ObjKind, kSlots + 1> in{};  // slots 1..inputs
  std::uint8_t outputs = 0;
  std::array<ObjKind, kSlots + 1> out{};  // slots 1..outputs
};

const CodeLayout& LayoutOf(CodeId code);

// The codes whose outputs do not simply go missing with a missing input, so
// their layouts list no inputs and their evaluators decide for themselves:
// - "PBND" places its point from the point's own binding (which the binding
//   command may have changed since the step was made), missing with a
//   missing line or circle;
// - "CALC" has no input slots, and a missing operand of its expression gives
//   its last value.
inline constexpr std::array kCodesWithOwnExistenceRule{CodeId::PBND, CodeId::CALC};

}  // namespace vt
