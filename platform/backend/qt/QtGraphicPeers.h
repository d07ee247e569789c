#pragma once
// Labels and speed buttons, which have no window of their own, shown as Qt's own widgets
// on the widget of their parent.

class QWidget;

namespace zyl {

class TWinControl;

/// Gives every opaque TLabel child of Parent a QLabel and every TSpeedButton child a
/// QToolButton on Widget (Parent's widget), placed over the picture the model paints into
/// Parent's surface, and keeps them in step with their models: text, font, colour,
/// alignment, bounds, visibility; a speed button's glyph, flatness and down state, its
/// click going to the model. Widgets of children that left Parent go. Transparent labels
/// stay painted by their model, which shows the parent's picture behind the text.
void SyncGraphicChildren(TWinControl& Parent, QWidget& Widget);

}  // namespace zyl
