#include "numbers/Labels.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <queue>
#include <vector>

#include "model/NumberText.h"
#include "model/Utf8.h"
#include "numbers/Expression.h"

namespace vt {
namespace {

template <class Row>
std::string NameIn(const std::vector<Row>& table, int row) {
  if (row < 0 || row >= static_cast<int>(table.size())) return {};
  return table[static_cast<std::size_t>(row)].Name.str();
}

// The name of an object as a label reads it: empty for an object whose name
// is hidden (see BuildLabels).
using NameReader = std::function<std::string(ObjRef)>;

// The expression with names: each operand by its name, or by its value when
// it has none ("AB+CD*2").
std::string CalcLabel(const Figure& fig, const ConstructionStep& step, const NameReader& name) {
  const int out = step.Out[1].Index;
  if (out < 1 || out >= TableRows(fig, KindNumber)) return {};
  const StoredExpression parsed = ParseStoredExpression(fig.Numbers[static_cast<std::size_t>(out)].Formula.view());
  std::string label;
  for (std::size_t i = 0; i < parsed.operandRows.size(); ++i) {
    const int row = parsed.operandRows[i];
    const bool inTable = row >= 0 && row < TableRows(fig, KindNumber);
    std::string text = inTable ? name({KindNumber, static_cast<i16>(row)}) : std::string();
    if (text.empty()) {
      text = PlainNumber(inTable ? fig.Numbers[static_cast<std::size_t>(row)].Value : 0.0);
    }
    label += text;
    if (i < parsed.operators.size()) label += parsed.operators[i];
  }
  return label;
}

// How many of the input slots 1, 2, 3 the label of `code` names; -1 for an
// expression (its operands), 0 for a code without a label.
int NamedInputs(CodeId code) {
  switch (code) {
    case CodeId::NLC:
    case CodeId::NRC:
    case CodeId::NSIN:
    case CodeId::NCOS:
    case CodeId::NTAN: return 1;
    case CodeId::L1:
    case CodeId::ND2P:
    case CodeId::ND2L:
    case CodeId::NDLC:
    case CodeId::ND2C:
    case CodeId::NDPC:
    case CodeId::NDPL:
    case CodeId::NA2L: return 2;
    case CodeId::NA3P:
    case CodeId::NA3Plus:
    case CodeId::NA3M:
    case CodeId::NA3Star:
    case CodeId::NAR3:
    case CodeId::NARPlus: return 3;
    case CodeId::CALC: return -1;
    default: return 0;
  }
}

std::optional<std::string> LabelOf(const Figure& fig, const ConstructionStep& step, const NameReader& name) {
  const std::string n1 = name(step.In[1]);
  const std::string n2 = name(step.In[2]);
  const std::string n3 = name(step.In[3]);
  switch (step.Code.id()) {
    case CodeId::L1:
    case CodeId::ND2P: return n1 + n2;
    case CodeId::NA3P:
    case CodeId::NA3Plus:
    case CodeId::NA3M:
    case CodeId::NA3Star: return "∠" + n1 + n2 + n3;
    case CodeId::NAR3:
    case CodeId::NARPlus: return "Δ" + n1 + n2 + n3;
    case CodeId::ND2L: return "距離(直線" + n1 + ", 直線" + n2 + ")";
    case CodeId::NDLC: return "距離(直線" + n1 + ", 円" + n2 + ")";
    case CodeId::ND2C: return "距離(円" + n1 + ", 円" + n2 + ")";
    case CodeId::NDPC: return "距離(" + n1 + ", 円" + n2 + ")";
    case CodeId::NDPL: return "距離(" + n1 + ", 直線" + n2 + ")";
    case CodeId::NA2L: return "角度(直線" + n1 + ", 直線" + n2 + ")";
    case CodeId::NLC: return "円" + n1 + "の円周";
    case CodeId::NRC: return "円" + n1 + "の半径";
    case CodeId::NSIN: return "SIN(" + n1 + ")";
    case CodeId::NCOS: return "COS(" + n1 + ")";
    case CodeId::NTAN: return "TAN(" + n1 + ")";
    case CodeId::CALC: return CalcLabel(fig, step, name);
    default: return std::nullopt;
  }
}

// Object ids over the four tables, for the order of the labels.
class ObjectIds {
 public:
  explicit ObjectIds(const Figure& fig) {
    for (int k = 0; k < 4; ++k) {
      base_[static_cast<std::size_t>(k)] = count_;
      count_ += TableRows(fig, static_cast<ObjKind>(k));
    }
  }
  int Count() const { return count_; }
  // The id of the row a slot names, -1 for a slot that names no row.
  int Of(const Figure& fig, ObjRef ref) const {
    if (ref.Kind < 0 || ref.Kind > 3 || ref.Index < 1 || ref.Index >= TableRows(fig, static_cast<ObjKind>(ref.Kind)))
      return -1;
    return base_[static_cast<std::size_t>(ref.Kind)] + ref.Index;
  }

 private:
  std::array<int, 4> base_{};
  int count_ = 0;
};

}  // namespace

void BuildLabels(Figure& fig) {
  const int last = LiveStepCount(fig);
  const ObjectIds ids(fig);
  // The labelled steps, in row order, and the object each names.
  std::vector<int> steps;
  std::vector<int> writes;
  for (int s = 1; s <= last; ++s) {
    const ConstructionStep& step = fig.Steps[static_cast<std::size_t>(s)];
    // Row 0 of a table is never used: a step without an output keeps its hands off it.
    if (step.Out[1].Index < 1 || NamedInputs(step.Code.id()) == 0) continue;
    steps.push_back(s);
    writes.push_back(ids.Of(fig, step.Out[1]));
  }
  const auto n = steps.size();
  if (n == 0) return;

  // A label is built after the labels it reads: after the last step that
  // names each object it names. Steps that name the same object keep their
  // row order, so the last of them has the last word. For a figure whose
  // steps read only earlier rows this is the row order itself.
  std::vector<int> lastWriter(static_cast<std::size_t>(ids.Count()), -1);
  std::vector<std::pair<int, int>> edges;  // (before, after)
  for (std::size_t i = 0; i < n; ++i) {
    const int object = writes[i];
    if (object < 0) continue;
    int& writer = lastWriter[static_cast<std::size_t>(object)];
    if (writer >= 0) edges.push_back({writer, static_cast<int>(i)});
    writer = static_cast<int>(i);
  }
  auto namedObjects = [&](std::size_t i, const std::function<void(int)>& visit) {
    const ConstructionStep& step = fig.Steps[static_cast<std::size_t>(steps[i])];
    const int named = NamedInputs(step.Code.id());
    if (named > 0) {
      for (int k = 1; k <= named; ++k) visit(ids.Of(fig, step.In[k]));
      return;
    }
    const int out = step.Out[1].Index;
    if (out >= TableRows(fig, KindNumber)) return;
    for (int row : ParseStoredExpression(fig.Numbers[static_cast<std::size_t>(out)].Formula.view()).operandRows)
      if (row >= 1 && row < TableRows(fig, KindNumber)) visit(ids.Of(fig, {KindNumber, static_cast<i16>(row)}));
  };
  for (std::size_t i = 0; i < n; ++i)
    namedObjects(i, [&](int object) {
      if (object >= 0 && lastWriter[static_cast<std::size_t>(object)] >= 0)
        edges.push_back({lastWriter[static_cast<std::size_t>(object)], static_cast<int>(i)});
    });

  std::vector<int> start(n + 1, 0), after(edges.size()), waiting(n, 0);
  for (const auto& [from, to] : edges) {
    ++start[static_cast<std::size_t>(from) + 1];
    ++waiting[static_cast<std::size_t>(to)];
  }
  for (std::size_t i = 0; i < n; ++i) start[i + 1] += start[i];
  {
    std::vector<int> next(start.begin(), start.end() - 1);
    for (const auto& [from, to] : edges) after[static_cast<std::size_t>(next[static_cast<std::size_t>(from)]++)] = to;
  }

  // Ready steps by row: the earliest first.
  std::priority_queue<int, std::vector<int>, std::greater<>> ready;
  for (std::size_t i = 0; i < n; ++i)
    if (waiting[i] == 0) ready.push(static_cast<int>(i));
  std::vector<std::uint8_t> done(n, 0);
  const NameReader plainName = [&](ObjRef ref) { return ObjectName(fig, ref); };
  while (!ready.empty()) {
    const auto i = static_cast<std::size_t>(ready.top());
    ready.pop();
    done[i] = 1;
    const ConstructionStep& step = fig.Steps[static_cast<std::size_t>(steps[i])];
    if (auto label = LabelOf(fig, step, plainName)) SetObjectName(fig, step.Out[1], *label);
    for (int k = start[i]; k < start[i + 1]; ++k)
      if (--waiting[static_cast<std::size_t>(after[static_cast<std::size_t>(k)])] == 0) ready.push(after[static_cast<std::size_t>(k)]);
  }

  // What is left reads its own label through a cycle, or reads such a
  // label. Their names would change at every rebuild; they read the names
  // that come out of the cycle as empty instead, so that every rebuild
  // gives the same names.
  std::vector<std::uint8_t> hidden(static_cast<std::size_t>(ids.Count()), 0);
  for (std::size_t i = 0; i < n; ++i)
    if (!done[i] && writes[i] >= 0) hidden[static_cast<std::size_t>(writes[i])] = 1;
  const NameReader cutName = [&](ObjRef ref) {
    const int object = ids.Of(fig, ref);
    return object >= 0 && hidden[static_cast<std::size_t>(object)] ? std::string() : ObjectName(fig, ref);
  };
  for (std::size_t i = 0; i < n; ++i) {
    if (done[i]) continue;
    const ConstructionStep& step = fig.Steps[static_cast<std::size_t>(steps[i])];
    if (auto label = LabelOf(fig, step, cutName)) SetObjectName(fig, step.Out[1], *label);
  }
}

std::string ObjectName(const Figure& fig, ObjRef ref) {
  switch (ref.Kind) {
    case KindNumber: return NameIn(fig.Numbers, ref.Index);
    case KindPoint: return NameIn(fig.Points, ref.Index);
    case KindLine: return NameIn(fig.Lines, ref.Index);
    case KindCircle: return NameIn(fig.Circles, ref.Index);
    default: return {};
  }
}

std::string FormatNumber(std::string_view text, int ketaDecimal) {
  if (text.find('E') != std::string_view::npos) return std::string(text);
  const std::size_t point = text.find('.');
  if (point == std::string_view::npos) return std::string(text);
  std::string_view decimals = text.substr(point + 1);
  decimals = decimals.substr(0, decimals.find('.'));
  const auto keta = static_cast<std::size_t>(std::max(ketaDecimal, 0));
  std::string kept(LeftChars(decimals, keta));
  kept.append(keta - std::min(keta, CharCount(kept)), ' ');
  std::string out(text.substr(0, point + 1));
  out += kept;
  return out;
}

}  // namespace vt
