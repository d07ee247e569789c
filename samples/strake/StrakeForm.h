#pragma once
// strake: three lines from four control points and an angle, their intersections, and
// control points the user drags with the mouse.

#include "chart/ZYL_rchart.h"
#include "controls/ZYL_NumLab.h"
#include "mathcomp/ZYL_strake.h"
#include "platform/ui/TButton.h"
#include "platform/ui/TForm.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TMemo.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TScrollBar.h"

namespace zyl::strake {

/// The program's main window: the chart, and at its right a strip with the coordinates of
/// the intersection I1, the angle of the red line and its scroll bar, a note and Exit.
class TForm1 : public TForm {
public:
  explicit TForm1(TComponent* AOwner);

  TRChart* RC1;
  TPanel* Panel1;
  TLabel* Label1;
  TNumLab* NLabX;
  TNumLab* NLabY;
  TLabel* Label2;
  TNumLab* NLabDist;
  TScrollBar* SBarAngle;
  TMemo* Memo1;
  TBitBtn* BButExit;
  /// L1 through P1 and P2, L2 perpendicular to it through P3 (both blue), L3 through P4
  /// at the scroll bar's angle (red).
  TStrake* L1;
  TStrake* L2;
  TStrake* L3;

  /// Control points P1..P4 (index 0..3), world coordinates of layer 1.
  struct TControlPoint {
    double x = 0, y = 0;
  };
  TControlPoint P[4];

  void FormShow(TObject* Sender);
  /// Turns the red line.
  void SBarAngleChange(TObject* Sender);
  /// While the left button is held, the nearest control point follows the mouse.
  void RC1MouseMoveInChart(TObject* Sender, bool InChart, TShiftState Shift, double rMousePosX, double rMousePosY);
  void BButExitClick(TObject* Sender);

private:
  /// The angle of the red line in radians.
  double Angle() const { return SBarAngle->Position() / 1000.0; }
  void RebuildLines();
  /// Draws the lines, their intersections and the control points again.
  void RedrawLines();
};

}  // namespace zyl::strake
