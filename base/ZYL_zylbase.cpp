/*
 * Builds component error messages, holds the progress counter ProcStat, and implements TDTLabel's
 * setters. Each setter stores a field and calls Changed, which forwards to OnChange when set.
 * Assign copies field by field through those setters.
 */
#include "base/ZYL_zylbase.h"

#include "platform/core/TComponent.h"

namespace zyl {

std::int32_t ProcStat = 0;

std::string ComponentErrorText(const TComponent& C, std::string_view Text) {
  std::string Message = "Component \"" + C.Name() + "\": ";
  Message += Text;
  return Message;
}

void TDTLabel::Changed() {
  if (OnChange) OnChange(this);
}

void TDTLabel::SetTimeFormat(TTimeFormat Value) {
  FTimeFormat = Value;
  Changed();
}

void TDTLabel::SetDateOrder(TDateOrder Value) {
  FDateOrder = Value;
  Changed();
}

// The remaining setters share one shape: store and notify only on a real change.
template <typename T>
static bool Store(T& Field, T Value) {
  // Equal values return false, so the caller skips Changed.
  if (Field == Value) return false;
  Field = Value;
  return true;
}

void TDTLabel::SetDateSeparator(char Value) { if (Store(FDateSeparator, Value)) Changed(); }
void TDTLabel::SetTimeSeparator(char Value) { if (Store(FTimeSeparator, Value)) Changed(); }
void TDTLabel::SetYearLength(TYearLength Value) { if (Store(FYearLength, Value)) Changed(); }
void TDTLabel::SetMonthName(bool Value) { if (Store(FMonthName, Value)) Changed(); }
void TDTLabel::SetDateForTime(TDateForTime Value) { if (Store(FDateForTime, Value)) Changed(); }

void TDTLabel::Assign(const TPersistent* Source) {
  const auto* Other = dynamic_cast<const TDTLabel*>(Source);
  if (Other == nullptr) {
    // Any other source, including null, is left to TPersistent::Assign.
    TPersistent::Assign(Source);
    return;
  }
  // Going through the setters raises OnChange at least twice, since SetTimeFormat and SetDateOrder
  // always notify, plus once for each other field that differs.
  SetTimeFormat(Other->FTimeFormat);
  SetDateSeparator(Other->FDateSeparator);
  SetTimeSeparator(Other->FTimeSeparator);
  SetYearLength(Other->FYearLength);
  SetMonthName(Other->FMonthName);
  SetDateOrder(Other->FDateOrder);
  SetDateForTime(Other->FDateForTime);
}

}  // namespace zyl
