#pragma once
// wavescope: the shape of one Daubechies wavelet, picked by the order of its family and
// the index of its transform coefficient.

#include "chart/ZYL_rchart.h"
#include "controls/ZYL_NumLab.h"
#include "mathcomp/ZYL_wavelet.h"
#include "platform/ui/TButton.h"
#include "platform/ui/TForm.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TScrollBar.h"

namespace zyl::wavescope {

/// The program's main window (fixed size): a strip with the order and coefficient scroll
/// bars, their numeric labels and Exit above the chart of the wavelet.
class TForm1 : public TForm {
public:
  explicit TForm1(TComponent* AOwner);

  TPanel* Panel1;
  TLabel* Label2;
  TScrollBar* SBarOrder;
  TNumLab* NLabOrder;
  TLabel* Label1;
  TScrollBar* SBarCoeff;
  TNumLab* NLabCoeff;
  TBitBtn* BButExit;
  TRChart* RC1;
  TWavelet1D* DWT1;

  void FormShow(TObject* Sender);
  void SBarOrderChange(TObject* Sender);
  void SBarCoeffChange(TObject* Sender);
  void BButExitClick(TObject* Sender);

private:
  /// Transforms the single chosen coefficient back into its signal and plots it with
  /// the vertical range fitted to it.
  void ShowWavelet();
};

}  // namespace zyl::wavescope
