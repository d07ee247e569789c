/*
 * Stores TVector's elements in a std::vector whose slot 0 is element 1. Allocation failures are
 * rethrown as EZYLVectorError naming the component. A resize to a new size and an in-range SetVal
 * reach OnChange through Changed.
 */
#include "base/ZYL_vector.h"

#include "platform/core/Properties.h"

#include <new>
#include <stdexcept>

namespace zyl {

TVector::TVector(TComponent* AOwner) : TComponent(AOwner) {
  try {
    FData.assign(1, 0.0);
  } catch (const std::bad_alloc&) {
    throw EZYLVectorError(ComponentErrorText(*this, "not enough memory on heap"));
  }
}

bool TVector::SetVecSize(int N) {
  if (N == NrOfElem()) return true;
  if (N < 1) return false;
  try {
    // std::vector::resize leaves the contents as they were when it throws, so the old size and
    // values remain.
    FData.resize(static_cast<std::size_t>(N), 0.0);
  } catch (const std::bad_alloc&) {
    throw EZYLVectorError(ComponentErrorText(*this, "not enough memory"));
  } catch (const std::length_error&) {
    throw EZYLVectorError(ComponentErrorText(*this, "not enough memory"));
  }
  Changed();
  return true;
}

void TVector::SetVal(int I, double V) {
  if (I < 1 || I > NrOfElem()) return;
  FData[static_cast<std::size_t>(I - 1)] = V;
  Changed();
}

void TVector::Changed() {
  if (OnChange) OnChange(this);
}

void RegisterVectorClasses() {
  // A function-local static is initialised only on the first call, so registering again does
  // nothing.
  static const bool Done = [] {
    RegisterComponentClass();
    RegisterClass<TVector>("TVector", "TComponent")
        .Integer("NrOfElem", &TVector::NrOfElem, &TVector::SetNrOfElem, 1);
    return true;
  }();
  (void)Done;
}

}  // namespace zyl
