/*
 * Shows a TComboBox as a QComboBox subclass whose closed field and list lines are drawn by the
 * model through DrawItemOn into an off-screen bitmap. Mouse events skip Qt's own handling and go
 * to the parent form in form coordinates, so the model decides when the list drops down. Sync then
 * opens or closes Qt's popup to match DroppedDown, and when Qt closes the popup, hidePopup passes
 * the current index to the model's CloseUp. Sync refills the items only when their texts differ,
 * and sets them with signals blocked.
 */
#include "platform/backend/qt/QtComboPeer.h"

#include "platform/backend/qt/QtTranslate.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TForm.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QStylePainter>
#include <QWheelEvent>

namespace zyl {

namespace {

// Item Index as the model draws it, at Rect's size.
void PaintItem(QPainter& P, TComboBox& Combo, int Index, const QRect& Rect, TOwnerDrawState State) {
  // A rectangle with no area draws nothing and allocates no bitmap.
  if (Rect.width() <= 0 || Rect.height() <= 0) return;
  TBitmap Picture(Rect.width(), Rect.height());
  Combo.DrawItemOn(Picture.Canvas(), Index, {0, 0, Rect.width(), Rect.height()}, State);
  // Opaque for painters that keep the alpha byte (pixmaps, grabbed widgets).
  std::uint32_t* Pixels = Picture.Bits();
  for (std::size_t I = 0, N = std::size_t(Picture.Width()) * std::size_t(Picture.Height()); I < N; ++I)
    Pixels[I] |= 0xFF000000u;
  // The QImage wraps Picture's pixels without copying; that holds only because drawImage runs
  // before Picture goes out of scope.
  P.drawImage(Rect.topLeft(), QImage(reinterpret_cast<const uchar*>(Picture.Bits()), Picture.Width(),
                                     Picture.Height(), Picture.Stride(), QImage::Format_RGB32));
}

class TItemDelegate : public QStyledItemDelegate {
public:
  TItemDelegate(TComboBox& Combo, QObject* Parent) : QStyledItemDelegate(Parent), FCombo(Combo) {}
  void paint(QPainter* P, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    // A highlighted line is drawn by the model with odSelected | odFocused, other lines with no
    // state.
    const bool Selected = (Option.state & QStyle::State_Selected) != 0;
    PaintItem(*P, FCombo, Index.row(), Option.rect, Selected ? odSelected | odFocused : 0);
    // The line under the mouse is framed, as a focus rectangle frames it.
    if (Selected) {
      P->setPen(Option.palette.color(QPalette::Highlight));
      P->drawRect(Option.rect.adjusted(0, 0, -1, -1));
    }
  }
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
    // Every line is the control's width and the model's ItemHeight high.
    return {FCombo.Width(), FCombo.ItemHeight()};
  }

private:
  TComboBox& FCombo;
};

class TNativeCombo : public QComboBox {
public:
  TNativeCombo(TComboBox& Combo, QWidget* Parent) : QComboBox(Parent), FCombo(Combo) {
    // Qt never gives this widget keyboard focus.
    setFocusPolicy(Qt::NoFocus);
    // Tracking makes moves with no button pressed reach the form as well.
    setMouseTracking(true);
    setItemDelegate(new TItemDelegate(Combo, this));
  }

  void hidePopup() override {
    QComboBox::hidePopup();
    // Sync may close the popup after the model has already closed up; the DroppedDown check keeps
    // CloseUp from running twice.
    if (FCombo.DroppedDown()) FCombo.CloseUp(currentIndex());
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QStylePainter P(this);
    QStyleOptionComboBox Option;
    initStyleOption(&Option);
    // The style draws frame and arrow with text and icon cleared; the model then paints its
    // current item into the edit field, or nothing when ItemIndex is negative.
    Option.currentText.clear();
    Option.currentIcon = QIcon();
    P.drawComplexControl(QStyle::CC_ComboBox, Option);
    if (FCombo.ItemIndex() < 0) return;
    const QRect Field = style()->subControlRect(QStyle::CC_ComboBox, &Option, QStyle::SC_ComboBoxEditField, this);
    PaintItem(P, FCombo, FCombo.ItemIndex(), Field, odComboBoxEdit);
  }
  void mousePressEvent(QMouseEvent* E) override {
    TMouseButton B;
    // The base handler is not called, so Qt never opens the list by itself. Buttons that
    // ButtonFromQt cannot map are dropped.
    if (TForm* Form = FCombo.ParentForm(); Form != nullptr && ButtonFromQt(E->button(), B)) {
      const TPoint P = FormPoint(E);
      Form->HandleMouseDown(B, ShiftFromQt(E->modifiers(), E->buttons()), P.X, P.Y);
    }
  }
  void mouseMoveEvent(QMouseEvent* E) override {
    if (TForm* Form = FCombo.ParentForm()) {
      const TPoint P = FormPoint(E);
      Form->HandleMouseMove(ShiftFromQt(E->modifiers(), E->buttons()), P.X, P.Y);
    }
  }
  void mouseReleaseEvent(QMouseEvent* E) override {
    TMouseButton B;
    if (TForm* Form = FCombo.ParentForm(); Form != nullptr && ButtonFromQt(E->button(), B)) {
      const TPoint P = FormPoint(E);
      Form->HandleMouseUp(B, ShiftFromQt(E->modifiers(), E->buttons()), P.X, P.Y);
    }
  }
  // Ignored wheel events go on to the parent, so scrolling never changes the selection.
  void wheelEvent(QWheelEvent* E) override { E->ignore(); }

private:
  TPoint FormPoint(const QMouseEvent* E) const {
    const QPoint P = E->position().toPoint();
    // The event's position is relative to the combo, and ClientToForm turns it into form
    // coordinates.
    return FCombo.ClientToForm({P.x(), P.y()});
  }

  TComboBox& FCombo;
};

}  // namespace

TQtComboPeer::TQtComboPeer(TQtBackend& Backend, TComboBox& Combo)
    : TQtSyncedPeer(Backend, Combo, new TNativeCombo(Combo, ParentWidget(Combo))), FCombo(Combo) {
  Sync();
}

void TQtComboPeer::Sync() {
  auto* Box = static_cast<TNativeCombo*>(Widget());
  {
    const QSignalBlocker Block(Box);
    const TStrings& Items = FCombo.Items();
    bool Same = Box->count() == Items.Count();
    for (int I = 0; Same && I < Items.Count(); ++I) Same = Box->itemText(I).toStdString() == Items.Strings(I);
    if (!Same) {
      Box->clear();
      for (int I = 0; I < Items.Count(); ++I) Box->addItem(QString::fromStdString(Items.Strings(I)));
    }
    // Signals are blocked, so setting the model's index does not raise currentIndexChanged.
    Box->setCurrentIndex(FCombo.ItemIndex());
    Box->setMaxVisibleItems(FCombo.DropDownCount());
    Box->setEnabled(FCombo.Enabled());
  }
  // Both the closed box and the open list are repainted, so model drawing changes show at once.
  Box->update();
  Box->view()->viewport()->update();
  FCombo.PaintIfNeeded();
  // Whether the list is open is read from the visibility of Qt's list view.
  const bool Open = Box->view()->isVisible();
  if (FCombo.DroppedDown() && !Open) Box->showPopup();
  else if (!FCombo.DroppedDown() && Open) Box->hidePopup();
}

}  // namespace zyl
