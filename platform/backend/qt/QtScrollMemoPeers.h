#pragma once
// Scroll bars and memos shown as Qt's own widgets.

#include "platform/backend/qt/QtSyncedPeer.h"

namespace zyl {

class TMemo;
class TScrollBar;

/// A QScrollBar: the position the user picks (arrows, track, thumb, keys, wheel) becomes
/// the model's Position, which raises OnChange.
class TQtScrollBarPeer : public TQtSyncedPeer {
public:
  TQtScrollBarPeer(TQtBackend& Backend, TScrollBar& Bar);
  void Sync() override;

private:
  TScrollBar& FBar;
};

/// A QPlainTextEdit in the model's colour and font that wraps long lines at its width
/// and scrolls them; what the user types (when the model is not read-only) becomes the model's text.
class TQtMemoPeer : public TQtSyncedPeer {
public:
  TQtMemoPeer(TQtBackend& Backend, TMemo& Memo);
  void Sync() override;

private:
  TMemo& FMemo;
};

}  // namespace zyl
