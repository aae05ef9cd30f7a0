#include "ui_win32/application_title.h"

#include <windows.h>

#include <vector>

namespace stadedit {

std::wstring ApplicationTitle(std::wstring_view executablePath) {
    std::wstring_view name = executablePath.substr(executablePath.find_last_of(L'\\') + 1);
    name = name.substr(0, name.find(L'.'));
    std::wstring title(name);
    if (title.size() > 1) {
        CharLowerBuffW(title.data() + 1, static_cast<DWORD>(title.size() - 1));
    }
    return title;
}

// The buffer grows until the path fits: a long-path-aware system may give more than MAX_PATH.
std::wstring ApplicationTitle() {
    std::vector<wchar_t> path(MAX_PATH);
    DWORD length = 0;
    while ((length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()))) ==
           path.size()) {
        path.resize(path.size() * 2);
    }
    return ApplicationTitle(std::wstring_view(path.data(), length));
}

}  // namespace stadedit
