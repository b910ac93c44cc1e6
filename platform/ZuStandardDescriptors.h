#pragma once

// Standard input, output and error of this process. Some launchers and services start a
// program with one of them closed; the next file the program opens then takes that number,
// and a child started later reads from or writes into that file as its standard stream.
class ZuStandardDescriptors
{
public:
    // Puts the null device on each of the three that is closed and leaves the open ones
    // alone. Runs first in main, before anything opens a file.
    static void openMissing();
};
