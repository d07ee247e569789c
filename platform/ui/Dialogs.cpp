/*
 * Runs the dialogs through the application's backend. Each Execute copies its properties into a
 * request, and only when the backend reports success copies the result back, so a cancel leaves
 * the component as it was.
 */
#include "platform/ui/Dialogs.h"

#include "platform/ui/Backend.h"
#include "platform/ui/TApplication.h"

namespace zyl {

bool TOpenDialog::Execute() {
  TFileDialogRequest R;
  R.Save = IsSave();
  R.Title = FTitle;
  R.Filter = FFilter;
  R.FilterIndex = FFilterIndex;
  R.InitialDir = FInitialDir;
  R.DefaultExt = FDefaultExt;
  R.FileName = FFileName;
  if (!Application().Backend().FileDialog(R)) return false;
  FFileName = R.FileName;
  FFilterIndex = R.FilterIndex;
  return true;
}

bool TColorDialog::Execute() {
  TColor C = FColor;
  if (!Application().Backend().ColorDialog(C)) return false;
  FColor = C;
  return true;
}

TModalResult MessageDlg(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons) {
  // Captions is indexed by DlgType, so its order follows the first four TMsgDlgType values;
  // mtCustom uses the application title instead.
  static const char* const Captions[] = {"Warning", "Error", "Information", "Confirm"};
  TMessageBoxRequest R;
  R.Caption = DlgType == mtCustom ? Application().Title() : Captions[DlgType];
  R.Text = Msg;
  R.Type = DlgType;
  // An empty button set falls back to OK alone.
  R.Buttons = Buttons == 0 ? MsgButtons({mbOK}) : Buttons;
  return Application().Backend().MessageBox(R);
}

void ShowMessage(const std::string& Msg) { MessageDlg(Msg, mtCustom, MsgButtons({mbOK})); }

}  // namespace zyl
