/*
 * Builds the class registry that form descriptions are read and written through: each control,
 * form, dialog and the font class is registered under its name with its base class's name, and its
 * properties are given a getter, a setter, a default and, for some, a table of names for their
 * values. Two callbacks on TWinControl decide which components are written inside a windowed
 * control and how a component read inside one is placed on it. RegisterUIClasses is the single
 * public entry and runs the registration only once.
 */
#include "platform/ui/UIClasses.h"

#include "platform/core/Properties.h"
#include "platform/ui/ColorNames.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TButton.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TForm.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TMemo.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TRadioGroup.h"
#include "platform/ui/TScrollBar.h"
#include "platform/ui/TSpeedButton.h"

namespace zyl {

namespace {

constexpr std::array<std::string_view, 4> FontStyleNames{"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};
constexpr std::array<std::string_view, 3> AlignmentNames{"taLeftJustify", "taRightJustify", "taCenter"};
// Pairs cursor constants with their names; the cursor values are negative and not contiguous, so a
// plain list of names indexed by value could not serve here.
constexpr std::array<TIdentMapEntry, 20> CursorNames{{
    {crDefault, "crDefault"}, {crNone, "crNone"}, {crArrow, "crArrow"}, {crCross, "crCross"},
    {crIBeam, "crIBeam"}, {crSizeNESW, "crSizeNESW"}, {crSizeNS, "crSizeNS"}, {crSizeNWSE, "crSizeNWSE"},
    {crSizeWE, "crSizeWE"}, {crUpArrow, "crUpArrow"}, {crHourGlass, "crHourGlass"}, {crDrag, "crDrag"},
    {crNoDrop, "crNoDrop"}, {crHSplit, "crHSplit"}, {crVSplit, "crVSplit"}, {crNo, "crNo"},
    {crAppStart, "crAppStart"}, {crHelp, "crHelp"}, {crHandPoint, "crHandPoint"}, {crSizeAll, "crSizeAll"},
}};
// Modal result names for the ModalResult property of TButton, in the same value-and-name form as
// the cursor table.
constexpr std::array<TIdentMapEntry, 12> ModalResultNames{{
    {mrNone, "mrNone"}, {mrOk, "mrOk"}, {mrCancel, "mrCancel"}, {mrAbort, "mrAbort"}, {mrRetry, "mrRetry"},
    {mrIgnore, "mrIgnore"}, {mrYes, "mrYes"}, {mrNo, "mrNo"}, {mrAll, "mrAll"}, {mrNoToAll, "mrNoToAll"},
    {mrYesToAll, "mrYesToAll"}, {mrClose, "mrClose"},
}};

void RegisterFont() {
  RegisterClass<TFont>("TFont")
      .String("Name", &TFont::Name, &TFont::SetName, std::string(DefaultFontName))
      .Integer("Height", &TFont::Height, &TFont::SetHeight, 11)
      .Integer("Color", &TFont::Color, &TFont::SetColor, clBlack, ColorIdents())
      .Set(
          "Style", FontStyleNames, [](const TFont& F) { return std::uint64_t{F.Style().Bits()}; },
          [](TFont& F, std::uint64_t Bits) {
            TFontStyles S;
            for (int I = 0; I < 4; ++I)
              if ((Bits >> I) & 1u) S.Include(static_cast<TFontStyle>(I));
            F.SetStyle(S);
          },
          0);
}

// Controls are written inside the windowed control they sit on; the root also holds the
// components it owns that are not placed on a control (dialogs, non-visual components).
std::vector<TComponent*> WinControlChildren(TComponent& Self, TComponent& Root) {
  // Lists the components to write inside Self; Self is taken to be a TWinControl, which holds
  // because this callback is only attached to TWinControl's registration.
  std::vector<TComponent*> Out;
  auto& W = static_cast<TWinControl&>(Self);
  // Only children that Root owns are written here, so a control placed on Self but owned by
  // another component (such as a panel) is left out.
  for (int I = 0; I < W.ControlCount(); ++I)
    if (W.Controls(I)->Owner() == &Root) Out.push_back(W.Controls(I));
  // Only at the root, components that are not controls, or are controls without a parent, are
  // added as well. A root-owned control placed on a parent is skipped here and is written inside
  // that parent instead, so no component is listed twice.
  if (&Self == &Root)
    for (int I = 0; I < Root.ComponentCount(); ++I) {
      auto* C = dynamic_cast<TControl*>(Root.Components(I));
      if (C == nullptr || C->Parent() == nullptr) Out.push_back(Root.Components(I));
    }
  return Out;
}

// Places a control that was read inside Self onto Self; any other component read there is left as
// it is.
void AdoptControl(TComponent& Self, TComponent& Child) {
  if (auto* C = dynamic_cast<TControl*>(&Child)) C->SetParent(&static_cast<TWinControl&>(Self));
}

// The Font property is written only for a control that has set its own font, because a control
// that still has ParentFont takes its font from its parent.
void RegisterControls() {
  RegisterClass<TControl>("TControl", "TComponent")
      .Integer("Left", &TControl::Left, &TControl::SetLeft)
      .Integer("Top", &TControl::Top, &TControl::SetTop)
      .Integer("Width", &TControl::Width, &TControl::SetWidth)
      .Integer("Height", &TControl::Height, &TControl::SetHeight)
      .Enum("Align", AlignNames, &TControl::Align, &TControl::SetAlign, alNone)
      .Set("Anchors", AnchorNames, &TControl::Anchors, &TControl::SetAnchors, DefaultAnchors)
      .String("Caption", &TControl::Caption, &TControl::SetCaption, std::string())
      .Integer("Color", &TControl::Color, &TControl::SetColor, clBtnFace, ColorIdents())
      .Integer("Cursor", &TControl::Cursor, &TControl::SetCursor, crDefault, CursorNames)
      .Boolean("Enabled", &TControl::Enabled, &TControl::SetEnabled, true)
      .Boolean("Visible", &TControl::Visible, &TControl::SetVisible, true)
      .Boolean("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, true)
      .Object<TFont>("Font", [](TControl& C) -> TFont& { return C.Font(); })
      .StoredWhen([](const TControl& C) { return !C.ParentFont(); })
      .Integer("Tag", &TControl::Tag, &TControl::SetTag, 0);
  // TabStop defaults to false here; TButton, TCheckBox, TScrollBar, TComboBox, TRadioGroup and
  // TCustomEdit register it again with a default of true.
  RegisterClass<TWinControl>("TWinControl", "TControl")
      .Boolean("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, false)
      .Children(WinControlChildren)
      .Adopt(AdoptControl);
  RegisterClass<TCustomControl>("TCustomControl", "TWinControl");
  RegisterClass<TGraphicControl>("TGraphicControl", "TControl");
  // A form has no parent to take its font from.
  RegisterClass<TForm>("TForm", "TWinControl")
      .Boolean("Visible", &TForm::Visible, &TForm::SetVisible, false)
      .Boolean("ParentFont", &TForm::ParentFont, &TForm::SetParentFont)
      .NotStored()
      .Object<TFont>("Font", [](TForm& F) -> TFont& { return F.Font(); })
      .Enum("BorderStyle", FormBorderStyleNames, &TForm::BorderStyle, &TForm::SetBorderStyle, bsSizeable)
      .Enum("Position", PositionNames, &TForm::Position, &TForm::SetPosition, poDesigned);
}

// Each class gives its registered base by name and adds only the properties that it introduces or
// whose default differs from its base's.
void RegisterStandardControls() {
  RegisterClass<TPanel>("TPanel", "TCustomControl")
      .Enum("Alignment", AlignmentNames, &TPanel::Alignment, &TPanel::SetAlignment, taCenter)
      .Enum("BevelOuter", BevelCutNames, &TPanel::BevelOuter, &TPanel::SetBevelOuter, bvRaised)
      .Enum("BevelInner", BevelCutNames, &TPanel::BevelInner, &TPanel::SetBevelInner, bvNone)
      .Integer("BevelWidth", &TPanel::BevelWidth, &TPanel::SetBevelWidth, 1);
  RegisterClass<TLabel>("TLabel", "TGraphicControl")
      .Enum("Alignment", AlignmentNames, &TLabel::Alignment, &TLabel::SetAlignment, taLeftJustify)
      .Boolean("AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize, true)
      .Boolean("Transparent", &TLabel::Transparent, &TLabel::SetTransparent, false);
  RegisterClass<TButton>("TButton", "TWinControl")
      .Boolean("TabStop", &TButton::TabStop, &TButton::SetTabStop, true)
      .Integer("ModalResult", &TButton::ModalResult, &TButton::SetModalResult, mrNone, ModalResultNames);
  RegisterClass<TBitBtn>("TBitBtn", "TButton");
  RegisterClass<TSpeedButton>("TSpeedButton", "TGraphicControl")
      .Integer("GroupIndex", &TSpeedButton::GroupIndex, &TSpeedButton::SetGroupIndex, 0)
      .Boolean("AllowAllUp", &TSpeedButton::AllowAllUp, &TSpeedButton::SetAllowAllUp, false)
      .Boolean("Down", &TSpeedButton::Down, &TSpeedButton::SetDown, false)
      .Boolean("Flat", &TSpeedButton::Flat, &TSpeedButton::SetFlat, false);
  // Items is read and written as a whole list of strings through the item list's Items and Assign.
  RegisterClass<TRadioGroup>("TRadioGroup", "TCustomControl")
      .Boolean("TabStop", &TRadioGroup::TabStop, &TRadioGroup::SetTabStop, true)
      .Strings(
          "Items", [](const TRadioGroup& R) { return R.Items().Items(); },
          [](TRadioGroup& R, const std::vector<std::string>& V) { R.Items().Assign(V); })
      .Integer("ItemIndex", &TRadioGroup::ItemIndex, &TRadioGroup::SetItemIndex, -1)
      .Integer("Columns", &TRadioGroup::Columns, &TRadioGroup::SetColumns, 1);
  RegisterClass<TCheckBox>("TCheckBox", "TWinControl")
      .Boolean("TabStop", &TCheckBox::TabStop, &TCheckBox::SetTabStop, true)
      .Boolean("Checked", &TCheckBox::Checked, &TCheckBox::SetChecked, false);
  RegisterClass<TScrollBar>("TScrollBar", "TWinControl")
      .Boolean("TabStop", &TScrollBar::TabStop, &TScrollBar::SetTabStop, true)
      .Enum("Kind", ScrollBarKindNames, &TScrollBar::Kind, &TScrollBar::SetKind, sbHorizontal)
      .Integer("Min", &TScrollBar::Min, &TScrollBar::SetMin, 0)
      .Integer("Max", &TScrollBar::Max, &TScrollBar::SetMax, 100)
      .Integer("PageSize", &TScrollBar::PageSize, &TScrollBar::SetPageSize, 0)
      .Integer("Position", &TScrollBar::Position, &TScrollBar::SetPosition, 0)
      .Integer("SmallChange", &TScrollBar::SmallChange, &TScrollBar::SetSmallChange, 1)
      .Integer("LargeChange", &TScrollBar::LargeChange, &TScrollBar::SetLargeChange, 1);
  // Color is registered again here with clWindow as its default in place of TControl's clBtnFace;
  // TCustomEdit does the same.
  RegisterClass<TComboBox>("TComboBox", "TWinControl")
      .Boolean("TabStop", &TComboBox::TabStop, &TComboBox::SetTabStop, true)
      .Integer("Color", &TComboBox::Color, &TComboBox::SetColor, clWindow, ColorIdents())
      .Enum("Style", ComboBoxStyleNames, &TComboBox::Style, &TComboBox::SetStyle, csDropDown)
      .Strings(
          "Items", [](const TComboBox& C) { return C.Items().Items(); },
          [](TComboBox& C, const std::vector<std::string>& V) { C.Items().Assign(V); })
      .Integer("ItemIndex", &TComboBox::ItemIndex, &TComboBox::SetItemIndex, -1)
      .Integer("DropDownCount", &TComboBox::DropDownCount, &TComboBox::SetDropDownCount, 8)
      .Integer("ItemHeight", &TComboBox::ItemHeight, &TComboBox::SetItemHeight, 16);
  // Cursor defaults to crIBeam for edits, so only another cursor is written out.
  RegisterClass<TCustomEdit>("TCustomEdit", "TWinControl")
      .Boolean("TabStop", &TCustomEdit::TabStop, &TCustomEdit::SetTabStop, true)
      .Integer("Color", &TCustomEdit::Color, &TCustomEdit::SetColor, clWindow, ColorIdents())
      .Integer("Cursor", &TCustomEdit::Cursor, &TCustomEdit::SetCursor, crIBeam, CursorNames)
      .String("Text", &TCustomEdit::Text, &TCustomEdit::SetText, std::string())
      .Integer("MaxLength", &TCustomEdit::MaxLength, &TCustomEdit::SetMaxLength, 0)
      .Boolean("ReadOnly", &TCustomEdit::ReadOnly, &TCustomEdit::SetReadOnly, false);
  RegisterClass<TEdit>("TEdit", "TCustomEdit");
  // The memo's Text is read but never written, because Lines holds the same content line by line
  // and is the property that is stored.
  RegisterClass<TMemo>("TMemo", "TCustomEdit")
      .String("Text", &TMemo::Text, &TMemo::SetText)
      .NotStored()
      .Strings(
          "Lines", [](const TMemo& M) { return M.Lines().Items(); },
          [](TMemo& M, const std::vector<std::string>& V) { M.Lines().Assign(V); });
}

void RegisterDialogs() {
  RegisterClass<TOpenDialog>("TOpenDialog", "TComponent")
      .String("FileName", &TOpenDialog::FileName, &TOpenDialog::SetFileName, std::string())
      .String("Filter", &TOpenDialog::Filter, &TOpenDialog::SetFilter, std::string())
      .Integer("FilterIndex", &TOpenDialog::FilterIndex, &TOpenDialog::SetFilterIndex, 1)
      .String("InitialDir", &TOpenDialog::InitialDir, &TOpenDialog::SetInitialDir, std::string())
      .String("DefaultExt", &TOpenDialog::DefaultExt, &TOpenDialog::SetDefaultExt, std::string())
      .String("Title", &TOpenDialog::Title, &TOpenDialog::SetTitle, std::string());
  // TSaveDialog adds no properties and uses those of TOpenDialog.
  RegisterClass<TSaveDialog>("TSaveDialog", "TOpenDialog");
  RegisterClass<TColorDialog>("TColorDialog", "TComponent")
      .Integer("Color", &TColorDialog::Color, &TColorDialog::SetColor, clBlack, ColorIdents());
}

}  // namespace

void RegisterUIClasses() {
  // A function-local static is initialized once, even with concurrent calls, so later calls do
  // nothing. If a registration step throws, Done is left uninitialized and the next call runs the
  // whole lambda again.
  static const bool Done = [] {
    RegisterComponentClass();
    RegisterFont();
    RegisterControls();
    RegisterStandardControls();
    RegisterDialogs();
    return true;
  }();
  (void)Done;
}

}  // namespace zyl
