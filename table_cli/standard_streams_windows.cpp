#include "table_cli/standard_streams.h"

#include <windows.h>

#include <iostream>

#include "table_cli/console_output.h"

namespace stadedit {

// Windows hands out no number of a closed standard stream to the next file opened (the record
// files use handles of their own), so nothing needs a stand-in; only a missing output is told.
void ReserveStandardStreams() {}

// Windows has no such signal: a write to a pipe nobody reads fails.
void TakeClosedPipesAsFailedWrites() {}

bool StandardOutputWasClosed() {
    const HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
    return output == nullptr || output == INVALID_HANDLE_VALUE;
}

// The streams live as long as the program: std::cout and std::cerr write to them until its
// very end.
void ShowTextAsItsReceiverShowsIt() {
    const HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
    const HANDLE error = ::GetStdHandle(STD_ERROR_HANDLE);
    if (ConsoleOutput::IsConsole(output)) {
        static ConsoleOutput console(output);
        std::cout.rdbuf(&console);
    }
    if (ConsoleOutput::IsConsole(error)) {
        static ConsoleOutput console(error);
        std::cerr.rdbuf(&console);
    }
}

std::unique_ptr<StandardOutput> OpenStandardOutput() {
    const HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
    if (ConsoleOutput::IsConsole(output)) {
        return std::make_unique<ConsoleOutput>(output);
    }
    return std::make_unique<StandardOutput>();
}

}  // namespace stadedit
