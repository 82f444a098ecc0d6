#include "construct/Undo.h"

#include "construct/BindingCandidates.h"
#include "model/FigureEdit.h"

namespace vt {

struct UndoAccess {
  static auto& Records(UndoJournal& journal) { return journal.records_; }
  static TableEnds& Last(UndoJournal& journal) { return journal.last_; }
};

namespace {

constexpr std::array<ObjKind, 4> kKinds = {KindNumber, KindPoint, KindLine, KindCircle};

bool IsObjectKind(int kind) { return kind >= KindNumber && kind <= KindCircle; }

bool NoneSmaller(const TableEnds& now, const TableEnds& before) {
  if (now.Steps < before.Steps) return false;
  for (ObjKind kind : kKinds)
    if (now.Counts[kind] < before.Counts[kind]) return false;
  return true;
}

// Undo takes the step's outputs off the ends of their tables; that is only
// right when they are the last rows there, as the commands leave them.
bool OutputsAreLastRows(const Figure& fig, const ConstructionStep& step) {
  std::array<int, 4> taken{};
  for (int slot = 1; slot <= kSlots; ++slot) {
    const ObjRef out = step.Out[slot];
    if (out.Index == 0) continue;
    if (!IsObjectKind(out.Kind)) return false;
    ++taken[out.Kind];
  }
  for (int slot = 1; slot <= kSlots; ++slot) {
    const ObjRef out = step.Out[slot];
    if (out.Index == 0) continue;
    if (out.Index > fig.ObjCount[out.Kind] || out.Index <= fig.ObjCount[out.Kind] - taken[out.Kind]) return false;
  }
  return true;
}

void RemoveLastRow(Figure& fig, ObjKind kind) {
  ReleaseBindingsTo(fig, {kind, fig.ObjCount[kind]});
  RemoveLastObject(fig, kind);
}

// Number rows that a step among 1..steps reads or makes.
std::vector<bool> NumbersInUse(const Figure& fig, int steps) {
  std::vector<bool> used(static_cast<std::size_t>(TableRows(fig, KindNumber)), false);
  const auto mark = [&](ObjRef ref) {
    if (ref.Kind == KindNumber && ref.Index > 0 && static_cast<std::size_t>(ref.Index) < used.size())
      used[static_cast<std::size_t>(ref.Index)] = true;
  };
  for (int s = 1; s <= steps && s < StepRows(fig); ++s)
    for (int slot = 1; slot <= kSlots; ++slot) {
      mark(fig.Steps[s].In[slot]);
      mark(fig.Steps[s].Out[slot]);
    }
  return used;
}

bool Reads(const ConstructionStep& step, ObjRef ref) {
  for (int slot = 1; slot <= kSlots; ++slot)
    if (step.In[slot] == ref) return true;
  return false;
}

}  // namespace

TableEnds EndsOf(const Figure& fig) {
  TableEnds ends;
  ends.Steps = fig.StepCount;
  for (ObjKind kind : kKinds) ends.Counts[kind] = fig.ObjCount[kind];
  return ends;
}

void UndoJournal::Reset(const Figure& fig) {
  records_.clear();
  last_ = EndsOf(fig);
}

void UndoJournal::Note(const Figure& fig) {
  const TableEnds now = EndsOf(fig);
  if (now == last_) return;
  if (NoneSmaller(now, last_))
    records_.push_back({last_, now});
  else
    records_.clear();
  last_ = now;
}

UndoResult UndoLastStep(Figure& fig, UndoJournal& journal) {
  auto& records = UndoAccess::Records(journal);
  const TableEnds now = EndsOf(fig);
  // The journal speaks for the tables only while they end where it left them.
  if (!records.empty() && !(records.back().After == now)) records.clear();
  const bool recorded = !records.empty();
  // Rows before the last command's stay whatever happens.
  const i16 numberFloor = recorded ? records.back().Before.Counts[KindNumber] : i16{0};

  if (recorded && records.back().Before.Steps == now.Steps) {
    // Rows of a command that appended no step.
    const TableEnds before = records.back().Before;
    for (ObjKind kind : kKinds)
      while (fig.ObjCount[kind] > before.Counts[kind]) RemoveLastRow(fig, kind);
    records.pop_back();
  } else {
    if (fig.StepCount <= 0 || fig.StepCount >= StepRows(fig)) return {UndoOutcome::NothingToUndo, {}};
    const ConstructionStep step = fig.Steps[fig.StepCount];
    if (!OutputsAreLastRows(fig, step)) return {UndoOutcome::Refused, std::string(kUndoOutOfOrderMessage)};
    for (int slot = kSlots; slot >= 1; --slot)
      if (step.Out[slot].Index != 0) RemoveLastRow(fig, static_cast<ObjKind>(step.Out[slot].Kind));
    RemoveLastStep(fig);
    // The numbers at the end of the table that this step alone read and no
    // step makes were appended for it. Without a journal the numbers that no
    // step reads go too (typed for an expression, which names them in its
    // text, or for a command that was cancelled): nothing else can own them.
    const std::vector<bool> used = NumbersInUse(fig, fig.StepCount);
    while (fig.ObjCount[KindNumber] > numberFloor) {
      const i16 row = fig.ObjCount[KindNumber];
      if (static_cast<std::size_t>(row) < used.size() && used[static_cast<std::size_t>(row)]) break;
      if (recorded && !Reads(step, {KindNumber, row})) break;
      RemoveLastRow(fig, KindNumber);
    }
    if (recorded) {
      // With its last step the command's other rows go too (numbers typed
      // in the expression dialog, which its formula names).
      const TableEnds before = records.back().Before;
      if (fig.StepCount <= before.Steps)
        for (ObjKind kind : kKinds)
          while (fig.ObjCount[kind] > before.Counts[kind]) RemoveLastRow(fig, kind);
      records.back().After = EndsOf(fig);
      if (records.back().After == before) records.pop_back();
    }
  }
  UndoAccess::Last(journal) = EndsOf(fig);
  return {};
}

}  // namespace vt
