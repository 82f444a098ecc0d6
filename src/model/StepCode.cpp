/*
 * Converts between step codes as stored in a figure and the CodeId enumeration, and sorts a code
 * text into a family by its first letter. Both directions search one table of id and text pairs
 * linearly, so an id and its text are added in one place.
 */
#include "model/StepCode.h"

#include <array>
#include <utility>

namespace vt {
namespace {

// The Unknown entry carries the empty text, so CodeText(CodeId::Unknown) gives an empty view.
constexpr std::array<std::pair<CodeId, std::string_view>, 67> kCodes{{
    {CodeId::PNEW, "PNEW"}, {CodeId::PBND, "PBND"}, {CodeId::PNEQ, "PNEQ"},
    {CodeId::PN, "PN"},     {CodeId::PEXT, "PEXT"}, {CodeId::P1, "P1"},
    {CodeId::P2, "P2"},     {CodeId::P3, "P3"},     {CodeId::P4, "P4"},
    {CodeId::P5, "P5"},     {CodeId::P6, "P6"},     {CodeId::PC1, "PC1"},
    {CodeId::PC2, "PC2"},   {CodeId::PC3, "PC3"},   {CodeId::PT1, "PT1"},
    {CodeId::PT2, "PT2"},   {CodeId::PT3, "PT3"},   {CodeId::PT4, "PT4"},
    {CodeId::POAdd, "PO+"}, {CodeId::POSub, "PO-"}, {CodeId::POMul, "PO*"},
    {CodeId::PODiv, "PO/"}, {CodeId::POPow, "PO^"}, {CodeId::POInv, "PO-1"},
    {CodeId::PXY, "PXY"},   {CodeId::L1, "L1"},     {CodeId::L2, "L2"},
    {CodeId::L3, "L3"},     {CodeId::L4, "L4"},     {CodeId::L5, "L5"},
    {CodeId::L6, "L6"},     {CodeId::L7, "L7"},     {CodeId::L8, "L8"},
    {CodeId::LH1, "LH1"},   {CodeId::LH2, "LH2"},   {CodeId::LH2Plus, "LH2+"},
    {CodeId::L3Plus, "L3+"}, {CodeId::LPGN, "LPGN"}, {CodeId::LRGN, "LRGN"},
    {CodeId::LPGPlus, "LPG+"}, {CodeId::C1, "C1"},  {CodeId::C2, "C2"},
    {CodeId::C3, "C3"},     {CodeId::C4, "C4"},     {CodeId::C5, "C5"},
    {CodeId::C6, "C6"},     {CodeId::C7, "C7"},     {CodeId::ND2P, "ND2P"},
    {CodeId::NDPL, "NDPL"}, {CodeId::NDPC, "NDPC"}, {CodeId::ND2L, "ND2L"},
    {CodeId::NDLC, "NDLC"}, {CodeId::ND2C, "ND2C"}, {CodeId::NA3P, "NA3P"},
    {CodeId::NA3M, "NA3M"}, {CodeId::NA3Plus, "NA3+"}, {CodeId::NA3Star, "NA3*"},
    {CodeId::NA2L, "NA2L"}, {CodeId::NAR3, "NAR3"}, {CodeId::NARPlus, "NAR+"},
    {CodeId::NLC, "NLC"},   {CodeId::NRC, "NRC"},   {CodeId::NSIN, "NSIN"},
    {CodeId::NCOS, "NCOS"}, {CodeId::NTAN, "NTAN"}, {CodeId::CALC, "CALC"},
    {CodeId::Unknown, ""},
}};

}  // namespace

std::string_view CodeText(CodeId id) {
  for (const auto& [code, text] : kCodes)
    if (code == id) return text;
  // An id with no table entry also gives an empty view.
  return {};
}

CodeId ParseCode(std::string_view text) {
  // Only trailing blanks are removed, as in a blank-padded field; the match is exact, so " PNEW"
  // or "pnew" give Unknown.
  text = TrimTrailingBlanks(text);
  if (text.empty()) return CodeId::Unknown;
  for (const auto& [code, name] : kCodes)
    if (name == text) return code;
  return CodeId::Unknown;
}

CodeFamily FamilyOf(std::string_view text) {
  text = TrimLeadingBlanks(text);
  // Unlike ParseCode this needs no known code: only the first letter after leading blanks counts,
  // so "PO+" and "PXY" are both Point and "ND2P" is Number.
  if (text.empty()) return CodeFamily::None;
  switch (text.front()) {
    case 'N': return CodeFamily::Number;
    case 'P': return CodeFamily::Point;
    case 'L': return CodeFamily::Line;
    case 'C': return CodeFamily::Circle;
    default: return CodeFamily::None;
  }
}

}  // namespace vt
