#pragma once
// What every construction code reads and writes, written out here by hand
// from the file format's description of each code, so that the engine's
// layout and the catalogue are both checked against a list that neither
// was made from. Letters: N number, P point, L line, C circle, T the
// trigger slot of a compound command.
#include <array>
#include <string_view>

#include "model/Figure.h"

namespace vt::test {

struct CodeKinds {
  CodeId Code = CodeId::Unknown;
  bool Evaluated = false;    // the engine computes the code's outputs
  std::string_view In;       // input slots in order
  std::string_view Out;      // the outputs the evaluator writes
  std::string_view Made{};   // the outputs its command makes, when not Out
};

inline constexpr CodeKinds kCodeKinds[] = {
    {CodeId::PNEW, false, "", "", "P"},
    {CodeId::PBND, true, "", "P"},  // places its point from the point's own binding
    {CodeId::PNEQ, false, "PPNT", ""},
    {CodeId::PN, true, "PPNN", "P"},
    {CodeId::PEXT, true, "PPN", "P"},
    {CodeId::P1, true, "PPP", "P"},
    {CodeId::P2, true, "PPP", "P"},
    {CodeId::P3, true, "PPP", "P"},
    {CodeId::P4, true, "PPP", "P"},
    {CodeId::P5, true, "PPP", "P"},
    {CodeId::P6, true, "PPP", "P"},
    {CodeId::PC1, true, "LL", "P"},
    {CodeId::PC2, true, "LC", "PP"},
    {CodeId::PC3, true, "CC", "PP"},
    {CodeId::PT1, true, "PPN", "P"},
    {CodeId::PT2, true, "PL", "P"},
    {CodeId::PT3, true, "PP", "P"},
    {CodeId::PT4, true, "PC", "P"},
    {CodeId::POAdd, true, "PP", "P"},
    {CodeId::POSub, true, "PP", "P"},
    {CodeId::POMul, true, "PP", "P"},
    {CodeId::PODiv, true, "PP", "P"},
    {CodeId::POPow, true, "PN", "P"},
    {CodeId::POInv, true, "P", "P"},
    {CodeId::PXY, true, "NN", "P"},
    {CodeId::L1, true, "PP", "L"},
    {CodeId::L2, true, "LP", "L"},
    {CodeId::L3, true, "LP", "LP", "L"},  // the foot only when the compound asks for it
    {CodeId::L4, true, "L", "L"},
    {CodeId::L5, true, "PC", "LL"},
    {CodeId::L6, true, "CC", "LL"},
    {CodeId::L7, true, "CC", "LL"},
    {CodeId::L8, true, "PC", "L"},
    {CodeId::LH1, true, "PPP", "L"},
    {CodeId::LH2, true, "PPPNN", "L"},
    {CodeId::LH2Plus, false, "PPPNT", ""},
    {CodeId::L3Plus, false, "LPT", ""},
    {CodeId::LPGN, false, "NT", ""},
    {CodeId::LRGN, false, "NPPT", ""},
    {CodeId::LPGPlus, false, "", ""},
    {CodeId::C1, true, "PN", "C"},
    {CodeId::C2, true, "PP", "C"},
    {CodeId::C3, true, "PPP", "C"},
    {CodeId::C4, true, "L", "C"},
    {CodeId::C5, true, "PPP", "C"},
    {CodeId::C6, true, "PPP", "C"},
    {CodeId::C7, true, "PPP", "C"},
    {CodeId::ND2P, true, "PP", "N"},
    {CodeId::NDPL, true, "PL", "N"},
    {CodeId::NDPC, true, "PC", "N"},
    {CodeId::ND2L, true, "LL", "N"},
    {CodeId::NDLC, true, "LC", "N"},
    {CodeId::ND2C, true, "CC", "N"},
    {CodeId::NA3P, true, "PPP", "N"},
    {CodeId::NA3M, true, "PPP", "N"},
    {CodeId::NA3Plus, true, "PPP", "N"},
    {CodeId::NA3Star, true, "PPP", "N"},
    {CodeId::NA2L, true, "LL", "N"},
    {CodeId::NAR3, true, "PPP", "N"},
    {CodeId::NARPlus, true, "PPP", "N"},
    {CodeId::NLC, true, "C", "N"},
    {CodeId::NRC, true, "C", "N"},
    {CodeId::NSIN, true, "N", "N"},
    {CodeId::NCOS, true, "N", "N"},
    {CodeId::NTAN, true, "N", "N"},
    {CodeId::CALC, true, "", "N"},  // its operands are named in its formula
};

// The row of a code; nullptr for a code not listed.
inline const CodeKinds* KindsOf(CodeId code) {
  for (const CodeKinds& k : kCodeKinds)
    if (k.Code == code) return &k;
  return nullptr;
}

// The object kind of a letter (T and unknown letters give -1).
inline int KindOfLetter(char letter) {
  switch (letter) {
    case 'N': return KindNumber;
    case 'P': return KindPoint;
    case 'L': return KindLine;
    case 'C': return KindCircle;
    default: return -1;
  }
}

}  // namespace vt::test
