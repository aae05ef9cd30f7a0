/*
 * Needs both standard input and standard error to be terminals; output may be redirected.
 */
#include "table/terminal.h"

#include <unistd.h>

namespace stadedit {

bool IsInteractive() {
    return ::isatty(STDIN_FILENO) == 1 && ::isatty(STDERR_FILENO) == 1;
}

}  // namespace stadedit
