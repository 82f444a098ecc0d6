/*
 * Converts UTF-8 name text into TikZ node text one code point at a time. ASCII goes through
 * AppendAscii, which escapes LaTeX's special characters and drops control characters. Signs and
 * Greek letters that MathOf finds are wrapped in \ensuremath. Full-width ASCII forms are shifted
 * to their ASCII twins and escaped the same way. Any other character from U+00A0 up that passes
 * IsXmlChar is copied byte for byte and sets nonAscii.
 */
#include "view/TikzText.h"

#include "model/XmlText.h"

namespace vt {
namespace {

struct MathSign {
  char32_t c;
  const char* latex;
};
// Signs that names and measurements use, as commands of LaTeX's own math
// fonts (no package needed).
constexpr MathSign kMathSigns[] = {
    {U'∠', "\\angle"},  {U'△', "\\triangle"}, {U'▵', "\\triangle"}, {U'°', "^\\circ"},    {U'′', "'"},
    {U'″', "''"},       {U'×', "\\times"},    {U'÷', "\\div"},      {U'±', "\\pm"},       {U'∓', "\\mp"},
    {U'−', "-"},        {U'·', "\\cdot"},     {U'√', "\\surd"},     {U'∞', "\\infty"},    {U'≤', "\\leq"},
    {U'≦', "\\leq"},    {U'≥', "\\geq"},      {U'≧', "\\geq"},      {U'≠', "\\neq"},      {U'≒', "\\approx"},
    {U'≈', "\\approx"}, {U'≡', "\\equiv"},    {U'⊥', "\\perp"},     {U'∥', "\\parallel"}, {U'∽', "\\sim"},
    {U'∼', "\\sim"},    {U'→', "\\rightarrow"}, {U'←', "\\leftarrow"}, {U'↔', "\\leftrightarrow"},
    {U'⌒', "\\frown"},  {U'²', "^2"},         {U'³', "^3"},         {U'¹', "^1"},         {U'∈', "\\in"},
    {U'∩', "\\cap"},    {U'∪', "\\cup"},      {U'∑', "\\sum"},      {U'∫', "\\int"},     
    {U'○', "\\circ"},   {U'∘', "\\circ"},
};
// Greek letters in the order of their code points (capitals, then small).
constexpr const char* kGreekCapitals[] = {
    "A", "B", "\\Gamma", "\\Delta", "E", "Z", "H", "\\Theta", "I", "K", "\\Lambda", "M", "N", "\\Xi", "O",
    "\\Pi", "P", nullptr, "\\Sigma", "T", "\\Upsilon", "\\Phi", "X", "\\Psi", "\\Omega"};
constexpr const char* kGreekSmall[] = {
    "\\alpha", "\\beta", "\\gamma", "\\delta", "\\epsilon", "\\zeta", "\\eta", "\\theta", "\\iota", "\\kappa",
    "\\lambda", "\\mu", "\\nu", "\\xi", "o", "\\pi", "\\rho", "\\varsigma", "\\sigma", "\\tau", "\\upsilon",
    "\\phi", "\\chi", "\\psi", "\\omega"};

// The math command of a sign or Greek letter, or nothing.
const char* MathOf(char32_t c) {
  for (const MathSign& sign : kMathSigns)
    if (sign.c == c) return sign.latex;
  // Index by offset, e.g. U+0394 gives index 3, \Delta. The null entry at U+03A2 makes MathOf
  // return nullptr, so that code point falls through to the later branches.
  if (c >= 0x391 && c <= 0x3A9) return kGreekCapitals[c - 0x391];
  // U+03C2 gives index 17, \varsigma.
  if (c >= 0x3B1 && c <= 0x3C9) return kGreekSmall[c - 0x3B1];
  return nullptr;
}

// An ASCII character as node text.
void AppendAscii(std::string& out, char c) {
  switch (c) {
    case '\\': out += "\\textbackslash{}"; break;
    case '{': out += "\\{"; break;
    case '}': out += "\\}"; break;
    case '#': case '$': case '%': case '&': case '_': out += '\\'; out += c; break;
    case '~': out += "\\textasciitilde{}"; break;
    case '^': out += "\\textasciicircum{}"; break;
    case '<': out += "\\textless{}"; break;
    case '>': out += "\\textgreater{}"; break;
    case '|': out += "\\textbar{}"; break;
    // A tie keeps every blank, where a run of spaces in TeX would shrink to one.
    case ' ': out += '~'; break;
    default:
      // Characters below 0x20 and DEL are left out.
      if (c >= 0x20 && c != 0x7F) out += c;
  }
}

}  // namespace

std::string TikzNodeText(std::string_view text, bool& nonAscii) {
  std::string out;
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t c = ReadCodePoint(text, pos);
    if (c < 0x80) {
      AppendAscii(out, static_cast<char>(c));
    } else if (const char* math = MathOf(c)) {
      // \ensuremath works whether or not the node is already in math mode.
      out.append("\\ensuremath{").append(math).append("}");
    } else if (c >= 0xFF01 && c <= 0xFF5E) {
      // For example U+FF21 gives 0xFF21 - 0xFF01 + 0x21 = 0x41, 'A'; the last one, U+FF5E, gives
      // '~', which AppendAscii escapes.
      AppendAscii(out, static_cast<char>(c - 0xFF01 + 0x21));  // full-width forms of ASCII
    } else if (c == 0x3000) {
      out += '~';  // the full-width blank
    } else if (c >= 0xA0 && IsXmlChar(c) && c != 0xFFFD) {
      nonAscii = true;
      // The UTF-8 length of c, e.g. 3 bytes for U+3042; those bytes just before pos are copied
      // unchanged.
      const std::size_t length = c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
      out.append(text.substr(pos - length, length));
    }
  }
  return out;
}

}  // namespace vt
