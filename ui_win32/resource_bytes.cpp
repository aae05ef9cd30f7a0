/*
 * Finds a raw data resource in the program's own module and returns a view straight onto its
 * loaded bytes, copying nothing.
 */
#include "ui_win32/resource_bytes.h"

#include <windows.h>

namespace stadedit {

std::string_view ResourceBytes(const wchar_t* name) {
    const HRSRC resource = FindResourceW(nullptr, name, MAKEINTRESOURCEW(10));  // RT_RCDATA
    if (resource == nullptr) {
        return {};
    }
    const HGLOBAL loaded = LoadResource(nullptr, resource);
    return {static_cast<const char*>(LockResource(loaded)), SizeofResource(nullptr, resource)};
}

}  // namespace stadedit
