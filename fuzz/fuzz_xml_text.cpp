// Any bytes as the name of an object, on their way into an XML document
// (the SVG picture): what XmlSafeText makes of them is valid UTF-8 of XML
// characters only, stays as it is when cleaned again, and text that was fit
// already comes through unchanged. The same bytes as a TikZ node's text
// leave no control character and no unescaped brace.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "model/XmlText.h"
#include "view/TikzText.h"

namespace {

[[noreturn]] void Fault(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string safe = vt::XmlSafeText(bytes);
  if (!vt::IsXmlSafeText(safe)) Fault("cleaned text that XML does not take");
  if (vt::XmlSafeText(safe) != safe) Fault("cleaning cleaned text changes it");
  if (vt::IsXmlSafeText(bytes) && safe != bytes) Fault("fit text changed by cleaning");
  if (safe.size() > 3 * bytes.size()) Fault("cleaned text far longer than the input");

  bool nonAscii = false;
  const std::string node = vt::TikzNodeText(bytes, nonAscii);
  int depth = 0;
  for (std::size_t i = 0; i < node.size(); ++i) {
    const auto c = static_cast<unsigned char>(node[i]);
    if (c < 0x20 || c == 0x7F) Fault("a control character in TikZ text");
    if (c == '\\') {
      ++i;  // an escaped character or the first letter of a command
      continue;
    }
    if (c == '{') ++depth;
    if (c == '}' && --depth < 0) Fault("a closing brace without its opening one in TikZ text");
    if (c >= 0x80 && !nonAscii) Fault("text beyond ASCII without the note on Japanese engines");
  }
  if (depth != 0) Fault("an unclosed brace in TikZ text");
  if (!vt::IsXmlSafeText(node)) Fault("TikZ text that is not clean UTF-8");
  return 0;
}
