// The numeric input field's reader and its check on pasted text. The first byte selects
// the notation and the decimal separator, the second the fixed-point decimals; the rest is
// the text. A text the reader accepts must give a finite number (a whole 32-bit one for the
// integer and word notations), and after any paste the field must show a valid text or
// nothing: the pasted text, or the one it had before.
#include "base/ZYL_univconst.h"
#include "controls/ZYL_NumIO.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  if (Size < 2) return 0;
  const auto Format = static_cast<zyl::TInFormat>(Data[0] % 8);
  const auto Sep = static_cast<zyl::TDecPSep>((Data[0] >> 3) % 4);
  const std::string Text(reinterpret_cast<const char*>(Data + 2), Size - 2);

  double Number = 0;
  if (zyl::ParseNumIOText(Text, Format, Sep, Number)) {
    if (!std::isfinite(Number) || std::fabs(Number) > zyl::uc_MaxDouble) std::abort();
    if ((Format == zyl::itHex || Format == zyl::itOct || Format == zyl::itBin || Format == zyl::itInt) &&
        (Number != std::trunc(Number) || Number < INT32_MIN || Number > INT32_MAX))
      std::abort();
  }

  static zyl::TNumIO* Field = [] {
    auto* F = new zyl::TNumIO(nullptr);
    F->SetRangeLow(-1e300);
    F->SetRangeHigh(1e300);
    return F;
  }();
  Field->SetInputFormat(Format);
  Field->SetDecPlaceSep(Sep);
  Field->SetFixPointDecPlaces(Data[1] % 10);
  const std::string Before = Field->Text();
  Field->UserEdit(Text, static_cast<int>(Text.size()));
  // Accepted as pasted or refused; only fixed-point fields rewrite what they accept.
  const std::string& Shown = Field->Text();
  if (!Shown.empty() && !zyl::ParseNumIOText(Shown, Format, Sep, Number)) std::abort();
  if (Format != zyl::itFixPoint && Shown != Text && Shown != Before) std::abort();
  return 0;
}
