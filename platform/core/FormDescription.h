#pragma once
// Form descriptions: a component tree and its published properties as readable text.
//
//   object Form1: TForm
//     Caption = 'Example'
//     Font.Height = -13
//     object Panel1: TPanel
//       Align = alTop
//       Items = (
//         'Pan'
//         'Zoom')
//     end
//   end
//
// One "Prop = value" a line; sub-object properties are dotted (Font.Height). Values are
// integers (decimal or $hex), floating numbers, True/False, quoted strings ('It''s', with
// #13 codes for control characters), identifiers (enumeration names, named colours,
// component names), sets [a, b] and text lists ('a' 'b'). Only values that differ from
// their declared stored default are written.

#include "platform/core/Properties.h"

#include <memory>
#include <string>
#include <string_view>

namespace zyl {

/// The form description of Root and the components nested in it. Raises an Exception when
/// the class of a component to be written is not registered.
std::string WriteComponentText(TComponent& Root);

/// Reads a form description into an existing Root, whose class must be the one named in
/// the text or derive from it. Components named in the text that Root already owns are
/// reused; the others are created, owned by Root. While the properties are set, every
/// component read has csLoading; afterwards each one's Loaded runs, in reading order.
///
/// The whole text is checked (syntax, classes, property names, values, names of
/// referenced components) before anything changes; an error raises an Exception whose
/// message starts with "Line N:" and leaves Root as it was.
void ReadComponentText(std::string_view Text, TComponent& Root);

/// Creates the component the text describes, with everything nested in it; the caller
/// owns the result. Errors as for ReadComponentText, and nothing is left behind.
std::unique_ptr<TComponent> CreateComponentFromText(std::string_view Text);

}  // namespace zyl
