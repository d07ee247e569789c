#pragma once
// Values shared by the controls, the application services and the backends: alignment,
// mouse buttons, shift state, key codes, cursors, modal results and dialog kinds.

#include "platform/core/Types.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

namespace zyl {

/// Where a control docks inside its parent; aligned controls follow the parent's size.
enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
inline constexpr std::array<std::string_view, 6> AlignNames{"alNone", "alTop", "alBottom",
                                                            "alLeft", "alRight", "alClient"};

/// Edges of its parent that a control that is not aligned keeps its distance to when the
/// parent is resized, combined in TAnchors (bit i stands for kind i). Anchored to both
/// opposite edges, the control stretches; to neither, it keeps its place relative to the
/// parent's centre.
enum TAnchorKind { akLeft, akTop, akRight, akBottom };
using TAnchors = std::uint8_t;
inline constexpr TAnchors AnchorBit(TAnchorKind Kind) { return static_cast<TAnchors>(1u << Kind); }
inline constexpr std::array<std::string_view, 4> AnchorNames{"akLeft", "akTop", "akRight", "akBottom"};
inline constexpr TAnchors DefaultAnchors = AnchorBit(akLeft) | AnchorBit(akTop);

enum TMouseButton { mbLeft, mbRight, mbMiddle };

/// Keys and buttons held during an input event, combined in TShiftState. ssDouble marks
/// the button-down of a double click.
enum TShiftStateFlag : std::uint16_t {
  ssShift = 1u << 0,
  ssAlt = 1u << 1,
  ssCtrl = 1u << 2,
  ssLeft = 1u << 3,
  ssRight = 1u << 4,
  ssMiddle = 1u << 5,
  ssDouble = 1u << 6,
};
using TShiftState = std::uint16_t;

/// Key codes of KeyDown/KeyUp: the letters and digits are their upper-case ASCII codes.
enum : std::uint16_t {
  vkBack = 8, vkTab = 9, vkReturn = 13, vkShift = 16, vkControl = 17, vkMenu = 18,
  vkEscape = 27, vkSpace = 32, vkPrior = 33, vkNext = 34, vkEnd = 35, vkHome = 36,
  vkLeft = 37, vkUp = 38, vkRight = 39, vkDown = 40, vkInsert = 45, vkDelete = 46,
  vkF1 = 112,
};

/// A mouse cursor: the standard shapes are the negative constants below, 0 means "the
/// parent's cursor", positive numbers are the program's own cursors registered with
/// TScreen::SetCursors.
using TCursor = int;
inline constexpr TCursor crDefault = 0, crNone = -1, crArrow = -2, crCross = -3, crIBeam = -4,
                         crSizeNESW = -6, crSizeNS = -7, crSizeNWSE = -8, crSizeWE = -9,
                         crUpArrow = -10, crHourGlass = -11, crDrag = -12, crNoDrop = -13,
                         crHSplit = -14, crVSplit = -15, crNo = -18, crAppStart = -19,
                         crHelp = -20, crHandPoint = -21, crSizeAll = -22;

/// Results of modal forms and message boxes.
using TModalResult = int;
inline constexpr TModalResult mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4,
                              mrIgnore = 5, mrYes = 6, mrNo = 7, mrAll = 8, mrNoToAll = 9,
                              mrYesToAll = 10, mrClose = 11;

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll,
                  mbYesToAll, mbHelp, mbClose };
/// A set of TMsgDlgBtn: bit n for the button with ordinal n.
using TMsgDlgButtons = std::uint16_t;
constexpr TMsgDlgButtons MsgButtons(std::initializer_list<TMsgDlgBtn> Buttons) {
  TMsgDlgButtons B = 0;
  for (TMsgDlgBtn X : Buttons) B |= static_cast<TMsgDlgButtons>(1u << X);
  return B;
}
/// The modal result a message box button gives.
constexpr TModalResult ModalResultOf(TMsgDlgBtn B) {
  constexpr TModalResult Results[] = {mrYes, mrNo,    mrOk,       mrCancel, mrAbort, mrRetry,
                                      mrIgnore, mrAll, mrNoToAll, mrYesToAll, mrNone, mrClose};
  return Results[B];
}

class TObject;
using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
/// WheelDelta is 120 per notch, positive away from the user; set Handled to stop the
/// up/down events.
using TMouseWheelEvent =
    std::function<void(TObject* Sender, TShiftState Shift, int WheelDelta, TPoint MousePos, bool& Handled)>;
using TMouseWheelUpDownEvent = std::function<void(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled)>;
/// Key may be changed (0 swallows the key).
using TKeyEvent = std::function<void(TObject* Sender, std::uint16_t& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char& Key)>;

}  // namespace zyl
