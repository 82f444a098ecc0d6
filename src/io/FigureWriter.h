#pragma once
// Writing a figure as the bytes of a figure file: code page 932, CR LF.
#include <string>

#include "model/Figure.h"

namespace vt {

struct FigureWriteResult {
  bool ok = false;
  std::string bytes;           // the whole file
  int replacedCharacters = 0;  // characters code page 932 cannot hold, written as "?"
  std::string error;           // why the figure cannot be written: its counters do not fit its
                               // own tables, or a stored real is not a finite number
};

// Writes the steps, the counters, every number, point, line and circle row
// and the "REV=" trailer. Texts lose their trailing blanks; a double quote,
// which the format cannot hold inside a text, is written as the full-width
// quotation mark, a line break as a blank.
//
// A figure holding a real that is not finite (no object should) is refused
// with the object named, instead of writing some number in its place.
//
// The caller rebuilds the labels (BuildLabels) before writing, so that the
// names of computed objects on file match their inputs.
FigureWriteResult WriteFigureBytes(const Figure& fig);

// The file form of a real: at most 15 significant digits (".5", "-2",
// "1.2E-07"). A value that is not finite (which WriteFigureBytes refuses
// beforehand) is written as 0, and the largest
// magnitudes are kept just below the point where 15 digits would round
// past the largest double, so every written real reads back.
std::string FileReal(double value);

}  // namespace vt
