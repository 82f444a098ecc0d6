#pragma once
// Qt's own texts (the buttons and labels of the standard dialogs: file
// dialogs, questions, input boxes) in Japanese, like the rest of the program.
class QCoreApplication;

namespace vt {

// Loads Qt's Japanese translation (qtbase_ja) from Qt's translations folder
// into `app` and makes Japanese the default locale. False when the
// translation is not installed; Qt's texts then stay in English.
bool InstallQtJapanese(QCoreApplication& app);

}  // namespace vt
