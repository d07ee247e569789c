/*
 * Stores the bits of TBitFld packed 64 to a word: 1-based index i lives in word (i-1)/64 at bit
 * (i-1)%64, so bit 65 is bit 0 of word 1. Every access checks the range first. SetSize keeps
 * unused high bits of the last word zero, so a later growth exposes zeros. RegisterDstructClasses
 * registers the class once through a function-local static.
 */
#include "base/ZYL_dstruct.h"

#include "platform/core/Properties.h"

#include <algorithm>

namespace zyl {

namespace {

constexpr int WordBits = 64;

std::size_t WordOf(int Index) { return static_cast<std::size_t>(Index - 1) / WordBits; }
std::uint64_t MaskOf(int Index) {
  return std::uint64_t{1} << (static_cast<unsigned>(Index - 1) % WordBits);
}

}  // namespace

void TBitFld::SetSize(int N) {
  N = std::max(N, 0);
  FWords.resize((static_cast<std::size_t>(N) + WordBits - 1) / WordBits, 0);
  // Bits beyond the new end are cleared so that growing again yields zeros.
  if (N % WordBits != 0) FWords.back() &= (std::uint64_t{1} << (N % WordBits)) - 1;
  FSize = N;
}

void TBitFld::Clear() { std::fill(FWords.begin(), FWords.end(), 0); }

void TBitFld::SetBit(int Index, bool Value) {
  if (!Inside(Index)) return;
  if (Value)
    FWords[WordOf(Index)] |= MaskOf(Index);
  else
    FWords[WordOf(Index)] &= ~MaskOf(Index);
}

bool TBitFld::GetBit(int Index) const {
  return Inside(Index) && (FWords[WordOf(Index)] & MaskOf(Index)) != 0;
}

void RegisterDstructClasses() {
  static const bool Done = [] {
    RegisterComponentClass();
    RegisterClass<TBitFld>("TBitFld", "TComponent");
    return true;
  }();
  (void)Done;
}

}  // namespace zyl
