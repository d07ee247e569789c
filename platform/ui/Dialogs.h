#pragma once
// File and colour dialogs, message boxes.

#include "platform/core/TComponent.h"
#include "platform/graphics/Color.h"
#include "platform/ui/UITypes.h"

#include <string>

namespace zyl {

/// Lets the user pick a file to open. Execute shows the dialog; on success FileName holds
/// the chosen file.
class TOpenDialog : public TComponent {
public:
  explicit TOpenDialog(TComponent* AOwner) : TComponent(AOwner) {}

  const std::string& FileName() const { return FFileName; }
  void SetFileName(const std::string& Value) { FFileName = Value; }
  /// Pairs of description and patterns: "Map Images|*.bmp;*.jpg|All|*".
  const std::string& Filter() const { return FFilter; }
  void SetFilter(const std::string& Value) { FFilter = Value; }
  /// The filter shown first (1-based); after Execute, the one chosen.
  int FilterIndex() const { return FFilterIndex; }
  void SetFilterIndex(int Value) { FFilterIndex = Value; }
  const std::string& InitialDir() const { return FInitialDir; }
  void SetInitialDir(const std::string& Value) { FInitialDir = Value; }
  /// Extension added to a typed name without one (without the dot).
  const std::string& DefaultExt() const { return FDefaultExt; }
  void SetDefaultExt(const std::string& Value) { FDefaultExt = Value; }
  const std::string& Title() const { return FTitle; }
  void SetTitle(const std::string& Value) { FTitle = Value; }

  /// Shows the dialog; false when the user cancelled (FileName is then unchanged).
  bool Execute();

protected:
  virtual bool IsSave() const { return false; }

private:
  std::string FFileName, FFilter, FInitialDir, FDefaultExt, FTitle;
  int FFilterIndex = 1;
};

/// Lets the user pick a file name to write.
class TSaveDialog : public TOpenDialog {
public:
  explicit TSaveDialog(TComponent* AOwner) : TOpenDialog(AOwner) {}

protected:
  bool IsSave() const override { return true; }
};

/// Lets the user pick a colour, starting at Color.
class TColorDialog : public TComponent {
public:
  explicit TColorDialog(TComponent* AOwner) : TComponent(AOwner) {}
  TColor Color() const { return FColor; }
  void SetColor(TColor Value) { FColor = Value; }
  /// Shows the dialog; false when cancelled (Color is then unchanged).
  bool Execute();

private:
  TColor FColor = clBlack;
};

/// Shows a message box with the given buttons; returns the modal result of the button
/// pressed. The caption names the type (Warning, Error, Information, Confirm) or, for
/// mtCustom, the application title.
TModalResult MessageDlg(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons);
/// Shows Msg with an OK button.
void ShowMessage(const std::string& Msg);

}  // namespace zyl
