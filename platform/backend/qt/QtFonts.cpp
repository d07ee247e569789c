/*
 * Builds a QFont from a framework font, starting from the application's font so anything not set
 * here keeps its value.
 */
#include "platform/backend/qt/QtFonts.h"

#include "platform/graphics/Font.h"

#include <QApplication>
#include <QFontDatabase>

namespace zyl {

QFont QtFontOf(const TFont& Font) {
  QFont Q = QApplication::font();
  const QString Family = QString::fromStdString(Font.Name());
  // An unknown family keeps the default face.
  if (QFontDatabase::hasFamily(Family)) Q.setFamily(Family);
  Q.setPixelSize(Font.Height());
  Q.setBold(Font.Style().Contains(fsBold));
  Q.setItalic(Font.Style().Contains(fsItalic));
  Q.setUnderline(Font.Style().Contains(fsUnderline));
  Q.setStrikeOut(Font.Style().Contains(fsStrikeOut));
  return Q;
}

}  // namespace zyl
