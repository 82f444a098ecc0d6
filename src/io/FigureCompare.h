#pragma once
// Comparing figures by what a figure file keeps of them: the steps (codes,
// input slots with their kind reduced modulo 100, output slots, Swap), the
// eleven counters and the live rows of every object table. Snapshot tables,
// step states and the rows beyond the counters are not compared.
#include <string>

#include "model/Figure.h"

namespace vt {

enum class RealMatch {
  Exact,      // reals equal as doubles
  AsWritten,  // reals equal in their file form (15 significant digits)
};

// Empty when the two figures keep the same content; otherwise a description
// of the first difference, for a test failure or a fuzzer's report.
std::string PersistedDifference(const Figure& a, const Figure& b, RealMatch reals = RealMatch::Exact);

// Saves the figure, reads it back and saves it again; empty when the figure
// read equals the one saved (reals as written) and both saves give the same
// bytes, otherwise what went wrong. A figure whose texts hold characters the
// file cannot keep (a double quote, a line break, characters outside code
// page 932, "@" in a number's name) does not come back the same.
std::string RoundTripFault(const Figure& fig, int capacity);

}  // namespace vt
