/*
 * Turns doubles into the decimal texts of files, prints and lists, and reads such texts back.
 * Unsigned lets printf round to the requested significant digits in exponent form and strips the
 * trailing zeros. It then lays the digits out positionally or with a two-digit E exponent. Format
 * adds the sign and the zero case, and the three public forms differ only in the leading zero and
 * the blank for the sign. ParseNumber is the strict reader; LeadingNumber cuts the longest
 * number-shaped prefix and hands it to ParseNumber.
 */
#include "model/NumberText.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace vt {
namespace {

// value != 0, finite. Returns the text without sign handling of the
// leading zero: the caller decides between ".5" and "0.5".
std::string Unsigned(double magnitude, int digits, bool leadingZero) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*e", digits - 1, magnitude);
  // buf = "d.ddddde[+-]xx"
  std::string text(buf);
  const std::size_t e = text.find('e');
  std::string mantissa = text.substr(0, e);
  // The exponent is read after rounding, so a carry is already in it: 99999.99 at 4 digits prints
  // as "1.000e+05", which gives exponent 5 and then "1E+05".
  const int exponent = std::atoi(text.c_str() + e + 1);
  std::string digitsOnly;
  for (char c : mantissa)
    if (c != '.') digitsOnly += c;
  while (digitsOnly.size() > 1 && digitsOnly.back() == '0') digitsOnly.pop_back();

  // Examples at 15 digits: 0.5 gives digits "5", exponent -1 and so ".5"; 123.45 gives "12345",
  // exponent 2, three whole digits and "123.45"; 1.5E-7 and 1E15 fall outside -4..14 and take the
  // exponent branch.
  if (exponent >= -4 && exponent < digits) {
    std::string out;
    if (exponent < 0) {
      out = leadingZero ? "0." : ".";
      out += std::string(static_cast<std::size_t>(-exponent - 1), '0');
      out += digitsOnly;
    } else {
      const auto intDigits = static_cast<std::size_t>(exponent + 1);
      if (digitsOnly.size() <= intDigits) {
        out = digitsOnly + std::string(intDigits - digitsOnly.size(), '0');
      } else {
        out = digitsOnly.substr(0, intDigits);
        out += '.';
        out.append(digitsOnly, intDigits);
      }
    }
    return out;
  }
  std::string out = digitsOnly.substr(0, 1);
  if (digitsOnly.size() > 1) {
    out += '.';
    out.append(digitsOnly, 1);
  }
  char exp[16];
  std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return out + exp;
}

std::string Format(double value, int digits, bool leadingZero) {
  if (!std::isfinite(value)) return "0";  // never stored; a safe text all the same
  if (value == 0) return "0";
  const std::string body = Unsigned(std::fabs(value), digits, leadingZero);
  return value < 0 ? "-" + body : body;
}

}  // namespace

std::string FileNumber(double value, int significantDigits) {
  return Format(value, significantDigits, false);
}

std::string PrintNumber(double value, int significantDigits) {
  const std::string text = Format(value, significantDigits, false);
  // Format never returns an empty text, so front() is valid; a negative value keeps its minus
  // where the others get a blank.
  if (text.front() == '-') return text;
  std::string out(1, ' ');
  out += text;
  return out;
}

std::string PlainNumber(double value, int significantDigits) {
  return Format(value, significantDigits, true);
}

std::optional<double> ParseNumber(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  // from_chars accepts no leading plus, so it is taken off here; what remains must be one whole
  // number.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  double value = 0;
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000
  // The web build's C++ library has no floating-point from_chars: strtod
  // reads the same decimal forms, once hexadecimal and "inf" are ruled out.
  if (text.find_first_not_of("0123456789.eE+-") != std::string_view::npos) return std::nullopt;
  const std::string copy(text);
  char* end = nullptr;
  errno = 0;
  value = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size() || (errno == ERANGE && (value == 0 || !std::isfinite(value))) ||
      !std::isfinite(value))
    return std::nullopt;
#else
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Out-of-range input fails through ec; "inf" and "nan", which from_chars reads, fail the
  // finiteness test.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
#endif
  return value;
}

double LeadingNumber(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  std::size_t n = 0;
  auto digitsAt = [&](std::size_t i) {
    std::size_t k = i;
    while (k < text.size() && text[k] >= '0' && text[k] <= '9') ++k;
    return k;
  };
  if (n < text.size() && (text[n] == '-' || text[n] == '+')) ++n;
  std::size_t end = digitsAt(n);
  if (end < text.size() && text[end] == '.') end = digitsAt(end + 1);
  if (end < text.size() && (text[end] == 'E' || text[end] == 'e')) {
    std::size_t k = end + 1;
    if (k < text.size() && (text[k] == '-' || text[k] == '+')) ++k;
    const std::size_t expEnd = digitsAt(k);
    // An E counts only when exponent digits follow, so "2E" and "2E+" give 2.
    if (expEnd > k) end = expEnd;
  }
  const auto parsed = ParseNumber(text.substr(0, end));
  return parsed.value_or(0);
}

}  // namespace vt
