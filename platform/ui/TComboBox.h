#pragma once
// TComboBox: a drop-down list, plain or drawn by the program.

#include "platform/ui/TStrings.h"
#include "platform/ui/TWinControl.h"

#include <array>
#include <memory>
#include <string_view>

namespace zyl {

enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };
inline constexpr std::array<std::string_view, 5> ComboBoxStyleNames{
    "csDropDown", "csSimple", "csDropDownList", "csOwnerDrawFixed", "csOwnerDrawVariable"};

/// How an item is drawn: odSelected for the highlighted line, odFocused for the line with
/// the keyboard focus, odComboBoxEdit for the copy shown in the closed box.
enum TOwnerDrawStateFlag : std::uint16_t {
  odSelected = 1u << 0,
  odDisabled = 1u << 1,
  odFocused = 1u << 2,
  odComboBoxEdit = 1u << 3,
};
using TOwnerDrawState = std::uint16_t;

class TWinControl;
using TDrawItemEvent = std::function<void(TWinControl* Control, int Index, TRect Rect, TOwnerDrawState State)>;

/// A list of Items of which one (ItemIndex) is shown in the closed box.
///
/// A click on the box or Alt+Down opens the list (DropDown, OnDropDown), which is painted
/// into ListSurface below the box: DropDownCount lines of ItemHeight pixels. The window
/// system shows it and reports the pick with CloseUp. The arrow keys choose the previous
/// or next item in the closed box. A choice by the user calls Click (OnClick) and Change
/// (OnChange); setting ItemIndex in code does neither.
///
/// With csOwnerDrawFixed and csOwnerDrawVariable the program draws every line in
/// DrawItem (OnDrawItem) on Canvas, which then draws on the list or the box; the canvas
/// brush is the highlight colour for the selected line, the control's colour otherwise.
/// Created 145 × 21.
class TComboBox : public TWinControl {
public:
  explicit TComboBox(TComponent* AOwner);
  ~TComboBox() override;

  TComboBoxStyle Style() const { return FStyle; }
  void SetStyle(TComboBoxStyle Value);
  TStrings& Items() { return FItems; }
  const TStrings& Items() const { return FItems; }
  /// The selected item, -1 for none; other values outside the list are ignored.
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int Value);
  /// The text of the selected item (empty for none).
  std::string Text() const { return FItems.Strings(FItemIndex); }
  /// Lines shown when the list is open, at least 1.
  int DropDownCount() const { return FDropDownCount; }
  void SetDropDownCount(int Value);
  /// Height of one line in pixels, at least 1.
  int ItemHeight() const { return FItemHeight; }
  void SetItemHeight(int Value);

  bool DroppedDown() const { return FDroppedDown; }
  /// Opens (calling DropDown first) or closes the list.
  void SetDroppedDown(bool Value);
  /// The user picked Index from the open list (-1: closed without a pick).
  void CloseUp(int Index);
  /// Picture of the open list (valid while DroppedDown).
  const TBitmap& ListSurface() const { return FListSurface; }
  /// Rectangle of line Index in ListSurface.
  TRect ListItemRect(int Index) const;

  /// The canvas to draw items on: the list or the box while they are drawn, else the
  /// control's surface.
  TCanvas& Canvas();
  /// Draws item Index into Rect of Target as the list draws it (for a window system that
  /// shows the list itself).
  void DrawItemOn(TCanvas& Target, int Index, const TRect& Rect, TOwnerDrawState State);
  /// The user chose item Index (in the list, by a key or by the wheel): selects it and,
  /// when it differs from the selected item, calls Click and Change.
  void Choose(int Index);

  TNotifyEvent OnChange;
  TNotifyEvent OnDropDown;
  TNotifyEvent OnCloseUp;
  TDrawItemEvent OnDrawItem;

protected:
  virtual void Change();
  virtual void DropDown();
  /// Draws item Index into Rect of Canvas(); the default raises OnDrawItem for the
  /// owner-drawn styles and writes the text otherwise.
  virtual void DrawItem(int Index, const TRect& Rect, TOwnerDrawState State);
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void KeyDown(std::uint16_t& Key, TShiftState Shift) override;

private:
  bool OwnerDrawn() const { return FStyle == csOwnerDrawFixed || FStyle == csOwnerDrawVariable; }
  void PaintList();
  void PrepareItemCanvas(TCanvas& C, TOwnerDrawState State);

  TComboBoxStyle FStyle = csDropDown;
  TStrings FItems;
  int FItemIndex = -1;
  int FDropDownCount = 8;
  int FItemHeight = 16;
  bool FDroppedDown = false;
  TBitmap FListSurface;
  TCanvas* FItemCanvas = nullptr;
};

}  // namespace zyl
