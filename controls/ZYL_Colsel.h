#pragma once
// Module ZYL_Colsel: a drop-down list of colours, each line a colour bar and a name.

#include "platform/ui/TComboBox.h"

#include <array>
#include <string>

namespace zyl {

/// A drop-down list of the first NumColors entries of a table of 255 colours.
///
/// Entries 1..47 start as the named colours (the sixteen basic ones, clMoneyGreen,
/// clSkyBlue, clCream, clMedGray, then the system colours from clActiveBorder to
/// clWindowText, clDefault and clNone among them), entries 48..255 as black; every line
/// shows a bar in the entry's colour and the entry's name. SelColor reads and writes the
/// colour of the selected entry.
///
/// An entry marked editable (SetEditable) can be changed by the user: when the list is
/// opened by a click on the colour bar of the selected entry, the colour dialog opens
/// first with that colour, and a confirmed choice becomes the entry's colour and, as
/// "$00BBGGRR", its name. No setter throws. Created 145 × 21, owner-drawn, unsorted.
class TColSel : public TComboBox {
public:
  /// Number of entries of the colour table.
  static constexpr int MaxColors = 255;

  explicit TColSel(TComponent* AOwner);

  /// Width of the colour bar in pixels (default 30); negative values are ignored, values
  /// above MaxControlSize become MaxControlSize, 0 shows the names only.
  int ColorBarWidth() const { return FColorBarWidth; }
  void SetColorBarWidth(int Value);
  /// Number of entries listed, 1..255 (others are ignored; default 20). Setting it
  /// selects entry 1.
  int NumColors() const { return FNumColors; }
  void SetNumColors(int Value);

  /// The colour of the selected entry.
  TColor SelColor() const { return FEntries[static_cast<std::size_t>(FSelected - 1)].Color; }
  /// Selects the first listed entry with the RGB value of Value (system colours compare
  /// by their current RGB value); when there is none, the selected entry itself takes
  /// Value, named after its RGB value.
  void SetSelColor(TColor Value);

  /// Number (1-based) of the selected entry.
  int Selected() const { return FSelected; }

  /// Colour, name and editable flag of entry Index (1..255); outside that range clBlack,
  /// "" and false.
  TColor EntryColor(int Index) const;
  std::string EntryName(int Index) const;
  bool Editable(int Index) const;
  /// Marks entry Index (1..255) as one the user may change through the colour dialog;
  /// other indexes are ignored.
  void SetEditable(int Index, bool Value);

protected:
  void DrawItem(int Index, const TRect& Rect, TOwnerDrawState State) override;
  void DropDown() override;
  void Click() override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void Loaded() override;

private:
  struct TEntry {
    TColor Color = clBlack;
    std::string Name;
    bool Editable = false;
  };
  /// Lists NumColors lines and selects the line of the selected entry.
  void FillList();
  /// Gives entry Index (1-based) colour Value named after its RGB value.
  void Overwrite(int Index, TColor Value);

  std::array<TEntry, MaxColors> FEntries;
  int FColorBarWidth = 30;
  int FNumColors = 20;
  int FSelected = 1;
  bool FMouseOverBar = false;
};

/// Registers TColSel with its published properties for form descriptions. Runs once.
void RegisterColSelClass();

}  // namespace zyl
