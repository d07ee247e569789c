/*
 * Drives a native QScrollBar and QPlainTextEdit from scroll bar and memo models. User changes flow
 * from Qt signals into the model. Each Sync copies the model's state back with the widget's
 * signals blocked, so that copy does not loop back into the model.
 */
#include "platform/backend/qt/QtScrollMemoPeers.h"

#include "platform/backend/qt/QtFonts.h"
#include "platform/graphics/Color.h"
#include "platform/ui/TMemo.h"
#include "platform/ui/TScrollBar.h"

#include <QPalette>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextCursor>

namespace zyl {

TQtScrollBarPeer::TQtScrollBarPeer(TQtBackend& Backend, TScrollBar& Bar)
    : TQtSyncedPeer(Backend, Bar, new QScrollBar(ParentWidget(Bar))), FBar(Bar) {
  auto* Native = static_cast<QScrollBar*>(Widget());
  Native->setFocusPolicy(Qt::TabFocus);
  // User moves reach the model; the signal blocker in Sync keeps its own setValue from doing the
  // same.
  QObject::connect(Native, &QScrollBar::valueChanged, Native, [this](int Value) { FBar.SetPosition(Value); });
  Sync();
}

void TQtScrollBarPeer::Sync() {
  auto* Native = static_cast<QScrollBar*>(Widget());
  const QSignalBlocker Block(Native);
  Native->setOrientation(FBar.Kind() == sbHorizontal ? Qt::Horizontal : Qt::Vertical);
  // Qt's page step sizes the thumb as the model's page does; without a page it is the
  // track click's step, as the model's large change.
  const int Page = FBar.PageSize() > 0 ? FBar.PageSize() : FBar.LargeChange();
  // Qt's maximum is the last position where the thumb can start. With Min 0, Max 100 and PageSize
  // 10 the range is 0..91; without a page it is 0..100.
  Native->setRange(FBar.Min(), FBar.Max() - std::max(FBar.PageSize() - 1, 0));
  Native->setSingleStep(FBar.SmallChange());
  Native->setPageStep(Page);
  Native->setValue(FBar.Position());
  Native->setEnabled(FBar.Enabled());
  FBar.PaintIfNeeded();
}

TQtMemoPeer::TQtMemoPeer(TQtBackend& Backend, TMemo& Memo)
    : TQtSyncedPeer(Backend, Memo, new QPlainTextEdit(ParentWidget(Memo))), FMemo(Memo) {
  auto* Edit = static_cast<QPlainTextEdit*>(Widget());
  Edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  QObject::connect(Edit, &QPlainTextEdit::textChanged, Edit, [this, Edit] {
    const std::string Text = Edit->toPlainText().toStdString();
    // The caret is passed as a UTF-8 byte offset; for "né" with the caret at the end it is 3.
    FMemo.UserEdit(Text, static_cast<int>(Edit->toPlainText().left(Edit->textCursor().position()).toUtf8().size()));
  });
  Sync();
}

void TQtMemoPeer::Sync() {
  auto* Edit = static_cast<QPlainTextEdit*>(Widget());
  const QSignalBlocker Block(Edit);
  Edit->setReadOnly(FMemo.ReadOnly());
  Edit->setEnabled(FMemo.Enabled());
  const QFont Font = QtFontOf(FMemo.Font());
  if (Edit->font() != Font) Edit->setFont(Font);
  const TColor Back = ColorToRGB(FMemo.Color()), Ink = ColorToRGB(FMemo.Font().Color());
  QPalette Palette = Edit->palette();
  Palette.setColor(QPalette::Base, QColor(GetRValue(Back), GetGValue(Back), GetBValue(Back)));
  Palette.setColor(QPalette::Text, QColor(GetRValue(Ink), GetGValue(Ink), GetBValue(Ink)));
  Edit->setPalette(Palette);
  const QString Text = QString::fromStdString(FMemo.Text());
  // The text is replaced only when it differs, since setPlainText resets the caret and the undo
  // history.
  if (Edit->toPlainText() != Text) Edit->setPlainText(Text);
  FMemo.PaintIfNeeded();
}

}  // namespace zyl
