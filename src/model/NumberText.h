#pragma once
// The text forms of numbers that files, reports and lists rely on.
//
//   FileNumber(0.5)  == ".5"     figure-file items: at most 15 significant
//                                digits, no trailing zeros, no leading zero
//   PrintNumber(0.5) == " .5"    the print form: a blank in place of the sign
//                                for zero and positive values
//   PlainNumber(0.5) == "0.5"    ordinary decimal text (labels, number lists)
//
// Magnitudes from 1E-04 up to below 10^digits are written in positional form,
// others with an exponent: "1.5E-07", "1E+15".
#include <optional>
#include <string>
#include <string_view>

namespace vt {

std::string FileNumber(double value, int significantDigits = 15);
std::string PrintNumber(double value, int significantDigits = 15);
std::string PlainNumber(double value, int significantDigits = 15);

// Reads a decimal number with optional sign, point and exponent ("-.25",
// "1.2E-07", "3"); blanks around it are ignored. Nothing else may follow.
std::optional<double> ParseNumber(std::string_view text);

// Reads the leading number of a text, as far as it goes ("12abc" gives 12,
// "abc" gives 0); blanks before it are skipped.
double LeadingNumber(std::string_view text);

}  // namespace vt
