#pragma once

#include <memory>

#include "table_cli/standard_output.h"

namespace stadedit {

// Gives each closed standard stream (input, output, error) an empty stand-in. Called first
// thing: a program started with its output closed would otherwise have that number handed to
// the first file it opens, and the export's rows would be written into stadium.dat.
void ReserveStandardStreams();

// A reader of standard output that has gone (`| head -1`) becomes a failed write to tell, not
// a signal that ends the program without a word, perhaps after its writes to the data files.
void TakeClosedPipesAsFailedWrites();

// Whether standard output was closed when the program started.
bool StandardOutputWasClosed();

// Standard output for the tables and the lists of changes, and the streams of std::cout and
// std::cerr, each in the characters its receiver shows: UTF-8 to a file, a pipe or a
// terminal, the console's own wide characters to a Windows console. Called once, before
// anything is written.
void ShowTextAsItsReceiverShowsIt();
std::unique_ptr<StandardOutput> OpenStandardOutput();

}  // namespace stadedit
