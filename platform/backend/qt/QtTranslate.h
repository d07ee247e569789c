#pragma once
// Translation of Qt's input values to the framework's.

#include "platform/ui/UITypes.h"

#include <Qt>

namespace zyl {

TShiftState ShiftFromQt(Qt::KeyboardModifiers Modifiers, Qt::MouseButtons Buttons);
/// The button of a press or release; false for buttons the framework does not know.
bool ButtonFromQt(Qt::MouseButton Button, TMouseButton& Out);
/// The key code of a Qt key; 0 when there is none.
std::uint16_t KeyFromQt(int Key);
/// The Qt shape of a standard cursor (negative numbers and crDefault).
Qt::CursorShape CursorShapeFromNumber(TCursor Cursor);

}  // namespace zyl
