#pragma once
// The dialog that asks for the geographic meaning of a clicked calibration point.

#include "controls/ZYL_NumIO.h"
#include "platform/ui/TButton.h"
#include "platform/ui/TForm.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TRadioGroup.h"

namespace zyl::mapstudio {

/// "Graticule Calibration Point": either the kind and value of a graticule line (the
/// parabolic model) or the two coordinates of a quad (NIOLat and NIOVal, shown with the
/// labels the main window sets). OK, Cancel, or Enter in either field closes it.
class TFrmGratPoint : public TForm {
public:
  explicit TFrmGratPoint(TComponent* AOwner);

  TRadioGroup* RGGratType;
  TLabel* LblLatit;
  TNumIO* NIOLat;
  TLabel* LblLongLat;
  TNumIO* NIOVal;
  TLabel* LblHintLong;
  TLabel* LblHintLat;
  TButton* BButOK;
  TButton* BButCancel;

  void RGGratTypeClick(TObject* Sender);
  void BButOKClick(TObject* Sender);
  void BButCancelClick(TObject* Sender);
  void NIOValKeyPress(TObject* Sender, char& Key);
};

}  // namespace zyl::mapstudio
