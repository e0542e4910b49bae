// Qt keys as the virtual-key codes of the keyboard map.
#pragma once

#include <Qt>

// The map's code of a key, or 0 for a key the map has no code for (keypad digits are keys
// of their own and have none).
int VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers);
