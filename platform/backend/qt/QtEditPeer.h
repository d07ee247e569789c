#pragma once
// An edit field shown as a real QLineEdit kept in step with its edit model.

#include "platform/backend/qt/QtSyncedPeer.h"

namespace zyl {

class TEdit;

/// The QLineEdit edits natively (keys, mouse selection, clipboard, undo, input methods);
/// every change it makes goes to the model as UserEdit, whose own checks may rewrite or
/// refuse it, and the line edit then shows the model's text and caret again. Changes made
/// by the program reach the line edit when the model asks for a repaint. The model's
/// OnKeyDown and OnKeyPress see the keys first and may swallow them by clearing the key;
/// Tab, Return and Escape go on to the form.
class TQtEditPeer : public TQtSyncedPeer {
public:
  TQtEditPeer(TQtBackend& Backend, TEdit& Edit);
  /// Shows the model's text, caret, selection, state and focus.
  void Sync() override;

private:
  TEdit& FEdit;
};

}  // namespace zyl
