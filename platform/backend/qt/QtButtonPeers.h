#pragma once
// Push buttons, check boxes and radio groups shown as Qt's own buttons.

#include "platform/backend/qt/QtSyncedPeer.h"

namespace zyl {

class TButton;
class TCheckBox;
class TRadioGroup;

/// A QPushButton: its click is the model's Click (OnClick, then the modal result). A
/// TBitBtn's glyph becomes the icon, the colour of its bottom-left pixel see-through.
class TQtButtonPeer : public TQtSyncedPeer {
public:
  TQtButtonPeer(TQtBackend& Backend, TButton& Button);
  void Sync() override;

private:
  TButton& FButton;
};

/// A QCheckBox: the user's toggle sets the model's Checked (which raises OnClick).
class TQtCheckBoxPeer : public TQtSyncedPeer {
public:
  TQtCheckBoxPeer(TQtBackend& Backend, TCheckBox& CheckBox);
  void Sync() override;

private:
  TCheckBox& FCheckBox;
};

/// A QGroupBox titled with the caption, holding one QRadioButton per item laid out down
/// the model's columns; the user's choice sets the model's ItemIndex (which raises
/// OnClick).
class TQtRadioGroupPeer : public TQtSyncedPeer {
public:
  TQtRadioGroupPeer(TQtBackend& Backend, TRadioGroup& Group);
  void Sync() override;

private:
  void Rebuild();

  TRadioGroup& FGroup;
};

}  // namespace zyl
