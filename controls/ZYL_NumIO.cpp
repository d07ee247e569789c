// The numeric input field: its settings and the check after every change of the text.

#include "controls/ZYL_NumIO.h"

#include "base/ZYL_stringl.h"
#include "base/ZYL_univconst.h"
#include "platform/rtl/Beep.h"
#include "platform/rtl/FormatSettings.h"

#include <algorithm>
#include <utility>

namespace zyl {

TNumIO::TNumIO(TComponent* AOwner) : TEdit(AOwner) {
  if (HasState(csDesigning)) {
    FRangeLow = -uc_MaxDouble;
    FRangeHigh = uc_MaxDouble;
  }
}

void TNumIO::SetInputFormat(TInFormat Value) {
  FInputFormat = Value;
  Recheck();
}

void TNumIO::SetDecPlaceSep(TDecPSep Value) {
  FDecPlaceSep = Value;
  Recheck();
}

void TNumIO::SetFixPointDecPlaces(int Value) { FFixPointDecPlaces = std::clamp(Value, 1, 8); }

// A form description stores both bounds; taken one by one against the range the field
// was made with (0..0 at run time) they would swap into a different range (5..10 read
// as 0..10), so they are kept as read and put in order in Loaded.
void TNumIO::SetRangeLow(double Value) {
  if (HasState(csLoading)) {
    FRangeLow = Value;
  } else if (Value >= FRangeHigh) {
    FRangeLow = FRangeHigh;
    FRangeHigh = Value;
  } else {
    FRangeLow = Value;
  }
  Recheck();
}

void TNumIO::SetRangeHigh(double Value) {
  if (HasState(csLoading)) {
    FRangeHigh = Value;
  } else if (Value <= FRangeLow) {
    FRangeHigh = FRangeLow;
    FRangeLow = Value;
  } else {
    FRangeHigh = Value;
  }
  Recheck();
}

bool TNumIO::Checking() const { return !HasState(csDesigning) && !HasState(csLoading); }

void TNumIO::Recheck() {
  FLastValid.clear();
  if (Checking()) Check();
}

void TNumIO::Loaded() {
  TEdit::Loaded();
  if (FRangeLow > FRangeHigh) std::swap(FRangeLow, FRangeHigh);
  Recheck();
}

std::string_view TNumIO::Separators() const {
  switch (FDecPlaceSep) {
    case dsDot: return ".";
    case dsComma: return ",";
    case dsBoth: return ".,";
    case dsSystem: break;
  }
  return FormatSettings.DecimalSeparator == ',' ? "," : ".";
}

double TNumIO::Value() const {
  double Number = 0;
  return ParseNumIOText(Text(), FInputFormat, FDecPlaceSep, Number) ? Number : 0;
}

void TNumIO::Rewrite(const std::string& NewText, int Caret) {
  FSelfChange = true;
  SetText(NewText);
  FSelfChange = false;
  SetSelStart(Caret);
}

void TNumIO::Change() {
  if (!Checking()) {
    TEdit::Change();
    return;
  }
  // The field's own rewrites are neither checked again nor reported.
  if (FSelfChange) return;
  Check();
}

void TNumIO::Check() {
  const int Caret = SelStart() + SelLength();
  const std::string_view Seps = Separators();
  // Refuses the edit: back to the last valid text, the caret where it stood before.
  const auto Refuse = [&](int NewCaret) {
    const bool Changed = Text() != FLastValid;
    Rewrite(FLastValid, NewCaret);
    if (Changed && FBeep) zyl::Beep();
  };

  if (FInputFormat == itFixPoint) {
    const std::size_t Sep = Text().find_first_of(Seps);
    if (Sep == std::string::npos || Text().find_first_of(Seps, Sep + 1) != std::string::npos) {
      const std::size_t OldSep = FLastValid.find_first_of(Seps);
      Refuse(OldSep == std::string::npos ? 0 : static_cast<int>(OldSep));
      return;
    }
    const std::size_t Decimals = Text().size() - Sep - 1;
    if (Decimals > static_cast<std::size_t>(FFixPointDecPlaces))
      Rewrite(Text().substr(0, Sep + 1 + static_cast<std::size_t>(FFixPointDecPlaces)), Caret);
  }

  double Number = 0;
  if (ParseNumIOText(Text(), FInputFormat, FDecPlaceSep, Number)) {
    if (FInputFormat == itFixPoint) {
      // Written with the separator the user typed, so that the text stays valid.
      std::string Fixed = FloatToStrWD(1, FFixPointDecPlaces, Number);
      std::replace(Fixed.begin(), Fixed.end(), '.', Text()[Text().find_first_of(Seps)]);
      Rewrite(Fixed, Caret);
    }
    if ((Number >= FRangeLow && Number <= FRangeHigh) || Number == 0) {
      FLastValid = Text();
      TEdit::Change();
      return;
    }
  }
  Refuse(std::max(Caret - 1, 0));
}

void TNumIO::Assign(const TPersistent* Source) {
  const auto* S = dynamic_cast<const TNumIO*>(Source);
  if (S == nullptr) {
    TEdit::Assign(Source);
    return;
  }
  FBeep = S->FBeep;
  FInputFormat = S->FInputFormat;
  FDecPlaceSep = S->FDecPlaceSep;
  FRangeLow = S->FRangeLow;
  FRangeHigh = S->FRangeHigh;
  Recheck();
}

}  // namespace zyl
