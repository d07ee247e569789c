#pragma once
// The peer of a native Qt widget that shows the state of its control's model.

#include "platform/backend/qt/QtPeers.h"

#include <QTimer>

namespace zyl {

/// The model's repaint requests are gathered and answered by one Sync once Qt has handled
/// its pending events, so a change that the model rewrites at once (a refused edit) shows
/// only its final state. Sync also clears the model's repaint request, so that its next
/// change is reported again.
class TQtSyncedPeer : public TQtPeer {
public:
  void SurfaceChanged() override {
    if (FSyncPending) return;
    FSyncPending = true;
    QTimer::singleShot(0, Widget(), [this] {
      FSyncPending = false;
      Sync();
    });
  }
  /// Shows the model's state in the widget now.
  virtual void Sync() = 0;

protected:
  using TQtPeer::TQtPeer;

private:
  bool FSyncPending = false;
};

}  // namespace zyl
