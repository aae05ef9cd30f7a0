#pragma once

namespace stadedit {

// Gives each closed standard stream (input, output, error) an empty stand-in. Called first
// thing: a program started with its output closed would otherwise have that number handed to
// the first file it opens, and the export's rows would be written into stadium.dat.
void ReserveStandardStreams();

// Whether standard output was closed when the program started.
bool StandardOutputWasClosed();

}  // namespace stadedit
