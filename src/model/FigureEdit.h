#pragma once
// Appending objects and steps at the end of their tables, with the size
// limit checked before anything is written, and taking the last ones off.
#include <initializer_list>
#include <string>

#include "model/Figure.h"

namespace vt {

// Appends one object row of `kind` (ObjCount + 1) and returns its row, or 0
// with `error` set when the table is full. The row keeps its cleared state.
i16 AppendObject(Figure& fig, ObjKind kind, std::string* error = nullptr);

struct AppendedStep {
  i16 step = 0;                             // 0: refused, see error
  std::array<ObjRef, kSlots + 1> Out{};     // the created output objects
};

// Appends a step with the given code and inputs and creates one new object
// for each output kind, all chk 0. Either everything is appended or nothing.
AppendedStep AppendStep(Figure& fig, std::string_view code, std::initializer_list<ObjRef> inputs,
                        std::initializer_list<ObjKind> outputs, std::string* error = nullptr);

// The inverses: take the last row of `kind`, or the last step, off its
// table. RemoveLastObject clears the row as a new table has it;
// DropLastObject only shortens the table and leaves the row as it is.
// Nothing happens to an empty table.
void RemoveLastObject(Figure& fig, ObjKind kind);
void DropLastObject(Figure& fig, ObjKind kind);
// Empties the last step row (code, slots and flags) and takes it off.
void RemoveLastStep(Figure& fig);

// The message given when a figure would outgrow the 16-bit tables.
std::string TableFullMessage(ObjKind kind);
std::string StepTableFullMessage();

}  // namespace vt
