// Qt key to virtual-key code.
#include "KeyTranslation.h"

#include "KeyMap.h"

// The window hands the map Qt's modifier bits as they are.
static_assert(int(Qt::ShiftModifier) == KEYMOD_SHIFT && int(Qt::ControlModifier) == KEYMOD_CONTROL &&
              int(Qt::AltModifier) == KEYMOD_ALT);

int VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers)
{
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 'A' + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return (modifiers & Qt::KeypadModifier) ? 0 : '0' + (qtKey - Qt::Key_0);
    // The digit keys with Shift report their shifted characters; on a US layout these are
    // the characters of the digit row, which are the digit keys to the key map.
    if (modifiers & Qt::ShiftModifier) {
        static constexpr int ShiftedDigits[10] = {Qt::Key_ParenRight, Qt::Key_Exclam,     Qt::Key_At,
                                                  Qt::Key_NumberSign, Qt::Key_Dollar,     Qt::Key_Percent,
                                                  Qt::Key_AsciiCircum, Qt::Key_Ampersand, Qt::Key_Asterisk,
                                                  Qt::Key_ParenLeft};
        for (int digit = 0; digit < 10; ++digit)
            if (qtKey == ShiftedDigits[digit]) return '0' + digit;
    }
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F9) return VK_F1 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_PageDown:
        return VK_NEXT;
    // The comma and period keys, also with Shift on a US layout.
    case Qt::Key_Comma:
    case Qt::Key_Less:
        return VK_OEM_COMMA;
    case Qt::Key_Period:
    case Qt::Key_Greater:
        return VK_OEM_PERIOD;
    default:
        return 0;
    }
}
