/*
 * Shows a TEdit as a QLineEdit subclass and keeps model and widget in step both ways. A key press
 * meets the model's OnKeyDown and OnKeyPress first; edits then reach the model through UserEdit
 * along with the caret, and native caret and selection moves are turned from UTF-16 positions into
 * UTF-8 byte offsets. Sync writes the model back into the widget with signals blocked, so its own
 * setters do not echo back.
 */
#include "platform/backend/qt/QtEditPeer.h"

#include "platform/backend/qt/QtTranslate.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TForm.h"

#include <QFocusEvent>
#include <QFont>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

namespace zyl {

namespace {

// The model counts bytes of UTF-8, the line edit UTF-16 units.
int Utf16Index(const std::string& Text, int Bytes) {
  // Bytes is clamped to the text, then the byte prefix is measured in UTF-16 units: in "éa", byte
  // 2 is unit 1.
  return static_cast<int>(QString::fromUtf8(Text.data(), std::clamp<qsizetype>(Bytes, 0, qsizetype(Text.size()))).size());
}
// The reverse: unit 1 of "éa" is byte 2.
int ByteIndex(const QString& Text, int Utf16) { return static_cast<int>(Text.left(Utf16).toUtf8().size()); }

class TLineEdit : public QLineEdit {
public:
  TLineEdit(TEdit& Edit, QWidget* Parent) : QLineEdit(Parent), FEdit(Edit) {}

protected:
  void keyPressEvent(QKeyEvent* E) override {
    const int Key = E->key();
    // Ignored keys go on to the parent widget and not into the line edit.
    if (Key == Qt::Key_Tab || Key == Qt::Key_Backtab || Key == Qt::Key_Return || Key == Qt::Key_Enter ||
        Key == Qt::Key_Escape) {
      E->ignore();
      return;
    }
    // Keys without a code skip OnKeyDown; a handler that sets the code to 0 swallows the key.
    if (FEdit.OnKeyDown) {
      std::uint16_t Code = KeyFromQt(Key);
      if (Code != 0) {
        FEdit.OnKeyDown(&FEdit, Code, ShiftFromQt(E->modifiers(), Qt::NoButton));
        if (Code == 0) return;
      }
    }
    const QByteArray Text = E->text().toUtf8();
    // Only text of one byte reaches OnKeyPress; a handler that zeroes C swallows it.
    if (FEdit.OnKeyPress && Text.size() == 1) {
      char C = Text[0];
      FEdit.OnKeyPress(&FEdit, C);
      if (C == 0) return;
    }
    QLineEdit::keyPressEvent(E);
  }
  void focusInEvent(QFocusEvent* E) override {
    QLineEdit::focusInEvent(E);
    // A focus move made by Qt, such as a click, is passed to the model; the Focused check stops a
    // loop back through Sync.
    if (FEdit.ParentForm() != nullptr && !FEdit.Focused()) FEdit.SetFocus();
  }

private:
  TEdit& FEdit;
};

}  // namespace

TQtEditPeer::TQtEditPeer(TQtBackend& Backend, TEdit& Edit)
    : TQtSyncedPeer(Backend, Edit, new TLineEdit(Edit, ParentWidget(Edit))), FEdit(Edit) {
  auto* Line = static_cast<QLineEdit*>(Widget());
  QObject::connect(Line, &QLineEdit::textEdited, Line, [this, Line](const QString& Text) {
    // textEdited comes from the user only, never from setText; the Sync after it shows whatever
    // the model made of the edit.
    FEdit.UserEdit(Text.toStdString(), ByteIndex(Text, Line->cursorPosition()));
    Sync();
  });
  // The caret and the selection the user makes natively belong to the model too.
  QObject::connect(Line, &QLineEdit::selectionChanged, Line, [this, Line] {
    const QString T = Line->text();
    const int Start = Line->hasSelectedText() ? Line->selectionStart() : Line->cursorPosition();
    FEdit.SetSelStart(ByteIndex(T, Start));
    // The length is the byte offset of the selection's end less the byte start.
    if (Line->hasSelectedText()) FEdit.SetSelLength(ByteIndex(T, Start + int(Line->selectedText().size())) - FEdit.SelStart());
  });
  QObject::connect(Line, &QLineEdit::cursorPositionChanged, Line, [this, Line](int, int New) {
    // Only without a selection, so a selection's start is not overwritten.
    if (!Line->hasSelectedText()) FEdit.SetSelStart(ByteIndex(Line->text(), New));
  });
  Sync();
}

void TQtEditPeer::Sync() {
  auto* Line = static_cast<QLineEdit*>(Widget());
  const QSignalBlocker Block(Line);
  // A new maximum length sets the text again (and the caret to its end), so the state
  // goes first.
  const int MaxLength = FEdit.MaxLength() > 0 ? FEdit.MaxLength() : 32767;
  // A MaxLength of 0 or less is shown as 32767.
  if (Line->maxLength() != MaxLength) Line->setMaxLength(MaxLength);
  Line->setReadOnly(FEdit.ReadOnly());
  Line->setEnabled(FEdit.Enabled());
  const QFont Font(QString::fromStdString(FEdit.Font().Name()), FEdit.Font().Size());
  if (Line->font() != Font) Line->setFont(Font);
  const std::string& Text = FEdit.Text();
  const QString Shown = QString::fromStdString(Text);
  // setText moves the caret to the end, so it runs only when the text differs, before the caret is
  // set from the model.
  if (Line->text() != Shown) Line->setText(Shown);
  const int Start = Utf16Index(Text, FEdit.SelStart());
  if (FEdit.SelLength() > 0)
    Line->setSelection(Start, Utf16Index(Text, FEdit.SelStart() + FEdit.SelLength()) - Start);
  else
    Line->setCursorPosition(Start);
  if (FEdit.Focused() && !Line->hasFocus()) Line->setFocus();
  else if (!FEdit.Focused() && Line->hasFocus()) Line->window()->setFocus();
  FEdit.PaintIfNeeded();
}

}  // namespace zyl
