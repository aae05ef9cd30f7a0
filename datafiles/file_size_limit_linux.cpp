/*
 * Ignores SIGXFSZ process-wide, for all threads and programs started later.
 */
#include "datafiles/file_size_limit.h"

#include <csignal>

namespace stadedit {

void ReportFileSizeLimitAsDiskFull() {
    std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace stadedit
