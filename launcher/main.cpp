// The launcher program: hands its command tail to the user interface.
#include "Launcher.h"
#include "Tarvex_MainUIWin.h"

#include <string>

int WinMain(HINSTANCE instance, HINSTANCE previous, char* commandLine, int showState)
{
    return StartUserInterface(mainWinMain, instance, previous, commandLine, showState);
}

int main(int argc, char** argv)
{
    std::string tail = BuildCommandTail(argc - 1, argv + 1);
    return WinMain(nullptr, nullptr, &tail[0], SW_SHOWDEFAULT);
}
