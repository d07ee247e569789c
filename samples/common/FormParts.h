#pragma once
// What the programs' forms share: the form's own settings, named controls, the Exit button,
// bold headings, and the look of charts and numeric labels.

#include "controls/ZYL_NumLab.h"
#include "platform/ui/TForm.h"

#include <string>

namespace zyl {
class TBitBtn;
class TLabel;
class TRChart;
}  // namespace zyl

namespace zyl::samples {

/// Form1 with Caption at (Left, Top) with the client size Width × Height, on the button
/// face colour, in "MS Sans Serif" 13 pixels high.
void SetFormLook(TForm& Form, const std::string& Caption, int Left, int Top, int Width, int Height);

/// A new control named Name, owned by Owner, on Parent at (Left, Top), Width × Height.
template <class TControlClass>
TControlClass* NewControl(TComponent* Owner, TWinControl* Parent, const char* Name, int Left, int Top, int Width,
                          int Height) {
  auto* C = new TControlClass(Owner);
  C->SetName(Name);
  C->SetParent(Parent);
  C->SetBounds(Left, Top, Width, Height);
  return C;
}

/// BButExit: an "Exit" button with the exit glyph.
TBitBtn* NewExitButton(TComponent* Owner, TWinControl* Parent, int Left, int Top, int Width, int Height);

/// A label of fixed size in bold.
TLabel* NewHeading(TComponent* Owner, TWinControl* Parent, const char* Name, int Left, int Top, int Width, int Height,
                   const char* Caption);

/// Margins 50/20/20/40, the caption at the chart's top right, a flying shadow in the
/// grey-text colour on the button face, clear text background, centred texts, the
/// visible scales of layer 1 with their captions below and above the plot, and the
/// scales of layer 2 hidden, in maroon, over 0..1.
void SetChartLook(TRChart& Chart);

/// A numeric label on Parent at (Left, Top), Width × Height, showing values as Display
/// with Precision, its field LabelWidth wide after LeftSpace: centred, lowered frame,
/// black on the button face in the black-white-grey scheme, without comma, plus sign or
/// emptiness; the side texts lean towards the value.
TNumLab* NewNumLab(TComponent* Owner, TWinControl* Parent, const char* Name, int Left, int Top, int Width, int Height,
                   TDisplay Display, int Precision, int LabelWidth, int LeftSpace);

}  // namespace zyl::samples
