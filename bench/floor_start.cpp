// The floor of a start straight into the game: started with a program's path,
// it starts that program through the shell, as the launcher starts the game,
// and ends.
#include <windows.h>
#include <shellapi.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR program, int)
{
    ShellExecuteA(nullptr, nullptr, program, nullptr, nullptr, SW_SHOWNORMAL);
    return 0;
}
