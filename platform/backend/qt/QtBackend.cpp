/*
 * Puts the backend on Qt Widgets. CreatePeer picks a peer class from the control's dynamic type,
 * and the modal, message, file and colour services wrap Qt dialogs and turn their outcome into
 * model results. The clipboard, screen metrics and cursors go through QGuiApplication. Registered
 * cursors are kept by number as QCursor objects that CursorFor prefers over Qt's standard shapes,
 * and embedding hosts are kept per form for EmbeddingHost. The constructor turns off quitting on
 * the last closed window, so only Quit ends Run's event loop.
 */
#include "platform/backend/qt/QtBackend.h"

#include "platform/backend/qt/QtButtonPeers.h"
#include "platform/backend/qt/QtComboPeer.h"
#include "platform/backend/qt/QtEditPeer.h"
#include "platform/backend/qt/QtPeers.h"
#include "platform/backend/qt/QtScrollMemoPeers.h"
#include "platform/backend/qt/QtTranslate.h"
#include "platform/graphics/Color.h"
#include "platform/ui/TButton.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TForm.h"
#include "platform/ui/TMemo.h"
#include "platform/ui/TRadioGroup.h"
#include "platform/ui/TScrollBar.h"

#include <QApplication>
#include <QBitmap>
#include <QClipboard>
#include <QColorDialog>
#include <QCursor>
#include <QEventLoop>
#include <QFileDialog>
#include <QImage>
#include <QAbstractButton>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <cmath>
#include <cstring>

namespace zyl {

namespace {

// The QImage first wraps the bitmap's 32-bit rows in place; copy() then gives it its own pixels,
// so it outlives B. An empty bitmap gives a null QImage.
QImage ToQImage(const TBitmap& B) {
  if (B.Empty()) return {};
  return QImage(reinterpret_cast<const uchar*>(B.Bits()), B.Width(), B.Height(), B.Stride(), QImage::Format_RGB32)
      .copy();
}

// "Maps|*.bmp;*.jpg|All|*" becomes "Maps (*.bmp *.jpg);;All (*)".
QString QtFilter(const std::string& Filter, int Index, QString& Selected) {
  // Parts alternate description and patterns, so the loop steps by two; a last description without
  // patterns is dropped. Index counts pairs from 1: in "Maps|*.bmp|All|*", Index 2 selects "All
  // (*)". Index 0 or out of range leaves Selected empty.
  const QStringList Parts = QString::fromStdString(Filter).split('|');
  QStringList Out;
  for (int I = 0; I + 1 < Parts.size(); I += 2) {
    QString Patterns = Parts[I + 1];
    Patterns.replace(';', ' ');
    Out << Parts[I] + " (" + Patterns + ")";
    if (I / 2 + 1 == Index) Selected = Out.back();
  }
  return Out.join(";;");
}

}  // namespace

TQtBackend::TQtBackend(int& Argc, char** Argv) {
  // An existing QApplication is reused and not owned.
  if (QApplication::instance() == nullptr) FApp = std::make_unique<QApplication>(Argc, Argv);
  QApplication::setQuitOnLastWindowClosed(false);
}

TQtBackend::~TQtBackend() = default;

// nullptr also when the peer is not a Qt peer.
QWidget* TQtBackend::WidgetOf(const TWinControl& Control) {
  auto* Peer = dynamic_cast<TQtPeer*>(Control.Peer());
  return Peer != nullptr ? Peer->Widget() : nullptr;
}

// The first matching cast wins, so a class derived from one of these gets that class's peer. Any
// other windowed control gets the generic TQtPeer.
std::unique_ptr<TWindowPeer> TQtBackend::CreatePeer(TWinControl& Control) {
  // Standard controls are Qt's own widgets.
  if (auto* Edit = dynamic_cast<TEdit*>(&Control)) return std::make_unique<TQtEditPeer>(*this, *Edit);
  if (auto* Combo = dynamic_cast<TComboBox*>(&Control)) return std::make_unique<TQtComboPeer>(*this, *Combo);
  if (auto* Memo = dynamic_cast<TMemo*>(&Control)) return std::make_unique<TQtMemoPeer>(*this, *Memo);
  if (auto* Button = dynamic_cast<TButton*>(&Control)) return std::make_unique<TQtButtonPeer>(*this, *Button);
  if (auto* Box = dynamic_cast<TCheckBox*>(&Control)) return std::make_unique<TQtCheckBoxPeer>(*this, *Box);
  if (auto* Group = dynamic_cast<TRadioGroup*>(&Control)) return std::make_unique<TQtRadioGroupPeer>(*this, *Group);
  if (auto* Bar = dynamic_cast<TScrollBar*>(&Control)) return std::make_unique<TQtScrollBarPeer>(*this, *Bar);
  return std::make_unique<TQtPeer>(*this, Control);
}

void TQtBackend::ProcessMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void TQtBackend::Run() { QApplication::exec(); }

void TQtBackend::Quit() { QCoreApplication::quit(); }

// A local event loop that ends when the form has a result or is hidden.
TModalResult TQtBackend::ShowModal(TForm& Form) {
  // The model sets ModalResult and Visible without any Qt signal, so a 10 ms timer polls them and
  // ends the local loop.
  QEventLoop Loop;
  QTimer Check;
  QObject::connect(&Check, &QTimer::timeout, [&] {
    if (Form.ModalResult() != mrNone || !Form.Visible()) Loop.quit();
  });
  Check.start(10);
  // A form that already has a result or is hidden returns without entering the loop.
  if (Form.ModalResult() == mrNone && Form.Visible()) Loop.exec();
  return Form.ModalResult() != mrNone ? Form.ModalResult() : mrCancel;
}

TModalResult TQtBackend::MessageBox(const TMessageBoxRequest& Request) {
  // Both tables are indexed by enum value: Icons by TMsgDlgType and Looks by TMsgDlgBtn from mbYes
  // to mbClose, so their order must follow those enums.
  static const QMessageBox::Icon Icons[] = {QMessageBox::Warning, QMessageBox::Critical, QMessageBox::Information,
                                            QMessageBox::Question, QMessageBox::NoIcon};
  struct TButtonLook {
    const char* Text;
    QMessageBox::ButtonRole Role;
  };
  static const TButtonLook Looks[] = {
      {"Yes", QMessageBox::YesRole},       {"No", QMessageBox::NoRole},          {"OK", QMessageBox::AcceptRole},
      {"Cancel", QMessageBox::RejectRole}, {"Abort", QMessageBox::RejectRole},   {"Retry", QMessageBox::AcceptRole},
      {"Ignore", QMessageBox::AcceptRole}, {"All", QMessageBox::AcceptRole},     {"No to All", QMessageBox::NoRole},
      {"Yes to All", QMessageBox::YesRole}, {"Help", QMessageBox::HelpRole},     {"Close", QMessageBox::RejectRole}};
  QMessageBox Box(Icons[Request.Type], QString::fromStdString(Request.Caption), QString::fromStdString(Request.Text));
  std::map<const QAbstractButton*, TModalResult> Results;
  // Each bit set in Buttons adds a Qt button with its role, and the map records which model result
  // that button stands for.
  for (int B = mbYes; B <= mbClose; ++B)
    if (Request.Buttons & (1u << B))
      Results[Box.addButton(QString::fromUtf8(Looks[B].Text), Looks[B].Role)] = ModalResultOf(static_cast<TMsgDlgBtn>(B));
  Box.exec();
  const auto It = Results.find(Box.clickedButton());
  // A close that matches no added button (Escape with no reject button, for instance) counts as
  // mrCancel.
  return It != Results.end() ? It->second : mrCancel;
}

bool TQtBackend::FileDialog(TFileDialogRequest& Request) {
  QFileDialog Dialog(nullptr, QString::fromStdString(Request.Title), QString::fromStdString(Request.InitialDir));
  QString Selected;
  Dialog.setNameFilter(QtFilter(Request.Filter, Request.FilterIndex, Selected));
  if (!Selected.isEmpty()) Dialog.selectNameFilter(Selected);
  // Save dialogs accept any name; open dialogs demand an existing file.
  Dialog.setAcceptMode(Request.Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  Dialog.setFileMode(Request.Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (!Request.DefaultExt.empty()) Dialog.setDefaultSuffix(QString::fromStdString(Request.DefaultExt));
  if (!Request.FileName.empty()) Dialog.selectFile(QString::fromStdString(Request.FileName));
  // On cancel Request.FileName keeps its old value; otherwise only the first selected file is
  // used.
  if (Dialog.exec() != QDialog::Accepted || Dialog.selectedFiles().isEmpty()) return false;
  Request.FileName = Dialog.selectedFiles().front().toStdString();
  return true;
}

bool TQtBackend::ColorDialog(TColor& Color) {
  // The model colour is resolved to plain RGB first, since only its red, green and blue bytes
  // reach Qt.
  const TColor Rgb = ColorToRGB(Color);
  const QColor Chosen = QColorDialog::getColor(QColor(GetRValue(Rgb), GetGValue(Rgb), GetBValue(Rgb)));
  // An invalid QColor means the user cancelled; Color stays as it was.
  if (!Chosen.isValid()) return false;
  Color = RGB(static_cast<std::uint8_t>(Chosen.red()), static_cast<std::uint8_t>(Chosen.green()),
              static_cast<std::uint8_t>(Chosen.blue()));
  return true;
}

void TQtBackend::Beep() { QApplication::beep(); }

void TQtBackend::SetClipboardBitmap(const TBitmap& Bitmap) { QGuiApplication::clipboard()->setImage(ToQImage(Bitmap)); }

bool TQtBackend::ClipboardBitmap(TBitmap& Bitmap) {
  // After conversion each row is 4 bytes per pixel, but Qt's row stride may differ from the
  // bitmap's, so rows are copied one by one.
  const QImage Image = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
  if (Image.isNull()) return false;
  TBitmap Copy(Image.width(), Image.height());
  for (int Y = 0; Y < Image.height(); ++Y)
    std::memcpy(Copy.ScanLine(Y), Image.constScanLine(Y), static_cast<std::size_t>(Image.width()) * 4);
  Bitmap.Assign(&Copy);
  return true;
}

bool TQtBackend::ClipboardHasBitmap() { return !QGuiApplication::clipboard()->image().isNull(); }

void TQtBackend::ClearClipboard() { QGuiApplication::clipboard()->clear(); }

int TQtBackend::PixelsPerInch() {
  const QScreen* S = QGuiApplication::primaryScreen();
  // Logical DPI, rounded; 96 when there is no screen.
  return S != nullptr ? static_cast<int>(std::lround(S->logicalDotsPerInch())) : 96;
}

TPoint TQtBackend::ScreenSize() {
  const QScreen* S = QGuiApplication::primaryScreen();
  if (S == nullptr) return {0, 0};
  return {S->geometry().width(), S->geometry().height()};
}

void TQtBackend::CursorRegistered(int Index, const TCursorImage& Image) {
  // Image.Image is dereferenced, so a registered cursor must carry a bitmap. Pixels of the
  // transparent colour are masked out.
  QPixmap Pixmap = QPixmap::fromImage(ToQImage(*Image.Image));
  const TColor Key = ColorToRGB(Image.TransparentColor);
  Pixmap.setMask(Pixmap.createMaskFromColor(QColor(GetRValue(Key), GetGValue(Key), GetBValue(Key)), Qt::MaskInColor));
  // Registering an index again replaces its cursor.
  FCursors[Index] = std::make_unique<QCursor>(Pixmap, Image.HotSpot.X, Image.HotSpot.Y);
}

void TQtBackend::EmbedForm(const TForm& Form, QWidget* Host) {
  // A null Host removes the entry, so EmbeddingHost reports a top-level window again.
  if (Host != nullptr) FHosts[&Form] = Host;
  else FHosts.erase(&Form);
}

QWidget* TQtBackend::EmbeddingHost(const TForm& Form) const {
  const auto It = FHosts.find(&Form);
  return It != FHosts.end() ? It->second : nullptr;
}

QCursor TQtBackend::CursorFor(TCursor Cursor) const {
  const auto It = FCursors.find(Cursor);
  // A registered cursor wins over the standard shape of the same number.
  if (It != FCursors.end()) return *It->second;
  return QCursor(CursorShapeFromNumber(Cursor));
}

}  // namespace zyl
