/*
 * Builds a figure's evaluation plan: a graph whose nodes are the live steps (ids 0 to stepCount-1)
 * and the placings of bound points (the ids after them), linked through the objects they read and
 * write. The nodes are ordered by strongly connected components, so evaluation follows
 * dependencies and cycles are set apart. PlanBuilder fills the plan in fixed stages, each using
 * what the earlier ones stored. The figure caches the plan, and CurrentPlan rebuilds it only when
 * the fingerprint of counts, slots, formulas and bindings changes. ClosureIn walks the dependents
 * from moved objects to list, in plan order, the nodes a change must evaluate again.
 */
#include "engine/EvaluationPlan.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/CodeLayout.h"
#include "numbers/Expression.h"

namespace vt {
namespace {

// StepCount is clamped to the rows actually present (row 0 is unused), and the result is never
// negative. For example, StepCount 10 with 8 step rows gives 7.
int LiveStepCount(const Figure& fig) { return std::max(0, std::min<int>(fig.StepCount, StepRows(fig) - 1)); }

// The point count is clamped the same way, to Points.size() minus 1.
int LivePointCount(const Figure& fig) {
  return std::max(0, std::min<int>(fig.ObjCount[KindPoint], static_cast<int>(fig.Points.size()) - 1));
}

// A slot is empty when its index is 0 and its kind is a multiple of 100, 0 included.
bool EmptyInput(ObjRef in) { return in.Kind % 100 == 0 && in.Index == 0; }

// Keys 0..keys-1 with their values, in the order they were added.
struct Adjacency {
  // The struct only refers to vectors owned by the plan or the builder, and it is used as a
  // temporary to fill them.
  std::vector<int>& start;
  std::vector<int>& values;
  // A counting sort into compressed rows. start[k+1] first counts key k; the running sum turns the
  // counts into offsets; then each value goes to its key's next free place. So the values of key k
  // sit in values[start[k]..start[k+1]), in the order they were added. Example: pairs (1,a),
  // (0,b), (1,c) with 2 keys give start {0,1,3} and values {b,a,c}. Keys must lie in 0..keys-1.
  void Build(int keys, const std::vector<std::pair<int, int>>& pairs) {
    start.assign(static_cast<std::size_t>(keys) + 1, 0);
    for (const auto& [key, value] : pairs) ++start[static_cast<std::size_t>(key) + 1];
    for (int k = 0; k < keys; ++k) start[static_cast<std::size_t>(k) + 1] += start[static_cast<std::size_t>(k)];
    values.assign(pairs.size(), 0);
    std::vector<int> next(start.begin(), start.end() - 1);
    for (const auto& [key, value] : pairs) values[static_cast<std::size_t>(next[static_cast<std::size_t>(key)]++)] = value;
  }
};

// Kinds 0 to 3 name the four tables. Row 0, and any row at or past the table's end, is not a row.
bool ValidRow(const Figure& fig, int kind, int row) {
  return kind >= 0 && kind <= 3 && row >= 1 && row < TableRows(fig, static_cast<ObjKind>(kind));
}

// Fills one plan from one figure. The stages in Build must run in the order given, because each
// reads the counts and lists the earlier stages left in plan_ or in the builder's members.
class PlanBuilder {
 public:
  PlanBuilder(const Figure& fig, EvaluationPlan& plan) : fig_(fig), plan_(plan) {}

  void Build() {
    Measure();
    PlanSteps();
    FindBindings();
    CollectReadsAndWrites();
    Adjacency{plan_.producerStart, plan_.producers}.Build(objects_, writes_);
    Adjacency{plan_.readerStart, plan_.readers}.Build(objects_, readsByObject_);
    LinkPredecessors();
    OrderNodes();
  }

 private:
  // The four tables are laid end to end in kind order, so objectBase[k] is where table k starts
  // among the object ids and objects_ is the total. Example: table sizes 3, 5, 2 and 4 give bases
  // 0, 3, 8 and 10, and 14 objects.
  void Measure() {
    plan_.stepCount = LiveStepCount(fig_);
    plan_.livePoints = LivePointCount(fig_);
    plan_.stepRows = StepRows(fig_);
    for (int k = 0; k < 4; ++k) plan_.tableRows[static_cast<std::size_t>(k)] = TableRows(fig_, static_cast<ObjKind>(k));
    objects_ = 0;
    for (int k = 0; k < 4; ++k) {
      plan_.objectBase[static_cast<std::size_t>(k)] = objects_;
      objects_ += plan_.tableRows[static_cast<std::size_t>(k)];
    }
  }

  // The object id of a slot that names a row of a table, else -1.
  int Object(int kind, int row) const {
    if (kind < 0 || kind > 3 || row < 1 || row >= plan_.tableRows[static_cast<std::size_t>(kind)]) return -1;
    return plan_.ObjectId(static_cast<ObjKind>(kind), row);
  }

  // Each live step gets its slots resolved against its code's layout. Entry 0 is unused.
  void PlanSteps() {
    plan_.steps.assign(static_cast<std::size_t>(plan_.stepCount) + 1, {});
    for (int s = 1; s <= plan_.stepCount; ++s) plan_.steps[static_cast<std::size_t>(s)] = PlanStepRow(fig_, s);
  }

  // A point gets a placing node only when it is independent and has a binding other than BindFree;
  // its node id follows all the step ids, in point order. Example: stepCount 4 with bound points 2
  // and 7 gives bindingOf[2]=4, bindingOf[7]=5 and nodes_=6. Every other point keeps -1.
  void FindBindings() {
    plan_.bindingOf.assign(static_cast<std::size_t>(plan_.tableRows[KindPoint]), -1);
    plan_.bindingPoint.clear();
    for (int p = 1; p <= plan_.livePoints; ++p) {
      const PointObj& point = fig_.Points[static_cast<std::size_t>(p)];
      if (point.Independent == 0 || point.BindKind == BindFree) continue;
      plan_.bindingOf[static_cast<std::size_t>(p)] = plan_.stepCount + static_cast<int>(plan_.bindingPoint.size());
      plan_.bindingPoint.push_back(static_cast<i16>(p));
    }
    plan_.boundPoints = static_cast<int>(plan_.bindingPoint.size());
    nodes_ = plan_.stepCount + plan_.boundPoints;
  }

  // A slot naming no table row arrives as -1 and adds nothing. Each read is kept twice: by node,
  // for ordering, and by object, for finding readers.
  void Read(int node, int object) {
    if (object < 0) return;
    reads_.push_back({node, object});
    readsByObject_.push_back({object, node});
  }
  void Write(int node, int object) {
    if (object >= 0) writes_.push_back({object, node});
  }

  // The object a point row is bound to, or -1.
  int Parent(int point) const {
    if (point < 1 || point >= plan_.tableRows[KindPoint]) return -1;
    const PointObj& p = fig_.Points[static_cast<std::size_t>(point)];
    switch (p.BindKind) {
      case BindToPoint: return Object(KindPoint, p.BindIndex);
      case BindToLine: return Object(KindLine, p.BindIndex);
      case BindToCircle: return Object(KindCircle, p.BindIndex);
      default: return -1;
    }
  }

  // A step's node id is its row minus 1. Both the raw slots (up to the first empty one) and the
  // slots resolved by the layout are recorded, so a slot of the wrong kind still counts through
  // its raw form. A CALC step also reads the number rows its formula names, and a PBND step reads
  // the parent of the point it places, because their layouts list no inputs.
  void CollectReadsAndWrites() {
    for (int s = 1; s <= plan_.stepCount; ++s) {
      const int node = s - 1;
      const ConstructionStep& step = fig_.Steps[static_cast<std::size_t>(s)];
      const PlannedStep& planned = plan_.steps[static_cast<std::size_t>(s)];
      // What the step's state is made of, and what its evaluator reads.
      for (int i = 1; i <= kSlots && !EmptyInput(step.In[i]); ++i) Read(node, Object(step.In[i].Kind, step.In[i].Index));
      for (int i = 1; i <= planned.inputs; ++i)
        Read(node, Object(planned.inKind[static_cast<std::size_t>(i)], planned.in[static_cast<std::size_t>(i)]));
      if (planned.code == CodeId::CALC && planned.out[1] != 0) {
        const auto formula = fig_.Numbers[static_cast<std::size_t>(planned.out[1])].Formula.view();
        for (int row : ParseStoredExpression(formula).operandRows) Read(node, Object(KindNumber, row));
      }
      if (planned.code == CodeId::PBND && planned.out[1] != 0) Read(node, Parent(planned.out[1]));
      // What it marks and what its evaluator writes.
      for (int i = 1; i <= kSlots && !step.Out[i].IsEmpty(); ++i) Write(node, Object(step.Out[i].Kind, step.Out[i].Index));
      for (int i = 1; i <= planned.outputs; ++i)
        Write(node, Object(planned.outKind[static_cast<std::size_t>(i)], planned.out[static_cast<std::size_t>(i)]));
    }
    // A placing is listed among the readers of its own point, so a change to that point reaches
    // it. For ordering, though, it reads only the parent object.
    for (int k = 0; k < plan_.boundPoints; ++k) {
      const int node = plan_.stepCount + k;
      const int point = plan_.bindingPoint[static_cast<std::size_t>(k)];
      readsByObject_.push_back({Object(KindPoint, point), node});
      Read(node, Parent(point));
    }
  }

  // Each node comes after the last writers of what it reads: the placing of
  // a bound point, or else the steps that write the object. A placing comes
  // after the steps that write its own point.
  void LinkPredecessors() {
    std::vector<std::pair<int, int>> preds;  // (node, predecessor)
    auto addWritersOf = [&](int node, int object) {
      const int from = plan_.producerStart[static_cast<std::size_t>(object)];
      const int to = plan_.producerStart[static_cast<std::size_t>(object) + 1];
      for (int i = from; i < to; ++i) preds.push_back({node, plan_.producers[static_cast<std::size_t>(i)]});
    };
    for (const auto& [node, object] : reads_) {
      // Subtracting the id of point row 0 recovers the point row. An id from another table falls
      // outside 1..rows and is treated as a non-point.
      const int point = object - plan_.ObjectId(KindPoint, 0);
      const bool isPoint = point >= 1 && point < plan_.tableRows[KindPoint];
      const int placing = isPoint ? plan_.bindingOf[static_cast<std::size_t>(point)] : -1;
      if (placing >= 0)
        preds.push_back({node, placing});
      else
        addWritersOf(node, object);
    }
    for (int k = 0; k < plan_.boundPoints; ++k)
      addWritersOf(plan_.stepCount + k, plan_.ObjectId(KindPoint, plan_.bindingPoint[static_cast<std::size_t>(k)]));
    // Steps that write the same object (a damaged file) keep their row
    // order, and a later one is evaluated again whenever an earlier one is,
    // so that the last of them has the last word, as in a whole evaluation.
    for (int object = 0; object < objects_; ++object) {
      const int from = plan_.producerStart[static_cast<std::size_t>(object)];
      const int to = plan_.producerStart[static_cast<std::size_t>(object) + 1];
      // A table's writers are stored in the order they were added, which is step row order.
      // Writers p1, p2 and p3 give the edges p1 before p2 and p2 before p3. A step listed twice
      // for one object, once raw and once resolved, adds no self-edge, because of the earlier !=
      // later test.
      for (int i = from + 1; i < to; ++i) {
        const int earlier = plan_.producers[static_cast<std::size_t>(i) - 1], later = plan_.producers[static_cast<std::size_t>(i)];
        if (earlier != later) preds.push_back({later, earlier});
      }
    }
    // The predecessor lists drive the ordering. The reversed lists, kept in the plan as
    // dependents, let ClosureIn walk forward from a changed node.
    Adjacency{predStart_, preds_}.Build(nodes_, preds);
    std::vector<std::pair<int, int>> reverse;
    reverse.reserve(preds.size());
    for (const auto& [node, pred] : preds) reverse.push_back({pred, node});
    Adjacency{plan_.dependentStart, plan_.dependents}.Build(nodes_, reverse);
  }

  // The rows in their own order: each step followed by the placings of the
  // points it makes, then the placings of points no step makes.
  std::vector<int> NaturalOrder() const {
    std::vector<int> natural;
    natural.reserve(static_cast<std::size_t>(nodes_));
    std::vector<std::uint8_t> placed(static_cast<std::size_t>(plan_.boundPoints), 0);
    for (int s = 1; s <= plan_.stepCount; ++s) {
      natural.push_back(s - 1);
      const ConstructionStep& step = fig_.Steps[static_cast<std::size_t>(s)];
      for (int i = 1; i <= kSlots; ++i) {
        const ObjRef out = step.Out[i];
        if (out.Kind != KindPoint || Object(KindPoint, out.Index) < 0) continue;
        const int placing = plan_.bindingOf[static_cast<std::size_t>(out.Index)];
        // A point made by several steps, or named twice, gets its placing only once, right after
        // the first step that makes it.
        if (placing < 0 || placed[static_cast<std::size_t>(placing - plan_.stepCount)]) continue;
        placed[static_cast<std::size_t>(placing - plan_.stepCount)] = 1;
        natural.push_back(placing);
      }
    }
    for (int k = 0; k < plan_.boundPoints; ++k)
      if (!placed[static_cast<std::size_t>(k)]) natural.push_back(plan_.stepCount + k);
    return natural;
  }

  // A node that is its own predecessor forms a cycle on its own, which the size of a one-node
  // component does not show.
  bool ReadsItself(int node) const {
    for (int i = predStart_[static_cast<std::size_t>(node)]; i < predStart_[static_cast<std::size_t>(node) + 1]; ++i)
      if (preds_[static_cast<std::size_t>(i)] == node) return true;
    return false;
  }

  // Every node of the component gets its position in order, but only nodes outside cycles enter
  // evaluation. A lone self-reading step sets readsOwnOutput, and a lone self-bound placing sets
  // boundToItself. A component of two steps sets neither flag and lists both steps, sorted.
  void Emit(std::span<const int> component) {
    const bool cycle = component.size() > 1 || ReadsItself(component.front());
    FigureCycle found;
    for (int node : component) {
      const PlanNode n = plan_.NodeAt(node);
      plan_.positionOf[static_cast<std::size_t>(node)] = static_cast<int>(plan_.order.size());
      plan_.order.push_back(n);
      plan_.orderInCycle.push_back(cycle ? 1 : 0);
      if (!cycle) {
        plan_.evaluation.push_back(n);
        continue;
      }
      // stepInCycle is indexed by step row; pointInCycle is indexed by point row.
      if (n.kind == PlanNode::Kind::Step) {
        plan_.stepInCycle[static_cast<std::size_t>(n.row)] = 1;
        found.steps.push_back(n.row);
      } else {
        plan_.pointInCycle[static_cast<std::size_t>(n.row)] = 1;
        found.boundPoints.push_back(n.row);
      }
    }
    if (!cycle) return;
    std::sort(found.steps.begin(), found.steps.end());
    std::sort(found.boundPoints.begin(), found.boundPoints.end());
    found.readsOwnOutput = component.size() == 1 && !found.steps.empty();
    found.boundToItself = component.size() == 1 && !found.boundPoints.empty();
    plan_.cycles.push_back(std::move(found));
  }

  // Tarjan's strongly connected components over the "reads" edges, without
  // recursion: a component is complete only after everything it reads, so
  // the components come out in an order of evaluation. Started from the rows
  // in their own order, a figure whose steps read only earlier rows keeps
  // that order exactly.
  void OrderNodes() {
    const auto n = static_cast<std::size_t>(nodes_);
    plan_.order.clear();
    plan_.order.reserve(n);
    plan_.orderInCycle.clear();
    plan_.orderInCycle.reserve(n);
    plan_.evaluation.clear();
    plan_.evaluation.reserve(n);
    plan_.cycles.clear();
    plan_.positionOf.assign(n, -1);
    plan_.stepInCycle.assign(static_cast<std::size_t>(plan_.stepCount) + 1, 0);
    plan_.pointInCycle.assign(static_cast<std::size_t>(plan_.tableRows[KindPoint]), 0);

    // index is a node's visit number (-1 while unvisited). low is the smallest visit number the
    // node reaches among nodes still on the stack. calls replaces recursion, with a cursor into
    // each node's predecessor list.
    std::vector<int> index(n, -1), low(n, 0);
    std::vector<std::uint8_t> onStack(n, 0);
    std::vector<int> stack;
    std::vector<std::pair<int, int>> calls;  // node, next predecessor to look at
    int counter = 0;
    auto enter = [&](int v) {
      index[static_cast<std::size_t>(v)] = low[static_cast<std::size_t>(v)] = counter++;
      stack.push_back(v);
      onStack[static_cast<std::size_t>(v)] = 1;
      calls.push_back({v, predStart_[static_cast<std::size_t>(v)]});
    };
    for (int root : NaturalOrder()) {
      if (index[static_cast<std::size_t>(root)] >= 0) continue;
      enter(root);
      while (!calls.empty()) {
        auto& [v, next] = calls.back();
        const auto vi = static_cast<std::size_t>(v);
        // A predecessor still on the stack lowers low, since it belongs to the current component.
        // One already emitted in an earlier component changes nothing.
        if (next < predStart_[vi + 1]) {
          const int w = preds_[static_cast<std::size_t>(next++)];
          const auto wi = static_cast<std::size_t>(w);
          if (index[wi] < 0) {
            enter(w);  // invalidates v and next
          } else if (onStack[wi]) {
            low[vi] = std::min(low[vi], index[wi]);
          }
          // Returning to the top of the loop fetches calls.back() afresh, because enter may have
          // moved the vector's storage.
          continue;
        }
        // All predecessors are done. done is copied before the pop, because v refers into calls.
        // Passing low up to the caller's frame does what the recursive form does after its call.
        const int done = v;
        calls.pop_back();
        const auto di = static_cast<std::size_t>(done);
        if (!calls.empty()) {
          const auto ui = static_cast<std::size_t>(calls.back().first);
          low[ui] = std::min(low[ui], low[di]);
        }
        // A node whose low equals its index is the root of a component: it and every node above it
        // on the stack form that component.
        if (low[di] != index[di]) continue;
        // base() minus 1 turns the reverse iterator into an iterator to the root's own element.
        const auto first = std::find(stack.rbegin(), stack.rend(), done).base() - 1;
        // The span points into stack, so Emit has to run before the erase.
        const std::span<const int> component(&*first, static_cast<std::size_t>(stack.end() - first));
        for (int c : component) onStack[static_cast<std::size_t>(c)] = 0;
        Emit(component);
        stack.erase(first, stack.end());
      }
    }
  }

  const Figure& fig_;
  EvaluationPlan& plan_;
  int objects_ = 0;
  int nodes_ = 0;
  std::vector<std::pair<int, int>> reads_;          // (node, object)
  std::vector<std::pair<int, int>> readsByObject_;  // (object, node)
  std::vector<std::pair<int, int>> writes_;         // (object, node)
  std::vector<int> predStart_, preds_;
};

// A 64-bit digest built word by word.
class Digest {
 public:
  // Each word is mixed into the state by an add-and-shift step followed by a multiplication, so
  // the order of the words matters.
  void Add(std::uint64_t word) {
    h_ ^= word + 0x9E3779B97F4A7C15ull + (h_ << 6) + (h_ >> 2);
    h_ *= 0xFF51AFD7ED558CCDull;
  }
  // The kind goes in bits 16 to 31 and the index in the low 16 bits, both as 16-bit unsigned
  // patterns.
  void AddSlot(ObjRef ref) {
    Add((static_cast<std::uint64_t>(static_cast<std::uint16_t>(ref.Kind)) << 16) |
        static_cast<std::uint16_t>(ref.Index));
  }
  // Bytes are packed eight to a word, the first byte highest. The length word first keeps apart
  // texts that pack into equal words, such as one with leading zero bytes. The final, possibly
  // empty, word is always added.
  void AddText(std::string_view text) {
    Add(text.size());
    std::uint64_t word = 0;
    std::size_t used = 0;
    for (char c : text) {
      word = (word << 8) | static_cast<unsigned char>(c);
      if (++used == 8) {
        Add(word);
        word = 0;
        used = 0;
      }
    }
    Add(word);
  }
  std::uint64_t value() const { return h_; }

 private:
  std::uint64_t h_ = 0x243F6A8885A308D3ull;
};

}  // namespace

// An id below stepCount is a step, with row = id + 1. Higher ids index bindingPoint. Example: with
// stepCount 4, id 5 gives the placing of bindingPoint[1].
PlanNode EvaluationPlan::NodeAt(int id) const {
  if (id < stepCount) return {PlanNode::Kind::Step, static_cast<i16>(id + 1)};
  return {PlanNode::Kind::Binding, bindingPoint[static_cast<std::size_t>(id - stepCount)]};
}

// Each slot is resolved against the code's layout. A slot whose kind differs from the expected
// one, or whose row is outside its table, becomes 0, so the evaluators see only rows of the right
// table. A row outside the step table gives the default planned step.
PlannedStep PlanStepRow(const Figure& fig, int s) {
  PlannedStep planned;
  if (s < 1 || s >= StepRows(fig)) return planned;
  const ConstructionStep& step = fig.Steps[static_cast<std::size_t>(s)];
  const CodeLayout& layout = LayoutOf(step.Code.id());
  auto resolve = [&](ObjRef slot, ObjKind expected) {
    return slot.Kind == expected && ValidRow(fig, expected, slot.Index) ? slot.Index : i16{0};
  };
  planned.code = step.Code.id();
  planned.family = step.Code.family();
  planned.evaluated = layout.evaluated;
  planned.inputs = layout.inputs;
  planned.outputs = layout.outputs;
  for (std::size_t i = 1; i <= layout.inputs; ++i) {
    planned.inKind[i] = layout.in[i];
    planned.in[i] = resolve(step.In[i], layout.in[i]);
  }
  for (std::size_t i = 1; i <= layout.outputs; ++i) {
    planned.outKind[i] = layout.out[i];
    planned.out[i] = resolve(step.Out[i], layout.out[i]);
  }
  return planned;
}

EvaluationPlan MakeEvaluationPlan(const Figure& fig) {
  EvaluationPlan plan;
  PlanBuilder(fig, plan).Build();
  // The fingerprint is taken from the same figure the plan was built from, so CurrentPlan can
  // later tell whether the plan still fits.
  plan.fingerprint = PlanFingerprint(fig);
  return plan;
}

// Covers what the plan is built from: the counts, the table sizes, each live step's code, family
// and slots, a CALC step's formula, and each live point's binding. Bit 40 marks a placed point, so
// one whose binding kind and index are both 0 still differs from an unplaced point, which adds 0.
// Coordinates and number values are not included, so moving things keeps the plan.
std::uint64_t PlanFingerprint(const Figure& fig) {
  Digest d;
  const int steps = LiveStepCount(fig);
  const int points = LivePointCount(fig);
  d.Add(static_cast<std::uint64_t>(steps));
  d.Add(static_cast<std::uint64_t>(points));
  d.Add(static_cast<std::uint64_t>(StepRows(fig)));
  for (int k = 0; k < 4; ++k) d.Add(static_cast<std::uint64_t>(TableRows(fig, static_cast<ObjKind>(k))));
  for (int s = 1; s <= steps; ++s) {
    const ConstructionStep& step = fig.Steps[static_cast<std::size_t>(s)];
    d.Add(static_cast<std::uint64_t>(step.Code.id()) | (static_cast<std::uint64_t>(step.Code.family()) << 8));
    for (int i = 1; i <= kSlots; ++i) {
      d.AddSlot(step.In[i]);
      d.AddSlot(step.Out[i]);
    }
    const ObjRef out = step.Out[1];
    if (step.Code.id() == CodeId::CALC && out.Kind == KindNumber && out.Index >= 1 &&
        out.Index < static_cast<int>(fig.Numbers.size()))
      d.AddText(fig.Numbers[static_cast<std::size_t>(out.Index)].Formula.view());
  }
  for (int p = 1; p <= points; ++p) {
    const PointObj& point = fig.Points[static_cast<std::size_t>(p)];
    const bool placed = point.Independent != 0 && point.BindKind != BindFree;
    d.Add(placed ? (static_cast<std::uint64_t>(static_cast<std::uint16_t>(point.BindKind)) << 16) |
                       static_cast<std::uint16_t>(point.BindIndex) | (1ull << 40)
                 : 0);
  }
  return d.value();
}

// The cache sits in the figure's Plan member, reachable through a const figure. A rebuild swaps in
// a new plan object, so a reference should not be kept across edits that change the fingerprint.
EvaluationPlan& CurrentPlan(const Figure& fig) {
  std::shared_ptr<EvaluationPlan>& slot = fig.Plan.get();
  const std::uint64_t fingerprint = PlanFingerprint(fig);
  if (!slot || slot->fingerprint != fingerprint) slot = std::make_shared<EvaluationPlan>(MakeEvaluationPlan(fig));
  return *slot;
}

// Never builds a plan. It accepts the cached plan by comparing counts and table sizes only, which
// is cheaper than computing the fingerprint.
EvaluationPlan* FittingPlan(const Figure& fig) {
  EvaluationPlan* plan = fig.Plan.get().get();
  if (plan == nullptr) return nullptr;
  if (plan->stepCount != LiveStepCount(fig) || plan->livePoints != LivePointCount(fig) ||
      plan->stepRows != StepRows(fig))
    return nullptr;
  for (int k = 0; k < 4; ++k)
    if (plan->tableRows[static_cast<std::size_t>(k)] != TableRows(fig, static_cast<ObjKind>(k))) return nullptr;
  return plan;
}

DependencyClosure ClosureOf(const Figure& fig, std::span<const ObjRef> moved) {
  return ClosureIn(CurrentPlan(fig), fig, moved);
}

// Seeds from each moved object: the steps that write it, the nodes that read it, and its placing
// if it is bound. The list ends at the first empty ref, and refs outside the tables are skipped.
// The queue then grows breadth-first over the dependents, each node queued once.
DependencyClosure ClosureIn(const EvaluationPlan& plan, const Figure& fig, std::span<const ObjRef> moved) {
  DependencyClosure closure;
  for (int k = 0; k < 4; ++k)
    closure.objects[static_cast<std::size_t>(k)].assign(static_cast<std::size_t>(plan.tableRows[static_cast<std::size_t>(k)]), 0);
  closure.steps.assign(static_cast<std::size_t>(plan.stepCount) + 1, 0);
  const int nodes = plan.stepCount + plan.boundPoints;
  std::vector<std::uint8_t> reached(static_cast<std::size_t>(nodes), 0);
  std::vector<int> queue;
  auto reach = [&](int node) {
    if (reached[static_cast<std::size_t>(node)]) return;
    reached[static_cast<std::size_t>(node)] = 1;
    queue.push_back(node);
  };
  auto reachAll = [&](const std::vector<int>& start, const std::vector<int>& values, int key) {
    for (int i = start[static_cast<std::size_t>(key)]; i < start[static_cast<std::size_t>(key) + 1]; ++i)
      reach(values[static_cast<std::size_t>(i)]);
  };
  for (const ObjRef& ref : moved) {
    if (ref.IsEmpty()) break;
    if (ref.Kind < 0 || ref.Kind > 3 || ref.Index < 1 || ref.Index >= plan.tableRows[static_cast<std::size_t>(ref.Kind)])
      continue;
    closure.objects[static_cast<std::size_t>(ref.Kind)][static_cast<std::size_t>(ref.Index)] = 1;
    const int object = plan.ObjectId(static_cast<ObjKind>(ref.Kind), ref.Index);
    reachAll(plan.producerStart, plan.producers, object);
    reachAll(plan.readerStart, plan.readers, object);
    if (ref.Kind == KindPoint && plan.bindingOf[static_cast<std::size_t>(ref.Index)] >= 0)
      reach(plan.bindingOf[static_cast<std::size_t>(ref.Index)]);
  }
  for (std::size_t i = 0; i < queue.size(); ++i) reachAll(plan.dependentStart, plan.dependents, queue[i]);

  // Walking plan.order rather than the queue gives the nodes in evaluation order. Reached nodes in
  // cycles are left out. Every output a reached step writes, raw or resolved, is marked, as is
  // each point a reached placing places.
  for (std::size_t i = 0; i < plan.order.size(); ++i) {
    const PlanNode n = plan.order[i];
    const int id = n.kind == PlanNode::Kind::Step ? n.row - 1 : plan.bindingOf[static_cast<std::size_t>(n.row)];
    if (!reached[static_cast<std::size_t>(id)] || plan.orderInCycle[i]) continue;  // a cycle stays missing
    closure.nodes.push_back(n);
    if (n.kind == PlanNode::Kind::Binding) {
      closure.objects[KindPoint][static_cast<std::size_t>(n.row)] = 1;
      continue;
    }
    closure.steps[static_cast<std::size_t>(n.row)] = 1;
    const ConstructionStep& step = fig.Steps[static_cast<std::size_t>(n.row)];
    const PlannedStep& planned = plan.steps[static_cast<std::size_t>(n.row)];
    for (int s = 1; s <= kSlots && !step.Out[s].IsEmpty(); ++s) {
      const ObjRef out = step.Out[s];
      if (out.Kind >= 0 && out.Kind <= 3 && out.Index >= 1 && out.Index < plan.tableRows[static_cast<std::size_t>(out.Kind)])
        closure.objects[static_cast<std::size_t>(out.Kind)][static_cast<std::size_t>(out.Index)] = 1;
    }
    for (int s = 1; s <= planned.outputs; ++s)
      if (planned.out[static_cast<std::size_t>(s)] != 0)
        closure.objects[static_cast<std::size_t>(planned.outKind[static_cast<std::size_t>(s)])]
                       [static_cast<std::size_t>(planned.out[static_cast<std::size_t>(s)])] = 1;
  }
  return closure;
}

// Uses only a fitting plan, so while none is cached every point reads as outside a cycle.
bool PointInCycle(const Figure& fig, int point) {
  const EvaluationPlan* plan = FittingPlan(fig);
  return plan != nullptr && point >= 0 && static_cast<std::size_t>(point) < plan->pointInCycle.size() &&
         plan->pointInCycle[static_cast<std::size_t>(point)] != 0;
}

// Null when no fitting plan is cached or when its drag is not active.
const DependencyClosure* CurrentDragClosure(const Figure& fig) {
  const EvaluationPlan* plan = FittingPlan(fig);
  return plan != nullptr && plan->dragActive ? &plan->drag : nullptr;
}

}  // namespace vt
