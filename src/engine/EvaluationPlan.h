#pragma once
// The evaluation plan of a figure: its steps and the placings of its bound
// points in an order in which each comes after everything it reads, so that
// one pass over the plan brings the whole figure up to date, in time linear
// in its size, whatever the order of its rows. It is made from the steps'
// slots, the expressions' operands and the points' bindings, kept with the
// figure and made again only when one of those has changed.
//
// Steps and bindings that depend on themselves through a cycle (a hand-made
// or damaged file; the commands never build one) have no place in such an
// order. The plan lists each cycle; the engine leaves its members missing.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "model/Figure.h"

namespace vt {

// One unit of evaluation: a step row, or the placing of a bound point row.
struct PlanNode {
  enum class Kind : std::uint8_t { Step, Binding };
  Kind kind = Kind::Step;
  i16 row = 0;
  friend constexpr bool operator==(const PlanNode&, const PlanNode&) = default;
};

// A step as its evaluator reads it: the code decoded and the slots resolved
// to rows of the kinds the evaluator expects. Row 0 stands for a slot that
// names no such row: it reads as a missing object and is never written.
struct PlannedStep {
  CodeId code = CodeId::Unknown;
  CodeFamily family = CodeFamily::None;
  bool evaluated = false;
  std::uint8_t inputs = 0;
  std::array<ObjKind, kSlots + 1> inKind{};
  std::array<i16, kSlots + 1> in{};
  std::uint8_t outputs = 0;
  std::array<ObjKind, kSlots + 1> outKind{};
  std::array<i16, kSlots + 1> out{};
};

// Step row `step` of `fig` as its evaluator reads it, against the tables as
// they are now.
PlannedStep PlanStepRow(const Figure& fig, int step);

// Where a planned step's objects lie in the figure's tables, so that the
// evaluation reads and writes them without going through the rows again:
// the inputs' existence marks in slot order, the input rows (a slot without
// a row gives a stand-in that reads as missing) and the output rows
// (nullptr for a slot without a row). Valid while the tables stay where
// they were when the addresses were made.
struct StepAddresses {
  std::array<const i16*, kSlots> inChk{};
  std::array<const void*, kSlots + 1> in{};
  std::array<void*, kSlots + 1> out{};
};

// A cycle: the steps (by row) and the bound points (by row) in it.
struct FigureCycle {
  std::vector<i16> steps;
  std::vector<i16> boundPoints;
  bool readsOwnOutput = false;  // a single step that reads what it makes
  bool boundToItself = false;   // a single point bound to itself
};

// What can change when some objects move: the steps and placings that
// depend on them, in evaluation order, and the object rows they write
// (per kind, indexed by row; the moved objects themselves included).
struct DependencyClosure {
  // Different for every closure made, so that a picture drawn for one can
  // tell that it no longer fits (0: none made).
  std::uint64_t serial = 0;
  std::vector<PlanNode> nodes;
  std::vector<std::uint8_t> steps;  // by step row: 1 when the step is in `nodes`
  std::array<std::vector<std::uint8_t>, 4> objects;
  bool Moves(ObjRef ref) const {
    if (ref.Kind < 0 || ref.Kind > 3) return false;
    const auto& rows = objects[static_cast<std::size_t>(ref.Kind)];
    return ref.Index >= 0 && static_cast<std::size_t>(ref.Index) < rows.size() && rows[static_cast<std::size_t>(ref.Index)];
  }
};

struct EvaluationPlan {
  // What the plan was made from.
  std::uint64_t fingerprint = 0;
  int stepCount = 0;      // steps 1..stepCount are planned
  int livePoints = 0;     // points 1..livePoints take part in the point placing
  int stepRows = 0;
  std::array<int, 4> tableRows{};

  std::vector<PlannedStep> steps;        // by step row; row 0 unused
  std::vector<PlanNode> order;           // every node, each after what it reads
  std::vector<std::uint8_t> orderInCycle;  // parallel to order
  std::vector<PlanNode> evaluation;      // order without the members of cycles
  std::vector<FigureCycle> cycles;
  std::vector<std::uint8_t> stepInCycle;   // by step row
  std::vector<std::uint8_t> pointInCycle;  // by point row: its placing is in a cycle
  int boundPoints = 0;

  // The dependency graph, for closures: node ids are step row - 1 for steps
  // and stepCount + k for the k-th placing.
  std::vector<i16> bindingPoint;  // placing k -> point row
  std::vector<int> bindingOf;     // point row -> node id of its placing, -1 none
  std::vector<int> dependentStart, dependents;  // node -> nodes that read it
  std::vector<int> producerStart, producers;    // object -> nodes that write it
  std::vector<int> readerStart, readers;        // object -> nodes that read it
  std::vector<int> positionOf;                  // node -> index in order

  // The closure of the last PropagateChanges with moved objects; while it is
  // set, a drag update evaluates only its nodes.
  bool dragActive = false;
  DependencyClosure drag;

  // The steps' addresses (by step row) and where the tables lay when they
  // were made (see StepAddressesOf).
  std::vector<StepAddresses> addresses;
  std::array<const void*, 4> addressedTables{};

  std::array<int, 4> objectBase{};  // object id of row 0 of each table
  int ObjectId(ObjKind kind, int row) const { return objectBase[static_cast<std::size_t>(kind)] + row; }
  PlanNode NodeAt(int id) const;
};

// Makes the plan of `fig` from its tables.
EvaluationPlan MakeEvaluationPlan(const Figure& fig);

// A digest of everything a plan is made from (steps, expressions, bindings,
// table sizes): equal digests mean the plan still fits.
std::uint64_t PlanFingerprint(const Figure& fig);

// The plan kept with `fig`, made again first when the figure has changed
// since. The drag closure of a plan made again is cleared.
EvaluationPlan& CurrentPlan(const Figure& fig);

// The plan kept with `fig` if its tables still have the counts and sizes it
// was made for (a cheap test for every drag step), else nullptr.
EvaluationPlan* FittingPlan(const Figure& fig);

// Everything that depends on the objects in `moved` (read up to its first
// empty entry): for a drag, the rows that move with the dragged points.
// The members of cycles never move: they stay missing.
DependencyClosure ClosureOf(const Figure& fig, std::span<const ObjRef> moved);
// The same with a plan already at hand (that of `fig`).
DependencyClosure ClosureIn(const EvaluationPlan& plan, const Figure& fig, std::span<const ObjRef> moved);

// Whether a point's placing is part of a dependency cycle in the plan kept
// with `fig` (such a point stays missing, even while it is dragged).
bool PointInCycle(const Figure& fig, int point);

// The closure the current drag evaluates (set by PropagateChanges with moved
// objects, cleared by a full recompute), or nullptr when none is set.
const DependencyClosure* CurrentDragClosure(const Figure& fig);

}  // namespace vt
