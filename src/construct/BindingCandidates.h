#pragma once
// Which objects a point may be bound to. Binding a point to itself, or to an
// object built from it, would make its place depend on itself, so those are
// left out.
#include <array>
#include <vector>

#include "model/Figure.h"

namespace vt {

// Per kind (number, point, line, circle), a flag for every row 0..TableRows-1:
// the object is `source` itself or depends on it through the construction
// steps or through the binding of a point.
using DependentFlags = std::array<std::vector<bool>, 4>;
DependentFlags DependentObjects(const Figure& fig, ObjRef source);

// Frees every point bound to `removed` (a row being taken out of its table),
// where it stands, so that none hangs on a cleared row.
void ReleaseBindingsTo(Figure& fig, ObjRef removed);

}  // namespace vt
