#include "construct/Expansion.h"

#include <algorithm>
#include <cmath>

#include "construct/Catalogue.h"
#include "model/FigureEdit.h"

namespace vt {
namespace {

// Counts beyond the 16-bit tables can never be built; the bound also keeps
// the loops below short when a count is absurd.
constexpr double kMaxCount = kMaxRows;

// Records where the tables ended so that everything appended afterwards can
// be taken back; the last step row is kept too, because a polygon edge is
// written into the waiting "LPG+" row.
class AppendLog {
 public:
  // The figure's last step row must exist (StepCount < StepRows).
  explicit AppendLog(Figure& fig)
      : fig_(fig), stepCount_(fig.StepCount), counts_(fig.ObjCount), lastStep_(fig.Steps[fig.StepCount]) {}

  void Rollback() {
    for (int s = fig_.StepCount; s > stepCount_; --s) fig_.Steps[s] = ConstructionStep{};
    fig_.Steps[stepCount_] = lastStep_;
    fig_.StepCount = stepCount_;
    for (ObjKind kind : {KindNumber, KindPoint, KindLine, KindCircle}) {
      for (int row = fig_.ObjCount[kind]; row > counts_[kind]; --row) ClearObject(fig_, {kind, static_cast<i16>(row)});
      fig_.ObjCount[kind] = counts_[kind];
    }
  }

 private:
  Figure& fig_;
  i16 stepCount_;
  std::array<i16, 11> counts_;
  ConstructionStep lastStep_;
};

// Appends a number that the generated steps read: a variable with a value.
ObjRef NewNumber(Figure& fig, double value, std::string& error) {
  const i16 row = AppendObject(fig, KindNumber, &error);
  if (row == 0) return {};
  NumberObj& n = fig.Numbers[row];
  n.Value = value;
  n.Independent = kTrue;
  n.chk = kChkExists;
  return {KindNumber, row};
}

// Appends a step with one new point or line in output slot 1 and gives that
// object its display form. Returns the object, or an empty ref on failure.
ObjRef NewStep(Figure& fig, CodeId code, std::initializer_list<ObjRef> inputs, ObjKind output, i16 form,
               std::string& error) {
  const AppendedStep appended = AppendStep(fig, CodeText(code), inputs, {output}, &error);
  if (appended.step == 0) return {};
  const ObjRef out = appended.Out[1];
  if (output == KindPoint) {
    PointObj& p = fig.Points[out.Index];
    p.Shape = form;
    p.Independent = 0;  // a constructed point is never dragged, whatever its row held before
  } else if (output == KindLine) {
    fig.Lines[out.Index].LineKind = form;
  }
  return out;
}

bool AppendClosingStep(Figure& fig, CodeId code, std::string& error) {
  return AppendStep(fig, CodeText(code), {}, {}, &error).step != 0;
}

// The inputs of K as the catalogue lays them out: objects that exist in the
// tables, a chosen number, the trigger slot in its place.
bool InputsComplete(const Figure& fig, const ConstructionStep& k) {
  const CatalogueEntry* entry = FindCatalogueEntry(k.Code.id());
  if (entry == nullptr) return false;
  for (int slot = 1; slot <= kSlots; ++slot) {
    const i16 kind = entry->Inputs[slot];
    const ObjRef in = k.In[slot];
    if (kind == 0) break;
    if (kind == kSlotTrigger) {
      if (in.Kind != kSlotTrigger) return false;
      continue;
    }
    const ObjKind table = kind == kSlotNumber ? KindNumber : static_cast<ObjKind>(kind);
    const bool kindMatches = kind == kSlotNumber ? (in.Kind == KindNumber || in.Kind == kSlotNumber) : in.Kind == kind;
    if (!kindMatches || in.Index < 1 || in.Index > fig.ObjCount[table] || in.Index >= TableRows(fig, table))
      return false;
  }
  return true;
}

ObjRef Point(i16 row) { return {KindPoint, row}; }

// "PNEQ": the points dividing AB into n parts, as "PN" steps with ratios i : n - i.
bool ExpandEqualDivision(Figure& fig, const ConstructionStep& k, double n, std::string& error) {
  for (double i = 1; i <= n - 1; ++i) {
    const ObjRef m = NewNumber(fig, i, error);
    if (m.IsEmpty()) return false;
    const ObjRef rest = NewNumber(fig, n - i, error);
    if (rest.IsEmpty()) return false;
    if (NewStep(fig, CodeId::PN, {k.In[1], k.In[2], m, rest}, KindPoint, ShapeCross, error).IsEmpty()) return false;
  }
  return true;
}

// "LH2+": the n - 1 half-lines dividing the angle of K's three points.
bool ExpandAngleDivision(Figure& fig, const ConstructionStep& k, double n, std::string& error) {
  for (double i = 1; i <= n - 1; ++i) {
    const ObjRef count = NewNumber(fig, n, error);
    if (count.IsEmpty()) return false;
    const ObjRef which = NewNumber(fig, i, error);
    if (which.IsEmpty()) return false;
    if (NewStep(fig, CodeId::LH2, {k.In[1], k.In[2], k.In[3], count, which}, KindLine, LineHalf, error).IsEmpty())
      return false;
  }
  return true;
}

// "LRGN": the n - 2 further vertices by rotation, then the n edges.
bool ExpandRegularPolygon(Figure& fig, const ConstructionStep& k, int n, std::string& error) {
  std::vector<i16> v(static_cast<std::size_t>(n) + 2);
  v[1] = k.In[2].Index;
  v[2] = k.In[3].Index;
  for (int i = 1; i <= n - 2; ++i) {
    const ObjRef angle = NewNumber(fig, 180.0 - 360.0 / n, error);
    if (angle.IsEmpty()) return false;
    const ObjRef next = NewStep(fig, CodeId::PT1, {Point(v[i]), Point(v[i + 1]), angle}, KindPoint, ShapeDot, error);
    if (next.IsEmpty()) return false;
    v[i + 2] = next.Index;
  }
  v[n + 1] = v[1];
  for (int i = 1; i <= n; ++i)
    if (NewStep(fig, CodeId::L1, {Point(v[i]), Point(v[i + 1])}, KindLine, LineSegment, error).IsEmpty())
      return false;
  return true;
}

// "L3+": the perpendicular from the point as a segment, and its foot.
bool ExpandPerpendicularFoot(Figure& fig, const ConstructionStep& k, std::string& error) {
  const ObjRef line = k.In[1];
  const ObjRef perpendicular = NewStep(fig, CodeId::L3, {line, k.In[2]}, KindLine, LineSegment, error);
  if (perpendicular.IsEmpty()) return false;
  return !NewStep(fig, CodeId::PC1, {line, perpendicular}, KindPoint, ShapeCross, error).IsEmpty();
}

ExpandResult Refuse(Figure& fig, std::string message) {
  RemoveLastStep(fig);
  return {ExpandOutcome::Refused, std::move(message)};
}

double CountOf(const Figure& fig, ObjRef slot) { return fig.Numbers[slot.Index].Value; }

// "LPGN": checks the count and the figure, then waits for the vertices.
ExpandResult StartPolygon(Figure& fig, const ConstructionStep& k, PolygonState& polygon) {
  const double value = CountOf(fig, k.In[1]);
  const double n = std::isfinite(value) ? RoundHalfEven(value) : 0;
  if (!(n >= 3 && n <= kMaxCount)) return Refuse(fig, std::string(kVertexCountMessage));
  const int size = static_cast<int>(n);
  if (fig.ObjCount[KindPoint] < size) return Refuse(fig, std::string(kPolygonVertexShortageMessage));
  // The edges are appended while the vertices are chosen; make sure now that
  // they will fit: the "LPG+" row and n more rows (n - 1 further edges and the
  // closing step), and n segments.
  if (fig.StepCount + 1 + size > kMaxRows) return Refuse(fig, StepTableFullMessage());
  if (fig.ObjCount[KindLine] + size > kMaxRows) return Refuse(fig, TableFullMessage(KindLine));
  std::string error;
  if (AppendStep(fig, CodeText(CodeId::LPGPlus), {}, {}, &error).step == 0) return Refuse(fig, error);
  polygon.PolygonSize = static_cast<i16>(size);
  polygon.PolygonVertexNo = 1;
  polygon.PolygonVertices.assign(static_cast<std::size_t>(size) + 1, 0);
  return {ExpandOutcome::WaitingForVertices, {}};
}

// One vertex, without taking anything back on failure (the callers do).
VertexResult AddVertex(Figure& fig, PolygonState& polygon, i16 point) {
  const int k = polygon.PolygonVertexNo;
  const int n = polygon.PolygonSize;
  if (n < 1 || k < 1 || k > n || polygon.PolygonVertices.size() <= static_cast<std::size_t>(n) ||
      fig.StepCount < 1 || fig.Steps[fig.StepCount].Code.id() != CodeId::LPGPlus)
    return {VertexOutcome::Refused, std::string(kIncompleteInputsMessage)};
  if (point < 1 || point > fig.ObjCount[KindPoint] || point >= TableRows(fig, KindPoint))
    return {VertexOutcome::Refused, std::string(kInvalidVertexMessage)};
  auto& v = polygon.PolygonVertices;
  if (std::find(v.begin() + 1, v.begin() + k, point) != v.begin() + k)
    return {VertexOutcome::Refused, std::string(kDuplicateVertexMessage)};
  v[k] = point;
  if (k == 1) {  // the waiting row stays for the next vertex
    polygon.PolygonVertexNo = 2;
    return {VertexOutcome::NextVertex, {}};
  }

  std::string error;
  // The waiting row becomes the edge V(k-1)V(k).
  const i16 line = AppendObject(fig, KindLine, &error);
  if (line == 0) return {VertexOutcome::Refused, error};
  fig.Lines[line].LineKind = LineSegment;
  ConstructionStep& edge = fig.Steps[fig.StepCount];
  edge = ConstructionStep{};
  edge.Code = CodeText(CodeId::L1);
  edge.In[1] = Point(v[k - 1]);
  edge.In[2] = Point(v[k]);
  edge.Out[1] = {KindLine, line};

  if (k < n) {
    if (AppendStep(fig, CodeText(CodeId::LPGPlus), {}, {}, &error).step == 0)
      return {VertexOutcome::Refused, error};
    polygon.PolygonVertexNo = static_cast<i16>(k + 1);
    return {VertexOutcome::NextVertex, {}};
  }
  if (NewStep(fig, CodeId::L1, {Point(v[n]), Point(v[1])}, KindLine, LineSegment, error).IsEmpty() ||
      !AppendClosingStep(fig, CodeId::LPGN, error))
    return {VertexOutcome::Refused, error};
  return {VertexOutcome::PolygonDone, {}};
}

}  // namespace

double RoundHalfEven(double value) {
  const double down = std::floor(value);
  const double diff = value - down;
  if (diff < 0.5) return down;
  if (diff > 0.5) return down + 1;
  return std::fmod(down, 2) == 0 ? down : down + 1;
}

namespace {

bool IsCompound(CodeId code) {
  return code == CodeId::PNEQ || code == CodeId::LH2Plus || code == CodeId::LRGN || code == CodeId::L3Plus ||
         code == CodeId::LPGN;
}

bool LastStepExists(const Figure& fig) { return fig.StepCount >= 1 && fig.StepCount < StepRows(fig); }

}  // namespace

ExpandResult ExpandCommand(Figure& fig, int step, PolygonState& polygon) {
  // A call for anything but a compound command in the last step is a slip of
  // the caller: it changes nothing.
  if (step != fig.StepCount || !LastStepExists(fig) || !IsCompound(fig.Steps[step].Code.id()))
    return {ExpandOutcome::Refused, std::string(kIncompleteInputsMessage)};
  // A copy: appending may move the step table.
  const ConstructionStep k = fig.Steps[step];
  if (!InputsComplete(fig, k)) return Refuse(fig, std::string(kIncompleteInputsMessage));

  const CodeId code = k.Code.id();
  if (code == CodeId::LPGN) return StartPolygon(fig, k, polygon);

  AppendLog log(fig);
  std::string error;
  bool appended = false;
  switch (code) {
    case CodeId::PNEQ:
    case CodeId::LH2Plus: {
      const double n = CountOf(fig, code == CodeId::PNEQ ? k.In[3] : k.In[4]);
      if (!(n >= 2 && n <= kMaxCount)) return Refuse(fig, std::string(kDivisionCountMessage));
      appended = code == CodeId::PNEQ ? ExpandEqualDivision(fig, k, n, error) : ExpandAngleDivision(fig, k, n, error);
      break;
    }
    case CodeId::LRGN: {
      const double n = CountOf(fig, k.In[1]);
      if (!(n >= 3 && n <= kMaxCount && n == std::floor(n))) return Refuse(fig, std::string(kVertexCountMessage));
      appended = ExpandRegularPolygon(fig, k, static_cast<int>(n), error);
      break;
    }
    case CodeId::L3Plus: appended = ExpandPerpendicularFoot(fig, k, error); break;
    default: break;
  }
  if (appended) appended = AppendClosingStep(fig, code, error);
  if (!appended) {
    log.Rollback();
    return Refuse(fig, error);
  }
  return {ExpandOutcome::Expanded, {}};
}

VertexResult AddPolygonVertex(Figure& fig, PolygonState& polygon, i16 point) {
  if (!LastStepExists(fig)) return {VertexOutcome::Refused, std::string(kIncompleteInputsMessage)};
  const PolygonState before = polygon;
  AppendLog log(fig);
  VertexResult result = AddVertex(fig, polygon, point);
  if (result.Outcome == VertexOutcome::Refused) {
    log.Rollback();
    polygon = before;
  }
  return result;
}

VertexResult FinishPolygon(Figure& fig, PolygonState& polygon, std::span<const i16> vertices) {
  const int missing = polygon.PolygonSize - polygon.PolygonVertexNo + 1;
  if (!LastStepExists(fig) || polygon.PolygonVertexNo < 1 || static_cast<int>(vertices.size()) != missing)
    return {VertexOutcome::Refused, std::string(kIncompleteInputsMessage)};
  const PolygonState before = polygon;
  AppendLog log(fig);
  VertexResult result;
  for (i16 point : vertices) {
    result = AddVertex(fig, polygon, point);
    if (result.Outcome == VertexOutcome::Refused) {
      log.Rollback();
      polygon = before;
      return result;
    }
  }
  return result;
}

}  // namespace vt
