#pragma once
// Construction codes. A step stores its code as text (at most five
// characters); the code is decoded once, when it is set, into a CodeId so that
// the recompute loop dispatches with a switch instead of string comparisons.
#include <cstdint>
#include <string_view>

#include "model/FixedText.h"

namespace vt {

enum class CodeId : std::uint8_t {
  Unknown,
  // points
  PNEW, PBND, PNEQ, PN, PEXT, P1, P2, P3, P4, P5, P6, PC1, PC2, PC3,
  PT1, PT2, PT3, PT4, POAdd, POSub, POMul, PODiv, POPow, POInv, PXY,
  // lines
  L1, L2, L3, L4, L5, L6, L7, L8, LH1, LH2, LH2Plus, L3Plus, LPGN, LRGN, LPGPlus,
  // circles
  C1, C2, C3, C4, C5, C6, C7,
  // numbers
  ND2P, NDPL, NDPC, ND2L, NDLC, ND2C, NA3P, NA3M, NA3Plus, NA3Star, NA2L,
  NAR3, NARPlus, NLC, NRC, NSIN, NCOS, NTAN,
  CALC,
};

// The evaluator a code goes to: the first character of the code after its
// leading blanks ("CALC" runs the expression evaluator first, then reaches
// the circle evaluator, which knows nothing of it).
enum class CodeFamily : std::uint8_t { None, Number, Point, Line, Circle };

// The text of a known code ("PO+" for CodeId::POAdd); empty for Unknown.
std::string_view CodeText(CodeId id);
// Decodes a code text, ignoring trailing blanks; unknown texts give Unknown.
CodeId ParseCode(std::string_view text);
CodeFamily FamilyOf(std::string_view text);

class StepCode {
 public:
  StepCode() = default;
  StepCode(std::string_view text) { assign(text); }  // NOLINT: implicit by design
  StepCode(CodeId id) { assign(CodeText(id)); }        // NOLINT: implicit by design

  void assign(std::string_view text) {
    text_ = text;
    id_ = ParseCode(text_.view());
    family_ = FamilyOf(text_.view());
  }
  StepCode& operator=(std::string_view text) {
    assign(text);
    return *this;
  }

  std::string_view view() const { return text_.view(); }
  CodeId id() const { return id_; }
  CodeFamily family() const { return family_; }
  bool empty() const { return text_.empty(); }
  void clear() { assign({}); }

  friend bool operator==(const StepCode& a, std::string_view b) { return a.view() == b; }

 private:
  FixedText<5> text_;
  CodeId id_ = CodeId::Unknown;
  CodeFamily family_ = CodeFamily::None;
};

}  // namespace vt
