#include "Tarvex_MainUIWin.h"

#include "Driver.h"

#include <iostream>

int mainWinMain(HINSTANCE, HINSTANCE, char* commandLine, int)
{
    // Results and the engine's log lines on stderr appear in the order made.
    std::cout << std::unitbuf;
    return RunDriver(commandLine, std::cout, std::cerr);
}
