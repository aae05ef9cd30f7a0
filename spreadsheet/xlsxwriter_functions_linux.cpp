#include "spreadsheet/xlsxwriter_functions.h"

#include <dlfcn.h>

#include <string>

#include "datafiles/exception.h"

namespace stadedit {

namespace {

// `function` found by its `name` in the opened library; a library without it is another
// version's, and no workbook is written with it.
template <typename Function>
void Find(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(::dlsym(library, name));
    if (function == nullptr) {
        throw Exception(std::string("workbooks cannot be written: ") + ::dlerror());
    }
}

XlsxWriterFunctions Open() {
    // Never closed: the functions stay in use until the program ends.
    void* library = ::dlopen(STADEDIT_XLSXWRITER_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        throw Exception(std::string("workbooks cannot be written: ") + ::dlerror());
    }
    XlsxWriterFunctions functions{};
#define STADEDIT_XLSXWRITER_FIND(name) Find(library, #name, functions.name);
    STADEDIT_XLSXWRITER_FUNCTIONS(STADEDIT_XLSXWRITER_FIND)
#undef STADEDIT_XLSXWRITER_FIND
    return functions;
}

}  // namespace

const XlsxWriterFunctions& XlsxWriter() {
    static const XlsxWriterFunctions functions = Open();
    return functions;
}

}  // namespace stadedit
