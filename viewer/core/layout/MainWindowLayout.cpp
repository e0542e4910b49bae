// The main window's status bar and smallest size.
#include "MainWindowLayout.h"

PixelRect StatusBarRect(int clientWidth, int clientHeight, int barHeight)
{
    return {0, clientHeight - barHeight, clientWidth, barHeight};
}

PixelSize MainWindowMinimumSize(const PixelRect& viewPlace, int barHeight)
{
    return {viewPlace.x + viewPlace.width, viewPlace.y + viewPlace.height + barHeight};
}
