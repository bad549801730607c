#pragma once
// What a command-line program asks of the system it runs on.
#include <string>
#include <vector>

namespace okn {

// Called first in main: a write past a file-size limit fails like a full disk
// instead of ending the program, and the standard streams carry bytes as
// they are (no line-end translation on Windows), so that output is the same
// on every system; large blocks of memory go back to the system when freed.
void prepareProcess();

// The program's arguments after its name, in UTF-8 (on Windows taken from
// the wide command line, as `argv` holds them in the narrow code page).
std::vector<std::string> programArguments(int argc, char** argv);

// Whether standard input is a terminal a person can answer at.
bool inputIsTerminal();

}  // namespace okn
