#pragma once
// The Qt font of a framework font.

#include <QFont>

namespace zyl {

class TFont;

/// Font's face at Font's pixel height (its em size) and style. A face the machine lacks
/// (forms designed elsewhere ask for "MS Sans Serif") becomes the platform's default face
/// at that height, so native widgets keep the size the form was laid out for.
QFont QtFontOf(const TFont& Font);

}  // namespace zyl
