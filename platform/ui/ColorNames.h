#pragma once
// Names of colours, as written in form descriptions and shown by colour pickers.

#include "platform/core/Properties.h"
#include "platform/graphics/Color.h"

#include <optional>
#include <string>
#include <string_view>

namespace zyl {

/// Every named colour: the sixteen basic ones, clMoneyGreen, clSkyBlue, clCream,
/// clMedGray, the system colours, clNone and clDefault.
TIdentMap ColorIdents();

/// The colour's name (clRed, clBtnFace), or for an unnamed colour its value as eight hex
/// digits after "$" ($00123456).
std::string ColorToString(TColor Color);
/// The colour of a name or of a "$hex" or decimal value; std::nullopt for anything else.
std::optional<TColor> StringToColor(std::string_view Text);

}  // namespace zyl
