// Label texts of numeric scales.

#include "scales/ZYL_ScaleTicks.h"

#include "platform/rtl/FloatFormat.h"

#include <cmath>

namespace zyl {

std::string_view ScaleMessageText(TScaleMessage Message) {
  return Message == smInvalidDateTime ? "invalid DateTime scale" : "DateTime range is below 1 second";
}

int AutoDecPlaces(int DecPlaces, long double Low, long double High) {
  if (DecPlaces != -2 && DecPlaces != -3) return DecPlaces;
  const long double D = std::fabs(High - Low);
  if (D >= 1000000 || D <= 0.0001L) return -1;
  if (D >= 100) return 0;
  // For d=50, ln 50 / 2.5 ≈ 1.56 rounds to 2, giving 0 decimals; for d=0.01 it is ≈ −1.84, which
  // rounds to −2, giving 4.
  return 2 - static_cast<int>(std::nearbyint(std::log(D) / 2.5L));
}

std::string FormatTickNumber(long double Value, int Decimals) {
  if (Decimals >= 0) return FloatToFixed(static_cast<double>(Value), Decimals);
  std::string Text(1, Value < 0 ? '-' : ' ');
  Text += FloatToStrF(static_cast<double>(std::fabs(Value)), ffExponent, 2, 2);  // "5.0E+05"
  const std::size_t E = Text.find('E');
  // Text.size() − E − 2 counts the exponent digits after 'E' and its sign: " 5.0E+05" has 8
  // characters with 'E' at 4, giving 2.
  if (E != std::string::npos && Text.size() - E - 2 > 2) return std::string(Text.size(), '*');
  return Text;
}

std::string UserTickItem(std::string_view Items, int Index) {
  std::size_t Start = 0;
  // An Index of 1 or less skips no separator and gives the first item; for "a|b|c" and Index 5 the
  // search runs out at "c", which is returned.
  for (int I = 1; I < Index; ++I) {
    const std::size_t Bar = Items.find('|', Start);
    if (Bar == std::string_view::npos) break;  // beyond the last item: keep the last one
    Start = Bar + 1;
  }
  const std::size_t End = Items.find('|', Start);
  return std::string(Items.substr(Start, End == std::string_view::npos ? End : End - Start));
}

std::string ApplyInscript(std::string_view Text, std::string_view Inscript) {
  if (Text.empty()) return {};
  // Only the first '&' splits the inscript; any later one stays in the text after the label.
  const std::size_t Amp = Inscript.find('&');
  std::string Label;
  if (Amp == std::string_view::npos) {
    Label.reserve(Inscript.size() + Text.size());
    Label.append(Inscript).append(Text);
  } else {
    Label.reserve(Inscript.size() + Text.size());
    Label.append(Inscript.substr(0, Amp)).append(Text).append(Inscript.substr(Amp + 1));
  }
  return Label;
}

}  // namespace zyl
