#pragma once
// The fields of the object rows, in the order of the figure file, each with
// the name the messages use: the one list that the file reader and writer,
// the comparer and the check for non-finite reals go through, so that a
// field is added to a row in one place.
//
// RowFields<Row>::Visit(v) calls, field by field, with pointers to members:
//   v.Real(name, &Row::field)     a real item
//   v.Int(name, &Row::field)      an integer item
//   v.Text(name, &Row::field)     a text item (a fixed-width field)
//   v.LineEnd()                   the end of a line of the file
// and for a number row two items of their own:
//   v.NameAndFormula(&NumberObj::Name, &NumberObj::Formula)
//                                 one text item "name@formula"
//   v.NewerInt(name, &Row::field) an integer line the older file layout lacks
#include "model/Figure.h"

namespace vt {

template <class Row>
struct RowFields;

template <>
struct RowFields<NumberObj> {
  template <class V>
  static void Visit(V& v) {
    v.Real("Value", &NumberObj::Value);
    v.Int("chk", &NumberObj::chk);
    v.NameAndFormula(&NumberObj::Name, &NumberObj::Formula);
    v.LineEnd();
    v.NewerInt("Independent", &NumberObj::Independent);
    v.LineEnd();
  }
};

template <>
struct RowFields<PointObj> {
  template <class V>
  static void Visit(V& v) {
    v.Real("X", &PointObj::X);
    v.Real("Y", &PointObj::Y);
    v.LineEnd();
    v.Int("Color", &PointObj::Color);
    v.LineEnd();
    v.Int("LocusColor", &PointObj::LocusColor);
    v.LineEnd();
    v.Int("chk", &PointObj::chk);
    v.LineEnd();
    v.Int("Shape", &PointObj::Shape);
    v.LineEnd();
    v.Int("Independent", &PointObj::Independent);
    v.LineEnd();
    v.Int("BindKind", &PointObj::BindKind);
    v.Int("BindIndex", &PointObj::BindIndex);
    v.LineEnd();
    v.Real("Param", &PointObj::Param);
    v.LineEnd();
    v.Text("Name", &PointObj::Name);
    v.LineEnd();
  }
};

template <>
struct RowFields<LineObj> {
  template <class V>
  static void Visit(V& v) {
    v.Real("X1", &LineObj::X1);
    v.Real("Y1", &LineObj::Y1);
    v.LineEnd();
    v.Real("X2", &LineObj::X2);
    v.Real("Y2", &LineObj::Y2);
    v.LineEnd();
    v.Int("chk", &LineObj::chk);
    v.LineEnd();
    v.Int("LineKind", &LineObj::LineKind);
    v.LineEnd();
    v.Real("DX", &LineObj::DX);
    v.Real("DY", &LineObj::DY);
    v.LineEnd();
    v.Int("Color", &LineObj::Color);
    v.LineEnd();
    v.Int("LocusColor", &LineObj::LocusColor);
    v.LineEnd();
    v.Text("Name", &LineObj::Name);
    v.LineEnd();
  }
};

template <>
struct RowFields<CircleObj> {
  template <class V>
  static void Visit(V& v) {
    v.Real("X", &CircleObj::X);
    v.Real("Y", &CircleObj::Y);
    v.LineEnd();
    v.Real("R", &CircleObj::R);
    v.LineEnd();
    v.Int("chk", &CircleObj::chk);
    v.LineEnd();
    v.Int("Color", &CircleObj::Color);
    v.LineEnd();
    v.Int("LocusColor", &CircleObj::LocusColor);
    v.LineEnd();
    v.Text("Name", &CircleObj::Name);
    v.LineEnd();
  }
};

}  // namespace vt
