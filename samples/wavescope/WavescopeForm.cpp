/*
 * Builds the wavescope dialog: a top panel with the order and coefficient scroll bars, their
 * numeric labels and Exit, and a chart filling the rest. A TWavelet1D of 1024 samples does the
 * computing. Showing the form or moving either scroll bar calls ShowWavelet. It clears the
 * transform, sets only the chosen coefficient to 1, transforms it back into a signal and plots
 * that signal.
 */
#include "samples/wavescope/WavescopeForm.h"

#include "samples/common/FormParts.h"

namespace zyl::wavescope {

namespace {

TScrollBar* NewScrollBar(TForm1* Form, const char* Name, int Left, int Width, int Max, int Position) {
  auto* S = samples::NewControl<TScrollBar>(Form, Form->Panel1, Name, Left, 32, Width, 20);
  // Every bar has the minimum 1, so the order runs from 1 to 30 and the coefficient from 1 to
  // 1024.
  S->SetParams(Position, 1, Max);
  S->SetPageSize(0);
  return S;
}

}  // namespace

TForm1::TForm1(TComponent* AOwner) : TForm(AOwner) {
  using namespace std::placeholders;
  samples::SetFormLook(*this, "Individual Daubechies Wavelets", 337, 234, 618, 538);
  SetBorderStyle(bsDialog);
  OnShow = std::bind(&TForm1::FormShow, this, _1);

  Panel1 = samples::NewControl<TPanel>(this, this, "Panel1", 0, 0, 618, 65);
  Panel1->SetAlign(alTop);
  // The headings take their text's size: the default face is wider than the one the form
  // was designed with.
  Label2 = samples::NewHeading(this, Panel1, "Label2", 8, 12, 205, 16, "Order of Daubechies Wavelet");
  Label2->SetAutoSize(true);
  SBarOrder = NewScrollBar(this, "SBarOrder", 8, 177, 30, 1);
  SBarOrder->OnChange = std::bind(&TForm1::SBarOrderChange, this, _1);
  NLabOrder = samples::NewNumLab(this, Panel1, "NLabOrder", 192, 32, 49, 22, dtInt, 2, 40, 1);
  Label1 = samples::NewHeading(this, Panel1, "Label1", 256, 12, 74, 16, "Coefficient");
  Label1->SetAutoSize(true);
  SBarCoeff = NewScrollBar(this, "SBarCoeff", 256, 169, 1024, 2);
  SBarCoeff->OnChange = std::bind(&TForm1::SBarCoeffChange, this, _1);
  NLabCoeff = samples::NewNumLab(this, Panel1, "NLabCoeff", 432, 32, 49, 22, dtInt, 0, 40, 1);
  BButExit = samples::NewExitButton(this, Panel1, 512, 8, 97, 49);
  BButExit->OnClick = std::bind(&TForm1::BButExitClick, this, _1);

  RC1 = samples::NewControl<TRChart>(this, this, "RC1", 0, 65, 618, 473);
  RC1->SetAlign(alClient);
  samples::SetChartLook(*RC1);
  RC1->SetAutoRedraw(true);
  RC1->SetGridStyle(gsNone);
  RC1->SetMouseAction(maNone);
  RC1->SetMouseCursorFixed(true);
  // The x range stays 0..1024. The y range given here is replaced by AutoRangeY on every redraw.
  RC1->SetLayerRanges(1, false, false, 0, -1, 1024, 1);
  RC1->ResetZoomHistory();

  DWT1 = new TWavelet1D(this);
  DWT1->SetName("DWT1");
  DWT1->SetWaveletFamily(wlfDaubechies);
  DWT1->SetOrder(1);
  DWT1->SetSize(1024);
  DWT1->SetSignalExtMode(wseWrap);
}

void TForm1::FormShow(TObject*) { ShowWavelet(); }
void TForm1::SBarOrderChange(TObject*) { ShowWavelet(); }
void TForm1::SBarCoeffChange(TObject*) { ShowWavelet(); }
void TForm1::BButExitClick(TObject*) { Close(); }

void TForm1::ShowWavelet() {
  NLabCoeff->SetValue(SBarCoeff->Position());
  NLabOrder->SetValue(SBarOrder->Position());
  // Clearing before setting one coefficient leaves all others at zero, so the plot shows that
  // single coefficient's wavelet.
  DWT1->Clear();
  DWT1->SetOrder(SBarOrder->Position());
  DWT1->SetDataValue(SBarCoeff->Position(), 1);
  DWT1->InverseTransform(10);
  RC1->ClearItems();
  // One MoveTo plus 1024 DrawTo calls leave 1025 chart items; the first DrawTo repeats the start
  // point.
  RC1->MoveTo(1, DWT1->DataValue(1));
  for (int I = 1; I <= DWT1->Size(); ++I) RC1->DrawTo(I, DWT1->DataValue(I));
  // The y range is fitted with 5 % of the data's spread added at each end. For Haar values of
  // ±1/32 it runs from −0.034375 to 0.034375.
  RC1->AutoRangeY(1, 5);
  RC1->ShowItems();
}

}  // namespace zyl::wavescope
