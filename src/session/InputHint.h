#pragma once
// The status bar's hint while a construction waits for its inputs: the kind
// of the input asked for next and how far the command has come ("点 2/3").
#include <string>

#include "construct/Catalogue.h"

namespace vt {

// The hint for input slot `slot` of a command whose slots have the kinds
// `inputs` (a catalogue layout): the kind word, followed by the input's place
// among the inputs the user gives and their number when there are several.
// The trigger slot of a compound command is no input of the user's. Empty
// for a slot that asks the user for nothing. A `role` ("中心") follows in
// brackets: "点 2/3 (中心)".
std::string InputHintText(const SlotRow& inputs, int slot, std::string_view role = {});
// The same for a slot of a catalogue entry, with the slot's role.
std::string InputHintText(const CatalogueEntry& entry, int slot);

// The hint while the vertices of a polygon are collected: vertex `vertex`
// of `count` ("点 2/5 (頂点)").
std::string VertexHintText(int vertex, int count);

}  // namespace vt
