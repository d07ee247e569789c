/*
 * Builds and runs the strake window: a chart of three lines with their intersections, and a panel
 * that shows the coordinates of I1 and the red line's angle. The lines are rebuilt from the
 * control points P and the scroll bar's angle by RebuildLines. RedrawLines then clears the chart
 * and adds every item again. FormShow, the scroll bar handler and the mouse drag handler each end
 * with a redraw. The control point markers are put into class 99 with tags 1 to 4, which lets the
 * drag handler find only them and map each back to its entry in P.
 */
#include "samples/strake/StrakeForm.h"

#include "samples/common/FormParts.h"

#include <numbers>

namespace zyl::strake {

namespace {

// Items of this class are the control points the mouse drags; their tag says which.
constexpr std::uint8_t ControlPointClass = 99;

// All numeric labels of the panel share one column, one size and a fixed-point format with three
// decimals, for example 0.385.
TNumLab* NewNumLab(TForm1* Form, const char* Name, int Top, const char* LeftText) {
  TNumLab* L = samples::NewNumLab(Form, Form->Panel1, Name, 21, Top, 172, 22, dtFixP, 3, 70, 50);
  L->SetLeftText(LeftText);
  return L;
}

}  // namespace

TForm1::TForm1(TComponent* AOwner) : TForm(AOwner) {
  using namespace std::placeholders;
  // The outer size 881 × 652 leaves this client area inside a usual window frame.
  samples::SetFormLook(*this, "Using TStrake to calculate the intersections of lines", 273, 197, 873, 620);
  OnShow = std::bind(&TForm1::FormShow, this, _1);

  Panel1 = samples::NewControl<TPanel>(this, this, "Panel1", 657, 0, 216, 620);
  Panel1->SetAlign(alRight);
  RC1 = samples::NewControl<TRChart>(this, this, "RC1", 0, 0, 657, 620);
  RC1->SetAlign(alClient);
  samples::SetChartLook(*RC1);
  RC1->SetGridStyle(gsNone);
  RC1->SetMouseAction(maNone);
  RC1->SetMouseCursorFixed(true);
  RC1->SetLayerRanges(1, false, false, -1, -0.8, 1, 1.10816326530612);
  RC1->ScalePropsY(2).SetRangeHigh(0.954081632653061);
  // Isometric mode keeps the units of both axes equal, so it can change the visible ranges when
  // the window's shape changes. RedrawLines therefore reads the ranges again on every call.
  RC1->SetIsometric(true);
  RC1->ResetZoomHistory();
  RC1->OnMouseMoveInChart = std::bind(&TForm1::RC1MouseMoveInChart, this, _1, _2, _3, _4, _5);

  Label1 = samples::NewHeading(this, Panel1, "Label1", 8, 16, 193, 16, "Coordinates of I1");
  Label1->SetAlignment(taCenter);
  NLabX = NewNumLab(this, "NLabX", 40, "X");
  NLabY = NewNumLab(this, "NLabY", 64, "Y");
  Label2 = samples::NewHeading(this, Panel1, "Label2", 16, 144, 185, 16, "Direction of red line");
  Label2->SetAlignment(taCenter);
  NLabDist = NewNumLab(this, "NLabDist", 168, "Angle");
  NLabDist->SetRightText("deg");
  NLabDist->SetLabelWidth(55);
  NLabDist->SetLeftSpace(80);
  NLabDist->SetPrecision(2);
  NLabDist->SetColorLabBakG(clBackground);
  NLabDist->SetColorLabText(clYellow);
  NLabDist->SetValue(57.3);

  SBarAngle = samples::NewControl<TScrollBar>(this, Panel1, "SBarAngle", 12, 200, 197, 20);
  // Angle() divides the position by 1000, so the start position of 1000 is 1 radian, about 57.3
  // degrees, and the limits of ±3142 reach just past ±π.
  SBarAngle->SetParams(1000, -3142, 3142);
  SBarAngle->SetPageSize(0);
  SBarAngle->OnChange = std::bind(&TForm1::SBarAngleChange, this, _1);

  Memo1 = samples::NewControl<TMemo>(this, Panel1, "Memo1", 8, 248, 201, 313);
  Memo1->SetColor(clInfoBk);
  Memo1->SetReadOnly(true);
  Memo1->Lines().Assign({"This sample application shows ", "how to use the class TStrake to ",
                         "perform various calculations with ", "lines.", "", "You can move the control points ",
                         "P1 to P4 by the mouse and you ", "can control the angle of the red ",
                         "line by the scrollbar above.", "", "The blue lines are perpenticular ", "to each other."});

  BButExit = samples::NewExitButton(this, Panel1, 8, 568, 201, 41);
  BButExit->OnClick = std::bind(&TForm1::BButExitClick, this, _1);

  // All three lines get the same settings; their geometry is set later, by RebuildLines.
  for (auto [Line, Name] : {std::pair{&L1, "L1"}, std::pair{&L2, "L2"}, std::pair{&L3, "L3"}}) {
    *Line = new TStrake(this);
    (*Line)->SetName(Name);
    (*Line)->SetSubstituteInf(true);
    (*Line)->SetParB(1);
  }
}

void TForm1::FormShow(TObject*) {
  // P[3] is never set here and keeps its default (0, 0), so the red line starts through the
  // origin.
  P[0] = {-0.5, -0.5};
  P[1] = {0.5, -0.3};
  P[2] = {0.3, 0.1};
  RebuildLines();
  RedrawLines();
}

void TForm1::SBarAngleChange(TObject*) {
  // Only L3 depends on the angle, so only it is rebuilt. For example, position 500 is 0.5 rad,
  // which the label shows as 28.65 deg.
  L3->LineFromPointAndAngle(P[3].x, P[3].y, Angle());
  NLabDist->SetValue(Angle() / std::numbers::pi * 180);
  RedrawLines();
}

void TForm1::RC1MouseMoveInChart(TObject*, bool, TShiftState Shift, double, double) {
  // Mouse moves with the left button up change nothing.
  if ((Shift & ssLeft) == 0) return;
  double Distance = 0;
  // Searching only class 99 means a drag never picks a line or an intersection marker, only the
  // nearest control point. A negative index means that no such item was found.
  const int I = RC1->FindNearestItem(1, ControlPointClass, RC1->MousePosX(), RC1->MousePosY(), Distance);
  if (I < 0) return;
  TChartItem Item;
  RC1->GetItem(I, Item);
  Item.X1 = RC1->MousePosX();
  Item.Y1 = RC1->MousePosY();
  RC1->ReplaceItem(I, Item);
  // The item's tag, 1 to 4, maps back to the index 0 to 3 in P.
  if (Item.Tag >= 1 && Item.Tag <= 4) P[Item.Tag - 1] = {Item.X1, Item.Y1};
  RebuildLines();
  RedrawLines();
}

void TForm1::BButExitClick(TObject*) { Close(); }

void TForm1::RebuildLines() {
  // L1 has to be rebuilt first, because L2 is made perpendicular to the new L1.
  L1->LineFrom2Points(P[0].x, P[0].y, P[1].x, P[1].y);
  L2->Perpendicular(*L1, P[2].x, P[2].y);
  L3->LineFromPointAndAngle(P[3].x, P[3].y, Angle());
}

void TForm1::RedrawLines() {
  // Painting is held off while the items are replaced, so the chart paints once, when it is
  // cleared again at the end.
  RC1->SetSuppressPaint(true);
  RC1->ClearItems();
  // The lines and the intersections go into class 0 with tag 0, outside the search of the drag
  // handler.
  RC1->SetClassDefault(0);
  RC1->SetItemTag(0);
  RC1->SetTextAlignment(taLeftJustify);
  const TScalePropsHoriz& X = RC1->ScalePropsX(1);
  const TScalePropsVert& Y = RC1->ScalePropsY(1);
  for (const auto& [Line, Colour] : {std::pair{L1, clBlue}, std::pair{L2, clBlue}, std::pair{L3, clRed}}) {
    RC1->SetDataColor(Colour);
    double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    // A line that misses the visible ranges (the isometric adjustment narrows them when
    // the window's shape changes) is left out rather than drawn from stale end points.
    if (!Line->ClipBox(X.RangeLow(), Y.RangeLow(), X.RangeHigh(), Y.RangeHigh(), X1, Y1, X2, Y2)) continue;
    RC1->MoveTo(X1, Y1);
    RC1->DrawTo(X2, Y2);
  }
  RC1->SetDataColor(clGray);
  double IX = 0, IY = 0;
  // Intersection fails for parallel lines, and that marker and label are then left out. Only I1
  // updates the coordinate labels, which otherwise keep their last values.
  if (L1->Intersection(*L2, IX, IY)) {
    NLabX->SetValue(IX);
    NLabY->SetValue(IY);
    RC1->PlaceMarker(IX, IY, 12);
    RC1->TextAt(IX, IY, 10, "  I1");
  }
  if (L1->Intersection(*L3, IX, IY)) {
    RC1->PlaceMarker(IX, IY, 12);
    RC1->TextAt(IX, IY, 10, "  I3");
  }
  if (L2->Intersection(*L3, IX, IY)) {
    RC1->PlaceMarker(IX, IY, 12);
    RC1->TextAt(IX, IY, 10, "  I2");
  }
  // Markers for P1 to P3 are blue and P4 is red; each gets tag index + 1 for the drag handler.
  RC1->SetClassDefault(ControlPointClass);
  static constexpr const char* Names[] = {"  P1", "  P2", "  P3", "  P4"};
  for (int I = 0; I < 4; ++I) {
    RC1->SetDataColor(I < 3 ? clBlue : clRed);
    RC1->SetItemTag(I + 1);
    RC1->PlaceMarker(P[I].x, P[I].y, 9);
    RC1->TextAt(P[I].x, P[I].y, 10, Names[I]);
  }
  // The defaults go back to class 0 and tag 0, so items added later do not count as control
  // points.
  RC1->SetClassDefault(0);
  RC1->SetItemTag(0);
  RC1->SetSuppressPaint(false);
}

}  // namespace zyl::strake
