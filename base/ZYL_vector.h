#pragma once
// TVector: a resizable, 1-based vector of doubles.

#include "base/ZYL_zylbase.h"
#include "platform/core/TComponent.h"
#include "platform/core/Types.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace zyl {

/// Raised by TVector; the message names the component:
/// Component "<Name>": not enough memory[ on heap].
class EZYLVectorError : public EZYLError {
public:
  using EZYLError::EZYLError;
};

/// Told by a sorting routine that it exchanged two entries of its container. ExchgWhat says
/// what was exchanged (0 elements or columns, 1 rows); Index1 and Index2 are 1-based.
using TSortExchgEvent =
    std::function<void(TObject* Sender, std::uint8_t ExchgWhat, int Index1, int Index2)>;

/// A resizable vector of doubles with 1-based indexes 1..NrOfElem.
///
/// Reading outside 1..NrOfElem yields 0 and writing there is ignored; neither raises.
/// A new vector has one element holding 0.
class TVector : public TComponent {
public:
  /// Raises EZYLVectorError "...: not enough memory on heap" when the element cannot be
  /// allocated.
  explicit TVector(TComponent* AOwner);

  /// Number of elements (>= 1).
  int NrOfElem() const { return static_cast<int>(FData.size()); }
  /// Resizes to Value elements; values < 1 and the current size are ignored. See SetVecSize.
  void SetNrOfElem(int Value) { SetVecSize(Value); }

  /// Resizes to N elements: elements 1..min(old, N) keep their values, new ones are 0, and
  /// OnChange fires. Returns true without change when N is the current size and false when
  /// N < 1. Raises EZYLVectorError "...: not enough memory" when the storage cannot grow;
  /// the vector then keeps its previous size and values.
  bool SetVecSize(int N);

  /// Element I (1-based), or 0 when I is outside 1..NrOfElem.
  double GetVal(int I) const {
    return (I >= 1 && I <= NrOfElem()) ? FData[static_cast<std::size_t>(I - 1)] : 0.0;
  }
  /// Stores V as element I and fires OnChange; an index outside 1..NrOfElem is ignored.
  void SetVal(int I, double V);

  /// Fired after every successful SetVal and resize.
  TNotifyEvent OnChange;
  /// For sorting routines of a host; nothing in this library fires it.
  TSortExchgEvent OnSortExchange;

private:
  void Changed();

  std::vector<double> FData;
};

/// Registers TVector and its published properties (NrOfElem) for form descriptions; runs
/// once however often it is called.
void RegisterVectorClasses();

}  // namespace zyl
