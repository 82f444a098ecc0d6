#pragma once
// The folders the program brings along (manual, example figures) and the
// browser module, found beside an installed program or in the build tree.
#include <QString>

namespace vt {

// The manual's folder ("document"), or "" when neither place has it.
QString DocumentFolder();
// The example figures' folder ("examples"), or "".
QString ExamplesFolder();
// The browser module's file, or "" when it is not there.
QString BrowserModulePath();

}  // namespace vt
