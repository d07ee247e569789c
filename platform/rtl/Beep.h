#pragma once
// The system beep. The runtime library knows no window system, so the user interface layer
// installs the handler that makes the sound; without one, Beep does nothing.

#include <functional>

namespace zyl {

using TBeepHandler = std::function<void()>;

/// Installs the handler Beep calls (an empty handler removes it) and returns the old one.
TBeepHandler SetBeepHandler(TBeepHandler Handler);
/// Sounds the default beep through the installed handler.
void Beep();

}  // namespace zyl
