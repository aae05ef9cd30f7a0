#pragma once

#include <string>

#include "table_cli/standard_output.h"

namespace stadedit {

// Standard output or standard error where it is a Windows console. A console shows bytes in
// its own code page (437 or 850 in a Command Prompt), so UTF-8 names would come out garbled;
// the text goes through the console's wide characters instead. A character cut between two
// writes waits for its rest.
class ConsoleOutput : public StandardOutput {
public:
    explicit ConsoleOutput(void* console) : console_(console) {}

    // Whether the handle is a console, not a file, a pipe or the null device.
    static bool IsConsole(void* handle);

protected:
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

private:
    void* console_;
    std::string unfinished_;
};

}  // namespace stadedit
