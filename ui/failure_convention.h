#pragma once

#include <QString>
#include <functional>

namespace stadedit {

// Runs one event handler of the program. A failure that escapes it ends it there and is shown
// in a message box (EAbort silently); nothing the handler did before is undone, and the
// program goes on with the next event. Exceptions never pass through Qt.
void RunHandler(const std::function<void()>& handler);

// The text of the box (ui_common/failure_text.h).
QString FailureText(const QString& message);

}  // namespace stadedit
