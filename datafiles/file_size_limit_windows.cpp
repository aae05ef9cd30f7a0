#include "datafiles/file_size_limit.h"

namespace stadedit {

// Windows has no file-size limit that ends a program: a write that finds no room fails with
// the system's own code, which the record files report as it comes.
void ReportFileSizeLimitAsDiskFull() {}

}  // namespace stadedit
