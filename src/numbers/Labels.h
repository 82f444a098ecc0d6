#pragma once
// Derived names: every measurement, expression and line through two points is
// named after the objects it was built from (AB, ∠ABC, ΔABC, 円1の半径, ...),
// and numbers are shown with a fixed count of decimals.
#include <string>
#include <string_view>

#include "model/Figure.h"

namespace vt {

// Rebuilds the labels of steps 1..StepCount, in step order, from the names
// the input objects have now. The label goes into the object of output slot
// 1 (cut to its name field: 40 characters for a number, 10 otherwise); codes
// without a label leave their outputs' names alone.
void BuildLabels(Figure& fig);

// The name of the object a reference names, trailing blanks removed; empty
// for a kind that is no table (markers, empty slots) or a row outside it.
std::string ObjectName(const Figure& fig, ObjRef ref);

// A number's text with `ketaDecimal` decimals: the decimals are cut, not
// rounded, and missing ones filled with blanks ("2.5" -> "2.5 " for 2). Texts
// with an exponent ("E") or without a point come back unchanged.
std::string FormatNumber(std::string_view text, int ketaDecimal);

}  // namespace vt
