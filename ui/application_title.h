#pragma once

#include <QString>

namespace stadedit {

// The program's title, used as the caption of its message boxes: the executable's file name
// cut at its first ".", every character after the first lower-cased, so EDITOR.EXE gives
// "Editor" and My.Tool.exe gives "My".
QString ApplicationTitle(const QString& executablePath);

// The title of the running program.
QString ApplicationTitle();

}  // namespace stadedit
