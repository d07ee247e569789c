/*
 * Builds the peers that show TButton, TCheckBox and TRadioGroup as native Qt buttons. Each
 * constructor creates its widget under the parent control's widget, connects the Qt signal that
 * carries the user's action into the model, then calls Sync. Sync copies caption, state and font
 * into the widget and lets the model paint if needed. The radio group keeps its buttons in a
 * QButtonGroup whose ids are item indexes, and rebuilds them only when the texts or grid cells no
 * longer match the model.
 */
#include "platform/backend/qt/QtButtonPeers.h"

#include "platform/backend/qt/QtFonts.h"
#include "platform/ui/TButton.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TRadioGroup.h"

#include <QBitmap>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace zyl {

namespace {

// An empty glyph gives a null icon. The image is copied so the pixmap does not point into the
// bitmap's memory.
QIcon IconOf(const TBitmap& Glyph) {
  if (Glyph.Empty()) return {};
  const QImage Image(reinterpret_cast<const uchar*>(Glyph.Bits()), Glyph.Width(), Glyph.Height(), Glyph.Stride(),
                     QImage::Format_RGB32);
  QPixmap Pixmap = QPixmap::fromImage(Image.copy());
  Pixmap.setMask(Pixmap.createMaskFromColor(Image.pixelColor(0, Image.height() - 1), Qt::MaskInColor));
  return QIcon(Pixmap);
}

// Column-major, as the model lays its items out.
QPoint CellOf(int Index, int Count, int Columns) {
  // Rows = ceil(Count / Columns), at least 1, and items fill a column before the next. With 5
  // items in 2 columns there are 3 rows, and item 4 goes to column 1, row 1. Columns must be
  // positive.
  const int Rows = std::max(1, (Count + Columns - 1) / Columns);
  return {Index / Rows, Index % Rows};
}

}  // namespace

TQtButtonPeer::TQtButtonPeer(TQtBackend& Backend, TButton& Button)
    : TQtSyncedPeer(Backend, Button, new QPushButton(ParentWidget(Button))), FButton(Button) {
  auto* Push = static_cast<QPushButton*>(Widget());
  // Tab focus only, so a mouse click does not take keyboard focus.
  Push->setFocusPolicy(Qt::TabFocus);
  // clicked comes from the user, not from Sync's setters, so a Sync never raises Click.
  QObject::connect(Push, &QPushButton::clicked, Push, [this] { FButton.Click(); });
  Sync();
}

void TQtButtonPeer::Sync() {
  auto* Push = static_cast<QPushButton*>(Widget());
  Push->setText(QString::fromStdString(FButton.Caption()));
  Push->setEnabled(FButton.Enabled());
  Push->setFont(QtFontOf(FButton.Font()));
  if (const auto* Bit = dynamic_cast<const TBitBtn*>(&FButton)) {
    Push->setIcon(IconOf(Bit->Glyph()));
    Push->setIconSize(QSize(Bit->Glyph().Width(), Bit->Glyph().Height()));
  }
  FButton.PaintIfNeeded();
}

TQtCheckBoxPeer::TQtCheckBoxPeer(TQtBackend& Backend, TCheckBox& CheckBox)
    : TQtSyncedPeer(Backend, CheckBox, new QCheckBox(ParentWidget(CheckBox))), FCheckBox(CheckBox) {
  auto* Box = static_cast<QCheckBox*>(Widget());
  // toggled also fires on setChecked, so Sync blocks the box's signals while it writes.
  QObject::connect(Box, &QCheckBox::toggled, Box, [this](bool On) { FCheckBox.SetChecked(On); });
  Sync();
}

void TQtCheckBoxPeer::Sync() {
  auto* Box = static_cast<QCheckBox*>(Widget());
  const QSignalBlocker Block(Box);
  Box->setText(QString::fromStdString(FCheckBox.Caption()));
  Box->setChecked(FCheckBox.Checked());
  Box->setEnabled(FCheckBox.Enabled());
  Box->setFont(QtFontOf(FCheckBox.Font()));
  FCheckBox.PaintIfNeeded();
}

TQtRadioGroupPeer::TQtRadioGroupPeer(TQtBackend& Backend, TRadioGroup& Group)
    : TQtSyncedPeer(Backend, Group, new QGroupBox(ParentWidget(Group))), FGroup(Group) {
  auto* Box = static_cast<QGroupBox*>(Widget());
  auto* Layout = new QGridLayout(Box);
  Layout->setContentsMargins(8, 0, 8, 0);
  Layout->setVerticalSpacing(0);
  // The group is a child of Box, so Rebuild and Sync find it again with findChild; ids are item
  // indexes, so idClicked gives ItemIndex directly.
  auto* Buttons = new QButtonGroup(Box);
  QObject::connect(Buttons, &QButtonGroup::idClicked, Box, [this](int Index) { FGroup.SetItemIndex(Index); });
  Rebuild();
  Sync();
}

void TQtRadioGroupPeer::Rebuild() {
  auto* Box = static_cast<QGroupBox*>(Widget());
  auto* Buttons = Box->findChild<QButtonGroup*>();
  auto* Layout = static_cast<QGridLayout*>(Box->layout());
  // Old radio buttons leave the group and are deleted before the new set is built.
  for (QAbstractButton* B : Buttons->buttons()) {
    Buttons->removeButton(B);
    delete B;
  }
  const TStrings& Items = FGroup.Items();
  for (int I = 0; I < Items.Count(); ++I) {
    auto* Radio = new QRadioButton(QString::fromStdString(Items.Strings(I)), Box);
    Buttons->addButton(Radio, I);
    const QPoint Cell = CellOf(I, Items.Count(), FGroup.Columns());
    Layout->addWidget(Radio, Cell.y(), Cell.x());
    // Buttons added to a widget already on screen stay hidden until shown.
    Radio->show();
  }
}

void TQtRadioGroupPeer::Sync() {
  auto* Box = static_cast<QGroupBox*>(Widget());
  auto* Buttons = Box->findChild<QButtonGroup*>();
  const TStrings& Items = FGroup.Items();
  // Compares count, text and grid cell, so a change of Columns alone also forces a rebuild.
  bool Same = Buttons->buttons().size() == Items.Count();
  for (int I = 0; Same && I < Items.Count(); ++I) {
    const QAbstractButton* B = Buttons->button(I);
    const QPoint Cell = CellOf(I, Items.Count(), FGroup.Columns());
    const int At = static_cast<QGridLayout*>(Box->layout())->indexOf(B);
    int Row = 0, Column = 0, RowSpan = 0, ColumnSpan = 0;
    static_cast<QGridLayout*>(Box->layout())->getItemPosition(At, &Row, &Column, &RowSpan, &ColumnSpan);
    Same = B->text().toStdString() == Items.Strings(I) && Row == Cell.y() && Column == Cell.x();
  }
  if (!Same) Rebuild();
  const QFont Font = QtFontOf(FGroup.Font());
  Box->setFont(Font);
  Box->setTitle(QString::fromStdString(FGroup.Caption()));
  Box->setEnabled(FGroup.Enabled());
  // An ItemIndex with no button (such as -1) gives nullptr, and any checked button is then
  // cleared.
  if (QAbstractButton* Chosen = Buttons->button(FGroup.ItemIndex())) {
    Chosen->setChecked(true);
  } else if (QAbstractButton* Checked = Buttons->checkedButton()) {
    // No choice: the group lets its last button go only when it is not exclusive.
    Buttons->setExclusive(false);
    Checked->setChecked(false);
    Buttons->setExclusive(true);
  }
  FGroup.PaintIfNeeded();
}

}  // namespace zyl
