/*
 * Mirrors a windowed control's label and speed-button children as native Qt widgets on the
 * parent's widget. Each native widget carries a property holding its model's address. Later passes
 * use that tag to find the widget again and to recognise widgets whose models have left. Each call
 * of SyncGraphicChildren runs a full pass: it deletes the widgets of departed children, then
 * creates missing widgets and copies every model's state into its widget.
 */
#include "platform/backend/qt/QtGraphicPeers.h"

#include "platform/backend/qt/QtFonts.h"
#include "platform/graphics/Color.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TWinControl.h"

#include <QBitmap>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QToolButton>
#include <QVariant>

#include <set>

namespace zyl {

namespace {

// The control a native widget stands for.
constexpr const char* ControlProperty = "zylGraphicControl";

// ColorToRGB runs first, so system colour codes become plain RGB before the channels are split.
QColor QtColour(TColor Colour) {
  const TColor Rgb = ColorToRGB(Colour);
  return QColor(GetRValue(Rgb), GetGValue(Rgb), GetBValue(Rgb));
}

// Labels and buttons both use this for bounds in the parent's pixels, visibility, enabled state
// and font. The font is set only when it differs.
void Place(QWidget& W, const TControl& C) {
  W.setGeometry(C.Left(), C.Top(), C.Width(), C.Height());
  W.setVisible(C.Visible());
  W.setEnabled(C.Enabled());
  const QFont Font = QtFontOf(C.Font());
  if (W.font() != Font) W.setFont(Font);
}

void SyncLabel(QLabel& Q, const TLabel& L) {
  Place(Q, L);
  Q.setText(QString::fromStdString(L.Caption()));
  // Centre covers every alignment other than the two justified ones, and text always sits at the
  // top.
  const Qt::Alignment Horizontal = L.Alignment() == taLeftJustify    ? Qt::AlignLeft
                                   : L.Alignment() == taRightJustify ? Qt::AlignRight
                                                                     : Qt::AlignHCenter;
  Q.setAlignment(Horizontal | Qt::AlignTop);
  QPalette P = Q.palette();
  P.setColor(QPalette::Window, QtColour(L.Color()));
  P.setColor(QPalette::WindowText, QtColour(L.Font().Color()));
  Q.setPalette(P);
}

void SyncSpeedButton(QToolButton& Q, const TSpeedButton& B) {
  Place(Q, B);
  Q.setText(QString::fromStdString(B.Caption()));
  Q.setAutoRaise(B.Flat());
  // Only buttons in a group (GroupIndex above zero) can stay pressed in Qt.
  Q.setCheckable(B.GroupIndex() > 0);
  Q.setChecked(B.Down());
  if (!B.Glyph().Empty()) {
    const TBitmap& G = B.Glyph();
    // Wraps the glyph's pixels without copying them; the copy below gives the pixmap its own data.
    const QImage Image(reinterpret_cast<const uchar*>(G.Bits()), G.Width(), G.Height(), G.Stride(), QImage::Format_RGB32);
    QPixmap Pixmap = QPixmap::fromImage(Image.copy());
    // The colour of the bottom-left pixel is treated as the glyph's transparent colour and is
    // masked out.
    Pixmap.setMask(Pixmap.createMaskFromColor(Image.pixelColor(0, Image.height() - 1), Qt::MaskInColor));
    Q.setIcon(QIcon(Pixmap));
    Q.setIconSize(Pixmap.size());
  }
  Q.setToolButtonStyle(B.Glyph().Empty() ? Qt::ToolButtonTextOnly
                       : B.Caption().empty() ? Qt::ToolButtonIconOnly
                                             : Qt::ToolButtonTextBesideIcon);
}

}  // namespace

void SyncGraphicChildren(TWinControl& Parent, QWidget& Widget) {
  std::set<const TControl*> Present;
  for (int I = 0; I < Parent.ControlCount(); ++I) Present.insert(Parent.Controls(I));
  for (QWidget* Child : Widget.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    const QVariant Tag = Child->property(ControlProperty);
    // Children without the tag, such as the widgets of windowed controls, are left alone.
    if (Tag.isValid() && Present.count(reinterpret_cast<const TControl*>(Tag.value<quintptr>())) == 0)
      Child->deleteLater();
  }
  for (int I = 0; I < Parent.ControlCount(); ++I) {
    TControl* C = Parent.Controls(I);
    auto* Label = dynamic_cast<TLabel*>(C);
    auto* Speed = dynamic_cast<TSpeedButton*>(C);
    // Transparent labels and any other graphic control keep being painted by their model.
    if ((Label == nullptr || Label->Transparent()) && Speed == nullptr) continue;
    QWidget* Native = nullptr;
    // Looks up this model's widget by its tag; nullptr means the widget is created below.
    for (QWidget* Child : Widget.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (Child->property(ControlProperty).value<quintptr>() == reinterpret_cast<quintptr>(C)) Native = Child;
    if (Label != nullptr) {
      auto* Q = qobject_cast<QLabel*>(Native);
      if (Q == nullptr) {
        Q = new QLabel(&Widget);
        Q->setProperty(ControlProperty, QVariant::fromValue(reinterpret_cast<quintptr>(C)));
        Q->setAutoFillBackground(true);
        // The form routes clicks on labels to their models.
        Q->setAttribute(Qt::WA_TransparentForMouseEvents);
      }
      SyncLabel(*Q, *Label);
    } else {
      auto* Q = qobject_cast<QToolButton*>(Native);
      if (Q == nullptr) {
        Q = new QToolButton(&Widget);
        Q->setProperty(ControlProperty, QVariant::fromValue(reinterpret_cast<quintptr>(C)));
        Q->setFocusPolicy(Qt::NoFocus);
        QPointer<QToolButton> Guard(Q);
        QObject::connect(Q, &QToolButton::clicked, Q, [&Parent, Speed, Guard] {
          // The button's widget may outlive its model until the next synchronisation.
          bool Alive = false;
          // The click runs only while Speed is still one of Parent's controls.
          for (int K = 0; K < Parent.ControlCount() && !Alive; ++K) Alive = Parent.Controls(K) == Speed;
          if (!Alive) return;
          Speed->Click();
          // Click may change the down state, so the widget is refreshed at once if it still
          // exists.
          if (Guard) SyncSpeedButton(*Guard, *Speed);
        });
      }
      SyncSpeedButton(*Q, *Speed);
    }
  }
}

}  // namespace zyl
