#pragma once

namespace stadedit {

// A write that would pass the process's file-size limit ends the program with SIGXFSZ, with
// no word to the user and the record half written. With the signal ignored, the write fails
// with EFBIG instead, which the record files report as "Disk full" and undo. Each program
// calls this once at start-up.
void ReportFileSizeLimitAsDiskFull();

}  // namespace stadedit
