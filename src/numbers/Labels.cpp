#include "numbers/Labels.h"

#include <algorithm>
#include <optional>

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

// The expression with names: each operand by its name, or by its value when
// it has none ("AB+CD*2").
std::string CalcLabel(const Figure& fig, const ConstructionStep& step) {
  const int out = step.Out[1].Index;
  if (out < 1 || out >= TableRows(fig, KindNumber)) return {};
  const StoredExpression parsed = ParseStoredExpression(fig.Numbers[static_cast<std::size_t>(out)].Formula.view());
  std::string label;
  for (std::size_t i = 0; i < parsed.operandRows.size(); ++i) {
    const int row = parsed.operandRows[i];
    std::string name = NameIn(fig.Numbers, row);
    if (name.empty()) {
      const bool inTable = row >= 0 && row < TableRows(fig, KindNumber);
      name = PlainNumber(inTable ? fig.Numbers[static_cast<std::size_t>(row)].Value : 0.0);
    }
    label += name;
    if (i < parsed.operators.size()) label += parsed.operators[i];
  }
  return label;
}

std::optional<std::string> LabelOf(const Figure& fig, const ConstructionStep& step) {
  const std::string n1 = ObjectName(fig, step.In[1]);
  const std::string n2 = ObjectName(fig, step.In[2]);
  const std::string n3 = ObjectName(fig, step.In[3]);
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
    case CodeId::CALC: return CalcLabel(fig, step);
    default: return std::nullopt;
  }
}

}  // namespace

void BuildLabels(Figure& fig) {
  const int last = LiveStepCount(fig);
  for (int s = 1; s <= last; ++s) {
    const ConstructionStep& step = fig.Steps[static_cast<std::size_t>(s)];
    // Row 0 of a table is never used: a step without an output keeps its hands off it.
    if (step.Out[1].Index < 1) continue;
    if (auto label = LabelOf(fig, step)) SetObjectName(fig, step.Out[1], *label);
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
