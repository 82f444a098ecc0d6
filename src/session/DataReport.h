#pragma once
// The two text reports of the help menu: the construction data of a figure
// ("作図データの分析") and the mode stack ("call history"). Both are built
// here as text; the viewer window only shows them. Every line ends with
// CR LF, so the text can be written to a file as it is.
#include <functional>
#include <string>
#include <string_view>

#include "model/Figure.h"
#include "session/ModeStack.h"

namespace vt {

// The Japanese name of a construction code as the catalogue gives it
// (CodeName), passed in so that the report does not own a second name table.
using CodeNameLookup = std::function<std::string(std::string_view code)>;

// mnuEditFigDataView: the whole construction procedure and every object row.
std::string FigureDataReport(const Figure& fig, std::string_view figurePath, const CodeNameLookup& codeName);

// mnuEcallHis: one line per level 1..ModeTop of the mode stack.
std::string CallHistoryReport(const ModeStack& modes);

}  // namespace vt
