#pragma once
// The run that the browser build and the desktop build must agree on: a
// figure file's bytes read and recomputed, then a fixed series of drags and
// arrow-key steps of its draggable points, with the tables written out after
// each part. Reals are written as the bits of the double, so equal text means
// bit-identical results.
#include <string>
#include <string_view>

namespace vt::test {

std::string RunTables(std::string_view bytes, std::string_view name);

}  // namespace vt::test
