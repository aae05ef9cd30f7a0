/*
 * Needs both standard input and standard error on character devices; output may be redirected.
 */
#include "table/terminal.h"

#include <io.h>

#include <cstdio>

namespace stadedit {

bool IsInteractive() {
    return _isatty(_fileno(stdin)) != 0 && _isatty(_fileno(stderr)) != 0;
}

}  // namespace stadedit
