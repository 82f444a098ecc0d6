// Any bytes as a figure file: the reader must either refuse them with a
// message or give a figure that saves and reads back to the same tables.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "io/FigureCompare.h"
#include "io/FigureReader.h"

namespace {
// The capacity of a new figure: small, so that files make the tables grow.
constexpr int kCapacity = 30;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const vt::FigureReadResult read = vt::ReadFigureBytes(bytes, kCapacity);
  if (!read.ok) {
    if (read.error.empty()) {
      std::fprintf(stderr, "a failed read without a message\n");
      std::abort();
    }
    return 0;
  }
  const std::string fault = vt::RoundTripFault(read.figure, kCapacity);
  if (!fault.empty()) {
    std::fprintf(stderr, "round trip: %s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
