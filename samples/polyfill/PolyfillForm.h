#pragma once
// polyfill: a host draws its own polygon into a chart, in world coordinates, through the
// chart's render events, so that the polygon zooms and pans with the chart's curve.

#include "chart/ZYL_rchart.h"
#include "platform/ui/TButton.h"
#include "platform/ui/TForm.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TRadioGroup.h"

namespace zyl::polyfill {

/// The program's main window: a strip with the Exit button and two radio groups (mouse
/// action, depth of the polygon) above the chart, which fills the rest.
class TForm1 : public TForm {
public:
  explicit TForm1(TComponent* AOwner);

  TPanel* Panel1;
  TBitBtn* BButExit;
  TRadioGroup* RadioGroup1;
  TRadioGroup* RGzPos;
  TRChart* RChart1;

  /// Fills the chart with the decaying sine sweep.
  void FormShow(TObject* Sender);
  void BButExitClick(TObject* Sender);
  /// Pan for "Pan", zoom-dragging otherwise.
  void RadioGroup1Click(TObject* Sender);
  /// Renders the plot again so that the polygon takes its new depth.
  void RGzPosClick(TObject* Sender);
  void RChart1BeforeRenderData(TObject* Sender, TCanvas*& Canvas, int Top, int Left);
  void RChart1DataRendered(TObject* Sender, TCanvas*& Canvas, int Top, int Left);

private:
  /// Draws the polygon on the plot bitmap's Canvas, whose origin is the control's pixel
  /// (Left, Top).
  void DrawPolygon(TCanvas& Canvas, int Top, int Left);
};

}  // namespace zyl::polyfill
