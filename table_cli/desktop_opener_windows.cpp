#include "table_cli/desktop_opener.h"

#include <windows.h>
#include <objbase.h>
#include <shellapi.h>

namespace stadedit {

bool OpenWithDesktop(const std::filesystem::path& file) {
    // The shell's handlers may be COM objects, which want the thread's apartment first.
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    // Above 32 is success; below, a reason such as no program associated with .xlsx.
    const auto result = reinterpret_cast<INT_PTR>(
        ::ShellExecuteW(nullptr, L"open", file.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    return result > 32;
}

}  // namespace stadedit
