/*
 * Translates Qt's modifiers, mouse buttons and key codes into the framework's shift states, mouse
 * buttons and virtual key codes, and framework cursors into Qt cursor shapes. Each function is a
 * pure mapping with a fallback for values it does not know.
 */
#include "platform/backend/qt/QtTranslate.h"

namespace zyl {

TShiftState ShiftFromQt(Qt::KeyboardModifiers Modifiers, Qt::MouseButtons Buttons) {
  TShiftState S = 0;
  if (Modifiers & Qt::ShiftModifier) S |= ssShift;
  if (Modifiers & Qt::AltModifier) S |= ssAlt;
  if (Modifiers & Qt::ControlModifier) S |= ssCtrl;
  // Buttons held during the event are included too, so a move with the left button down carries
  // ssLeft.
  if (Buttons & Qt::LeftButton) S |= ssLeft;
  if (Buttons & Qt::RightButton) S |= ssRight;
  if (Buttons & Qt::MiddleButton) S |= ssMiddle;
  return S;
}

bool ButtonFromQt(Qt::MouseButton Button, TMouseButton& Out) {
  switch (Button) {
    case Qt::LeftButton: Out = mbLeft; return true;
    case Qt::RightButton: Out = mbRight; return true;
    case Qt::MiddleButton: Out = mbMiddle; return true;
    default: return false;
  }
}

std::uint16_t KeyFromQt(int Key) {
  // Digits and capital letters pass through unchanged as key codes.
  if ((Key >= Qt::Key_0 && Key <= Qt::Key_9) || (Key >= Qt::Key_A && Key <= Qt::Key_Z))
    return static_cast<std::uint16_t>(Key);
  // Function keys are consecutive, so F5 becomes vkF1 + 4.
  if (Key >= Qt::Key_F1 && Key <= Qt::Key_F24) return static_cast<std::uint16_t>(vkF1 + (Key - Qt::Key_F1));
  switch (Key) {
    case Qt::Key_Backspace: return vkBack;
    // Backtab (Shift+Tab) maps to Tab, and the Shift shows in the shift state.
    case Qt::Key_Tab: case Qt::Key_Backtab: return vkTab;
    case Qt::Key_Return: case Qt::Key_Enter: return vkReturn;
    case Qt::Key_Shift: return vkShift;
    case Qt::Key_Control: return vkControl;
    case Qt::Key_Alt: return vkMenu;
    case Qt::Key_Escape: return vkEscape;
    case Qt::Key_Space: return vkSpace;
    case Qt::Key_PageUp: return vkPrior;
    case Qt::Key_PageDown: return vkNext;
    case Qt::Key_End: return vkEnd;
    case Qt::Key_Home: return vkHome;
    case Qt::Key_Left: return vkLeft;
    case Qt::Key_Up: return vkUp;
    case Qt::Key_Right: return vkRight;
    case Qt::Key_Down: return vkDown;
    case Qt::Key_Insert: return vkInsert;
    case Qt::Key_Delete: return vkDelete;
    // 0 means there is no virtual key, and callers then skip KeyDown and KeyUp.
    default: return 0;
  }
}

Qt::CursorShape CursorShapeFromNumber(TCursor Cursor) {
  switch (Cursor) {
    case crNone: return Qt::BlankCursor;
    case crCross: return Qt::CrossCursor;
    case crIBeam: return Qt::IBeamCursor;
    case crSizeNESW: return Qt::SizeBDiagCursor;
    // The split cursors share the plain vertical and horizontal resize shapes.
    case crSizeNS: case crVSplit: return Qt::SizeVerCursor;
    case crSizeNWSE: return Qt::SizeFDiagCursor;
    case crSizeWE: case crHSplit: return Qt::SizeHorCursor;
    case crUpArrow: return Qt::UpArrowCursor;
    case crHourGlass: return Qt::WaitCursor;
    case crDrag: return Qt::DragMoveCursor;
    case crNoDrop: case crNo: return Qt::ForbiddenCursor;
    case crAppStart: return Qt::BusyCursor;
    case crHelp: return Qt::WhatsThisCursor;
    case crHandPoint: return Qt::PointingHandCursor;
    case crSizeAll: return Qt::SizeAllCursor;
    // Any cursor not listed, crDefault included, becomes the arrow.
    default: return Qt::ArrowCursor;
  }
}

}  // namespace zyl
