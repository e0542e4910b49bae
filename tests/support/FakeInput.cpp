// XTest pointer and key input.
#include "FakeInput.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

FakeInput::FakeInput()
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return;
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor)) {
        XCloseDisplay(display);
        return;
    }
    Connection = display;
}

FakeInput::~FakeInput()
{
    if (Connection != nullptr) XCloseDisplay(Connection);
}

void FakeInput::MoveTo(int x, int y)
{
    XTestFakeMotionEvent(Connection, -1, x, y, CurrentTime);
    XFlush(Connection);
}

void FakeInput::Type(char c)
{
    const char name[2] = {c, '\0'};
    Press(name);
}

void FakeInput::Press(const char* keyName, bool shift)
{
    const KeyCode code = XKeysymToKeycode(Connection, XStringToKeysym(keyName));
    const KeyCode shiftCode = XKeysymToKeycode(Connection, XStringToKeysym("Shift_L"));
    if (shift) XTestFakeKeyEvent(Connection, shiftCode, True, CurrentTime);
    XTestFakeKeyEvent(Connection, code, True, CurrentTime);
    XTestFakeKeyEvent(Connection, code, False, CurrentTime);
    if (shift) XTestFakeKeyEvent(Connection, shiftCode, False, CurrentTime);
    XFlush(Connection);
}

void FakeInput::Button(int button, bool down)
{
    XTestFakeButtonEvent(Connection, unsigned(button), down ? True : False, CurrentTime);
    XFlush(Connection);
}
