#include "spreadsheet/xlsxwriter_functions.h"

namespace stadedit {

// Linked into the program itself, as it is compiled for Windows here.
const XlsxWriterFunctions& XlsxWriter() {
#define STADEDIT_XLSXWRITER_ADDRESS(name) &::name,
    static const XlsxWriterFunctions functions{
        STADEDIT_XLSXWRITER_FUNCTIONS(STADEDIT_XLSXWRITER_ADDRESS)};
#undef STADEDIT_XLSXWRITER_ADDRESS
    return functions;
}

}  // namespace stadedit
