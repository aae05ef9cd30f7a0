#pragma once

#include <xlsxwriter.h>

namespace stadedit {

// The functions of libxlsxwriter that a workbook is written with, each under its own name.
#define STADEDIT_XLSXWRITER_FUNCTIONS(FUNCTION) \
    FUNCTION(workbook_new_opt)                  \
    FUNCTION(workbook_add_worksheet)            \
    FUNCTION(workbook_add_format)               \
    FUNCTION(workbook_close)                    \
    FUNCTION(worksheet_write_string)            \
    FUNCTION(worksheet_write_number)            \
    FUNCTION(worksheet_set_column_opt)          \
    FUNCTION(worksheet_freeze_panes)            \
    FUNCTION(worksheet_autofilter)              \
    FUNCTION(worksheet_hide)                    \
    FUNCTION(worksheet_data_validation_range)   \
    FUNCTION(format_set_bold)                   \
    FUNCTION(format_set_num_format)             \
    FUNCTION(format_set_bg_color)               \
    FUNCTION(lxw_strerror)

struct XlsxWriterFunctions {
#define STADEDIT_XLSXWRITER_MEMBER(name) decltype(&::name) name;
    STADEDIT_XLSXWRITER_FUNCTIONS(STADEDIT_XLSXWRITER_MEMBER)
#undef STADEDIT_XLSXWRITER_MEMBER
};

// libxlsxwriter, ready to write a workbook. On Linux it is opened when a workbook is first
// written, not when a program of ours starts: with the cryptography library it brings, its
// loading was a tenth of an import of the game's 5,000 stadiums, which writes no workbook.
// Raises Exception saying why when it cannot be opened.
const XlsxWriterFunctions& XlsxWriter();

}  // namespace stadedit
