// Runs the three number scanners on the input from a start position its first bytes
// select. Positions must stay within the text; ScanFloat must stay finite and within
// +-uc_MaxDouble and, on text it accepts, agree with strtod on the same number.
#include "base/ZYL_math1.h"
#include "base/ZYL_stringl.h"
#include "base/ZYL_univconst.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// The number ScanFloat consumed from Start to End, as strtod reads it, or "" when the
// comparison does not apply (a failed scan, or an exponent long enough to be capped).
std::string Comparable(std::string_view S, int Start, int End) {
  std::string T;
  std::size_t ExpDigits = 0;
  bool InExp = false;
  for (int I = Start; I < End && static_cast<std::size_t>(I) <= S.size(); ++I) {
    const char C = S[static_cast<std::size_t>(I) - 1];
    if (C == ' ') continue;
    if (C == 'e' || C == 'E') InExp = true;
    else if (InExp && C >= '0' && C <= '9') ++ExpDigits;
    T.push_back(C == ',' ? '.' : C);
  }
  return ExpDigits > 4 ? std::string() : T;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  if (Size < 2) return 0;
  const bool AllowExponent = Data[0] & 1;
  const int Mode = (Data[0] >> 1) % 5;  // 0..4: the three modes and two without separator
  const int Start = Data[1] % 8;       // 0 counts as 1; positions past the end are allowed
  const std::string_view S(reinterpret_cast<const char*>(Data + 2), Size - 2);
  const int Limit = static_cast<int>(S.size()) + 1;

  int Pos = Start;
  zyl::ScanInteger(S, Pos);
  if (Pos < 0 || (Pos > Limit && Pos != Start)) std::abort();

  Pos = Start;
  zyl::ScanHex(S, Pos);
  if (Pos < 1 || (Pos > Limit && Pos != Start)) std::abort();

  Pos = Start;
  const double V = zyl::ScanFloat(S, AllowExponent, Mode, Pos);
  if (!std::isfinite(V) || std::fabs(V) > zyl::uc_MaxDouble) std::abort();
  if (Pos < 1 || (Pos > Limit && Pos != Start)) std::abort();
  const int From = Start < 1 ? 1 : Start;
  if (V != 0) {
    const std::string T = Comparable(S, From, Pos);
    if (!T.empty()) {
      double Ref = std::strtod(T.c_str(), nullptr);
      if (Ref > zyl::uc_MaxDouble) Ref = zyl::uc_MaxDouble;
      if (Ref < -zyl::uc_MaxDouble) Ref = -zyl::uc_MaxDouble;
      if (Ref != V) std::abort();
    }
  }
  return 0;
}
