/*
 * Builds the chart gallery page: a top strip with a four-item mouse-mode radio group and
 * Back/Forward buttons, above a client-aligned chart filled once by FillChart. FillChart sets
 * layout, scales and ranges, draws bars on layer 3, the chirp and markers on layer 1, the decay on
 * layer 2, then labels and a cross-hair, all with painting suppressed. The strip's handlers only
 * call into the chart.
 */
#include "samples/gallery/ChartPage.h"

#include "chart/ZYL_rchart.h"
#include "platform/ui/TButton.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TRadioGroup.h"

#include <cmath>
#include <numbers>
#include <random>

namespace zyl {

namespace {

// Layer 1: a noisy chirp with a marker every 40 points; layer 2: a decay on a logarithmic
// Y axis at the right; layer 3: a bar chart sharing layer 1's X range.
void FillChart(TRChart& C) {
  // Painting stays off while the items are added and is switched back on as the last step.
  C.SetSuppressPaint(true);
  C.SetStandardLayout(rcl_X1Bottom_Y2Both);
  C.SetCaption("Chirp, decay and monthly bars");
  C.SetGridStyle(gsDotLines);
  C.SetGridColor(clSilver);
  C.SetShadowWidth(4);
  C.SetShadowStyle(ssBox);
  C.ScalePropsX(1).SetCaption("time [s]");
  C.ScalePropsY(1).SetCaption("signal");
  C.ScalePropsY(2).SetCaption("energy");
  C.ScalePropsY(2).SetColorScale(clMaroon);
  C.SetLayerRanges(1, true, false, 0, -1.6, 10, 1.6);
  // Layer 2 shares X 0..10 with layer 1 but spans Y 1e-3..10, a positive range as its logarithmic
  // scale needs.
  C.SetLayerRanges(2, true, false, 0, 1e-3, 10, 10);
  C.ScalePropsY(2).SetLogarithmic(true);
  // Layers 2 and 3 take their X from layer 1, so a pan or zoom of layer 1 moves all three
  // sideways.
  C.JointLayers().SetXControlledBy(2, 1);
  C.JointLayers().SetXControlledBy(3, 1);
  C.SetLayerRanges(3, true, false, 0, 0, 10, 8);
  C.SetLayerMouseEnabled(3, true);

  C.SetActiveLayer(3);
  C.SetDataColor(clGray);
  for (int M = 0; M < 10; ++M) {
    C.SetFillColor(M % 2 ? 0xE0D0C0 : 0xC0E0F0);
    // Bar M covers M+0.15..M+0.85 with height 1+0.6·M·e^(−0.1M); e.g. M=5 gives 1+3·e^(−0.5) ≈
    // 2.82.
    C.Bar3D(M + 0.15, 0, M + 0.85, 1 + 0.6 * M * std::exp(-0.1 * M), 6, 40);
  }
  // Fixed seed: the noise, and so the picture, is the same on every run.
  std::mt19937 Rng(11);
  std::uniform_real_distribution<double> U(0, 1);
  C.SetActiveLayer(1);
  C.SetDataColor(clBlue);
  C.MoveTo(0, 0);
  constexpr int N = 2000;
  for (int I = 0; I < N; ++I) {
    // X runs evenly over 0..10 across N points and S is X scaled to 0..1; the phase π(S+19.5S²)
    // makes the frequency rise along the axis, the amplitude decays by e^(−0.05X), and the noise
    // is within ±0.05.
    const double X = 10.0 * I / (N - 1), S = X / 10;
    C.DrawTo(X, std::sin(2 * std::numbers::pi * (S + 19.5 * S * S) * 0.5) * std::exp(-0.05 * X) + 0.1 * (U(Rng) - 0.5));
  }
  C.SetDataColor(clRed);
  // Every 40th sample gets a marker on the noiseless curve: 50 markers for N = 2000.
  for (int I = 0; I < N; I += 40) {
    const double X = 10.0 * I / (N - 1), S = X / 10;
    C.PlaceMarker(X, std::sin(2 * std::numbers::pi * (S + 19.5 * S * S) * 0.5) * std::exp(-0.05 * X), 24);
  }
  C.SetActiveLayer(2);
  C.SetDataColor(clMaroon);
  C.SetLineWidth(2);
  C.MoveTo(0, 8);
  // The 2e-3 offset keeps the curve above the axis floor 1e-3: at X = 10, 8e^(−8) + 0.002 ≈
  // 0.0047.
  for (int I = 1; I <= 200; ++I) C.DrawTo(I / 20.0, 8 * std::exp(-0.8 * I / 20.0) + 2e-3);
  C.SetLineWidth(1);
  C.SetActiveLayer(1);
  C.SetDataColor(clGreen);
  C.Arrow(6.5, 1.35, 5.2, 0.75, 10);
  C.SetTextAlignment(taLeftJustify);
  C.TextAt(6.6, 1.35, 9, "fast sweep");

  TTextLabel& L = *C.TextLabel(1);
  L.SetCaption("drag: pan\nwheel: zoom");
  L.SetAttachToData(tlamNone);
  L.SetAlignment(taLeftJustify);
  L.SetVerticalAlignment(vaTop);
  L.SetPosX(70);
  L.SetPosY(36);
  L.SetMode(tlShadow);
  L.SetColorBkg(clInfoBk);
  L.SetVisible(true);
  TTextLabel& P = *C.TextLabel(2);
  P.SetCaption("peak");
  // The chirp's first crest is where S+19.5S² = 0.5, S ≈ 0.137, i.e. X ≈ 1.37 with height
  // e^(−0.068) ≈ 0.93, just below this label.
  P.SetPosX(1.35);
  P.SetPosY(1.08);
  P.SetMode(tlBox);
  P.SetVisible(true);
  C.CrossHair(1).SetMode(chBoth);
  C.CrossHair(1).SetColor(clFuchsia);
  C.CrossHair(1).SetLineType(psDash);
  C.CrossHair(1).SetPosX(5);
  C.CrossHair(1).SetPosY(0);
  // The zoom history begins from the ranges set above.
  C.ResetZoomHistory();
  C.SetMouseCursorFixed(false);
  C.SetWheelZoom(true);
  C.SetMouseAction(maPan);
  C.SetSuppressPaint(false);
}

}  // namespace

void AddChartPage(TWinControl& Page) {
  auto* Strip = new TPanel(&Page);
  Strip->SetParent(&Page);
  Strip->SetHeight(34);
  Strip->SetAlign(alTop);
  Strip->SetBevelOuter(bvNone);
  auto* Mode = new TRadioGroup(&Page);
  Mode->SetParent(Strip);
  Mode->SetBounds(4, 0, 520, 32);
  Mode->SetColumns(4);
  Mode->Items().Assign({"Pan", "Zoom window", "Zoom drag", "Cross-hair"});
  auto* Back = new TButton(&Page);
  Back->SetParent(Strip);
  Back->SetBounds(540, 4, 80, 26);
  Back->SetCaption("Back");
  auto* Forward = new TButton(&Page);
  Forward->SetParent(Strip);
  Forward->SetBounds(626, 4, 80, 26);
  Forward->SetCaption("Forward");

  auto* Chart = new TRChart(&Page);
  Chart->SetName("GalleryChart");
  Chart->SetParent(&Page);
  Chart->SetAlign(alClient);
  FillChart(*Chart);

  // Modes follows the order of the items; no selection (negative index) falls back to Pan.
  Mode->OnClick = [Chart, Mode](TObject*) {
    constexpr TMouseActMode Modes[] = {maPan, maZoomWindPos, maZoomDrag, maDragCrossH};
    Chart->SetMouseAction(Modes[Mode->ItemIndex() < 0 ? 0 : Mode->ItemIndex()]);
  };
  // Matches the maPan the chart was already given in FillChart.
  Mode->SetItemIndex(0);
  Back->OnClick = [Chart](TObject*) { Chart->ZoomBack(); };
  Forward->OnClick = [Chart](TObject*) { Chart->ZoomForward(); };
}

}  // namespace zyl
