/*
 * Builds one table, once, that maps each construction code to the kinds of its input and output
 * slots, and answers lookups from it through LayoutOf. The LayoutTable constructor fills the rows
 * with Evaluated, which marks a code as evaluated and numbers the listed kinds into slots from 1,
 * in the order given. A code that is never set keeps the default row: evaluated false and no
 * slots.
 */
#include "engine/CodeLayout.h"

#include <initializer_list>

namespace vt {
namespace {

constexpr ObjKind N = KindNumber, P = KindPoint, L = KindLine, C = KindCircle;

// The counters are incremented before they index, so slot 0 stays unused. For {P, P, N}, the kinds
// land in in[1], in[2] and in[3], and inputs ends at 3. Each list may hold at most kSlots kinds.
CodeLayout Evaluated(std::initializer_list<ObjKind> in, std::initializer_list<ObjKind> out) {
  CodeLayout layout;
  layout.evaluated = true;
  for (ObjKind k : in) layout.in[++layout.inputs] = k;
  for (ObjKind k : out) layout.out[++layout.outputs] = k;
  return layout;
}

struct LayoutTable {
  // There is one row per code value from 0 through CALC. A code numbered above CALC has no row
  // here, and LayoutOf gives it the empty layout.
  std::array<CodeLayout, static_cast<std::size_t>(CodeId::CALC) + 1> rows{};

  // Several codes can share one layout. Setting a code twice keeps the later layout.
  void Set(std::initializer_list<CodeId> codes, const CodeLayout& layout) {
    for (CodeId code : codes) rows[static_cast<std::size_t>(code)] = layout;
  }

  LayoutTable() {
    using enum CodeId;
    Set({P1, P2, P3, P4, P5, P6}, Evaluated({P, P, P}, {P}));
    Set({PC1}, Evaluated({L, L}, {P}));
    Set({PC2}, Evaluated({L, C}, {P, P}));
    Set({PC3}, Evaluated({C, C}, {P, P}));
    Set({PN}, Evaluated({P, P, N, N}, {P}));
    Set({PEXT, PT1}, Evaluated({P, P, N}, {P}));
    Set({PT2}, Evaluated({P, L}, {P}));
    Set({PT3, POAdd, POSub, POMul, PODiv}, Evaluated({P, P}, {P}));
    Set({PT4}, Evaluated({P, C}, {P}));
    Set({POPow}, Evaluated({P, N}, {P}));
    Set({POInv}, Evaluated({P}, {P}));
    Set({PXY}, Evaluated({N, N}, {P}));
    Set({L1}, Evaluated({P, P}, {L}));
    Set({L2}, Evaluated({L, P}, {L}));
    Set({L3}, Evaluated({L, P}, {L, P}));  // the foot, when output slot 2 names a point
    Set({L4}, Evaluated({L}, {L}));
    Set({L5}, Evaluated({P, C}, {L, L}));
    Set({L6, L7}, Evaluated({C, C}, {L, L}));
    Set({L8}, Evaluated({P, C}, {L}));
    Set({LH1}, Evaluated({P, P, P}, {L}));
    Set({LH2}, Evaluated({P, P, P, N, N}, {L}));
    Set({C1}, Evaluated({P, N}, {C}));
    Set({C2}, Evaluated({P, P}, {C}));
    Set({C3, C5, C6, C7}, Evaluated({P, P, P}, {C}));
    Set({C4}, Evaluated({L}, {C}));
    Set({ND2P}, Evaluated({P, P}, {N}));
    Set({NDPL}, Evaluated({P, L}, {N}));
    Set({NDPC}, Evaluated({P, C}, {N}));
    Set({ND2L, NA2L}, Evaluated({L, L}, {N}));
    Set({NDLC}, Evaluated({L, C}, {N}));
    Set({ND2C}, Evaluated({C, C}, {N}));
    Set({NA3P, NA3M, NA3Plus, NA3Star, NAR3, NARPlus}, Evaluated({P, P, P}, {N}));
    Set({NLC, NRC}, Evaluated({C}, {N}));
    Set({NSIN, NCOS, NTAN}, Evaluated({N}, {N}));
    // Their own existence rules: no inputs for the driver to check.
    Set({PBND}, Evaluated({}, {P}));
    Set({CALC}, Evaluated({}, {N}));
  }
};

}  // namespace

// Both statics are initialized once, on the first call. A code past the table gets the shared
// empty layout, so the caller always receives a reference to some layout.
const CodeLayout& LayoutOf(CodeId code) {
  static const LayoutTable table;
  static const CodeLayout none;
  const auto index = static_cast<std::size_t>(code);
  return index < table.rows.size() ? table.rows[index] : none;
}

}  // namespace vt
