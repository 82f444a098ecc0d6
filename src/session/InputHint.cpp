/*
 * Builds the status-bar hint for a construction's next input by counting the slots that ask the
 * user for a point, line, circle or number. The catalogue-entry form only adds the slot's role,
 * and the polygon form reuses the same progress and role suffixes.
 */
#include "session/InputHint.h"

namespace vt {
namespace {

bool AsksTheUser(i16 kind) {
  return kind == kSlotPoint || kind == kSlotLine || kind == kSlotCircle || kind == kSlotNumber;
}

const char* SlotWord(i16 kind) { return KindWord(kind == kSlotNumber ? static_cast<int>(KindNumber) : kind); }

// " 2/3"
void AppendProgress(std::string& hint, int place, int count) {
  hint.append(" ").append(std::to_string(place)).append("/").append(std::to_string(count));
}

void AppendRole(std::string& hint, std::string_view role) {
  if (!role.empty()) hint.append(" (").append(role).append(")");
}

}  // namespace

std::string InputHintText(const CatalogueEntry& entry, int slot) {
  return InputHintText(entry.Inputs, slot, InputRole(entry, slot));
}

std::string InputHintText(const SlotRow& inputs, int slot, std::string_view role) {
  // Slot kinds are read at indexes 1..kSlots; a slot outside that range, or of a kind the user
  // does not give, yields the empty hint.
  if (slot < 1 || slot > kSlots || !AsksTheUser(inputs[static_cast<std::size_t>(slot)])) return {};
  int place = 0, count = 0;
  // place counts the asked slots up to and including this one, count all of them: asked slots 1, 3
  // and 4 with slot 3 give place 2 and count 3, so " 2/3".
  for (int s = 1; s <= kSlots; ++s) {
    if (!AsksTheUser(inputs[static_cast<std::size_t>(s)])) continue;
    ++count;
    if (s <= slot) ++place;
  }
  std::string hint = SlotWord(inputs[static_cast<std::size_t>(slot)]);
  if (count > 1) AppendProgress(hint, place, count);
  AppendRole(hint, role);
  return hint;
}

std::string VertexHintText(int vertex, int count) {
  std::string hint = KindWord(KindPoint);
  // Progress is left out when either number is below 1, but the role is always added.
  if (vertex >= 1 && count >= 1) AppendProgress(hint, vertex, count);
  AppendRole(hint, "頂点");
  return hint;
}

}  // namespace vt
