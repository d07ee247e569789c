#pragma once
// A combo box shown as a real QComboBox whose lines the model draws.

#include "platform/backend/qt/QtSyncedPeer.h"

namespace zyl {

class TComboBox;

/// The QComboBox shows the model's items, each line and the closed box's content drawn
/// by the model (owner-drawn lines as the program draws them). The mouse goes through the
/// form to the model, which decides when the list opens (running its DropDown first);
/// the peer then opens Qt's list, and a line picked there is chosen in the model. Keys
/// reach the model through the form, as for every control.
class TQtComboPeer : public TQtSyncedPeer {
public:
  TQtComboPeer(TQtBackend& Backend, TComboBox& Combo);
  /// Shows the model's items, selection, state and open list.
  void Sync() override;

private:
  TComboBox& FCombo;
};

}  // namespace zyl
