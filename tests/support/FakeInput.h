// Pointer and key input through the X server's XTest extension, as a user's mouse and keyboard
// would give it: the server sends real events to the window under the pointer and to the
// window that has the keyboard focus. Kept apart from Qt's headers, which Xlib's macros would
// clash with.
#pragma once

struct _XDisplay;

class FakeInput {
public:
    // Opens its own connection to the display of $DISPLAY.
    FakeInput();
    ~FakeInput();
    FakeInput(const FakeInput&) = delete;
    FakeInput& operator=(const FakeInput&) = delete;

    // The display is open and offers XTest.
    bool Ok() const { return Connection != nullptr; }
    // Moves the pointer to a screen position; the events are sent at once.
    void MoveTo(int x, int y);
    // Presses or releases a button (1 left, 2 middle, 3 right).
    void Button(int button, bool down);
    // Presses and releases the key of a character (a-z, 0-9).
    void Type(char c);
    // Presses and releases a key by its X name (Return, Tab, Escape, Right ...), with Shift held
    // down around it when asked.
    void Press(const char* keyName, bool shift = false);

private:
    _XDisplay* Connection = nullptr;
};
