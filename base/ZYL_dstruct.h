#pragma once
// TBitFld: a resizable row of bits.

#include "platform/core/TComponent.h"

#include <cstdint>
#include <vector>

namespace zyl {

/// A row of bits with indexes 1..Size(). Reading an index outside yields false and writing
/// there is ignored.
class TBitFld : public TComponent {
public:
  explicit TBitFld(TComponent* AOwner) : TComponent(AOwner) {}

  /// Number of bits.
  int Size() const { return FSize; }
  /// Makes room for bits 1..N (N < 0 counts as 0). Bits that stay in range keep their
  /// values; new bits are 0.
  void SetSize(int N);
  /// Sets every bit to 0.
  void Clear();
  /// Sets bit Index to Value.
  void SetBit(int Index, bool Value);
  /// Bit Index.
  bool GetBit(int Index) const;

private:
  bool Inside(int Index) const { return Index >= 1 && Index <= FSize; }

  int FSize = 0;
  std::vector<std::uint64_t> FWords;
};

/// Registers TBitFld (it has no published properties) for form descriptions; runs once
/// however often it is called.
void RegisterDstructClasses();

}  // namespace zyl
