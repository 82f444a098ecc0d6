/*
 * Resolves the rows that each planned step names into raw addresses in the figure's four tables,
 * so evaluators read and write slots without looking rows up again. StepAddressesOf keeps one
 * StepAddresses per planned step inside the plan. It rebuilds them all when the step count changes
 * or when any table's storage has moved. Input row 0 resolves to a default object of the expected
 * kind, and output row 0 resolves to null.
 */
#include "engine/StepSlots.h"

namespace vt {
namespace {

// What a slot without a row reads: objects that do not exist.
const NumberObj kNoNumber{};
const PointObj kNoPoint{};
const LineObj kNoLine{};
const CircleObj kNoCircle{};

// A row other than 0 is indexed without a bound check, so it must already be a row of that kind's
// table.
const void* InAddress(Figure& fig, ObjKind kind, int row) {
  switch (kind) {
    case KindNumber: return row != 0 ? &fig.Numbers[static_cast<std::size_t>(row)] : &kNoNumber;
    case KindPoint: return row != 0 ? &fig.Points[static_cast<std::size_t>(row)] : &kNoPoint;
    case KindLine: return row != 0 ? &fig.Lines[static_cast<std::size_t>(row)] : &kNoLine;
    case KindCircle: return row != 0 ? &fig.Circles[static_cast<std::size_t>(row)] : &kNoCircle;
  }
  return nullptr;
}

// Works on the resolved row, so the default objects of row 0 also yield a chk address.
const i16* ChkAt(ObjKind kind, const void* row) {
  switch (kind) {
    case KindNumber: return &static_cast<const NumberObj*>(row)->chk;
    case KindPoint: return &static_cast<const PointObj*>(row)->chk;
    case KindLine: return &static_cast<const LineObj*>(row)->chk;
    case KindCircle: return &static_cast<const CircleObj*>(row)->chk;
  }
  return nullptr;
}

void* OutAddress(Figure& fig, ObjKind kind, int row) {
  if (row == 0) return nullptr;
  switch (kind) {
    case KindNumber: return &fig.Numbers[static_cast<std::size_t>(row)];
    case KindPoint: return &fig.Points[static_cast<std::size_t>(row)];
    case KindLine: return &fig.Lines[static_cast<std::size_t>(row)];
    case KindCircle: return &fig.Circles[static_cast<std::size_t>(row)];
  }
  return nullptr;
}

// The data pointers act as a fingerprint: when a vector reallocates one of them changes, and every
// cached address is stale.
std::array<const void*, 4> TablesOf(const Figure& fig) {
  return {fig.Numbers.data(), fig.Points.data(), fig.Lines.data(), fig.Circles.data()};
}

}  // namespace

StepAddresses AddressesOf(Figure& fig, const PlannedStep& step) {
  StepAddresses at;
  // Slots count from 1 while inChk counts from 0, so input slot i's chk sits at inChk[i - 1].
  for (std::size_t i = 1; i <= step.inputs; ++i) {
    at.in[i] = InAddress(fig, step.inKind[i], step.in[i]);
    at.inChk[i - 1] = ChkAt(step.inKind[i], at.in[i]);
  }
  for (std::size_t i = 1; i <= step.outputs; ++i) at.out[i] = OutAddress(fig, step.outKind[i], step.out[i]);
  return at;
}

const std::vector<StepAddresses>& StepAddressesOf(EvaluationPlan& plan, Figure& fig) {
  const std::array<const void*, 4> tables = TablesOf(fig);
  if (plan.addresses.size() != plan.steps.size() || plan.addressedTables != tables) {
    plan.addresses.resize(plan.steps.size());
    // Entry 0 of the plan's steps is never resolved.
    for (std::size_t s = 1; s < plan.steps.size(); ++s) plan.addresses[s] = AddressesOf(fig, plan.steps[s]);
    plan.addressedTables = tables;
  }
  return plan.addresses;
}

}  // namespace vt
