/*
 * Implements the TMatrix storage: the cells live in one column-major vector, FData, whose length
 * always equals columns times rows, and each mutating method (Resize, SetVal, Fill, Clone) ends by
 * calling Changed, which fires OnChange. Any allocation failure becomes an EZYLMatrixError through
 * RaiseNoMemory. Resize and Clone build their new cell vector in a local first and move it in only
 * on success, so a failed allocation leaves the size and the values untouched.
 */
#include "base/ZYL_matrix.h"

#include "platform/core/Properties.h"

#include <algorithm>
#include <new>
#include <stdexcept>
#include <utility>

namespace zyl {

namespace {

[[noreturn]] void RaiseNoMemory(const TComponent& C) {
  throw EZYLMatrixError(ComponentErrorText(C, "not enough memory on heap"));
}

}  // namespace

TMatrix::TMatrix(TComponent* AOwner) : TComponent(AOwner) {
  try {
    // One cell matches the default 1 x 1 size; Offset indexes FData unchecked, so its length must
    // always equal FNrOfColumns * FNrOfRows.
    FData.assign(1, 0.0);
  } catch (const std::bad_alloc&) {
    RaiseNoMemory(*this);
  }
}

bool TMatrix::Resize(int Columns, int Rows) {
  Columns = std::max(Columns, 1);
  Rows = std::max(Rows, 1);
  std::vector<double> Cells;
  try {
    Cells.assign(static_cast<std::size_t>(Columns) * static_cast<std::size_t>(Rows), 0.0);
  } catch (const std::bad_alloc&) {
    RaiseNoMemory(*this);
  } catch (const std::length_error&) {
    // Raised when the cell count exceeds the vector's max_size; it is reported like exhausted
    // memory.
    RaiseNoMemory(*this);
  }
  const int KeepColumns = std::min(Columns, FNrOfColumns);
  const int KeepRows = std::min(Rows, FNrOfRows);
  // The old block is read with stride FNrOfRows and written with the new stride Rows. For example,
  // going from 3 x 2 to 2 x 4 copies rows 1-2 of columns 1-2 to new offsets 0 and 4; the rest
  // stays 0.
  for (int C = 1; C <= KeepColumns; ++C) {
    const auto From = FData.begin() + static_cast<std::ptrdiff_t>(Offset(C, 1));
    std::copy(From, From + KeepRows,
              Cells.begin() + static_cast<std::ptrdiff_t>(C - 1) * Rows);
  }
  FData = std::move(Cells);
  FNrOfColumns = Columns;
  FNrOfRows = Rows;
  Changed();
  return true;
}

void TMatrix::SetVal(int Column, int Row, double V) {
  if (!Inside(Column, Row)) return;
  FData[Offset(Column, Row)] = V;
  Changed();
}

void TMatrix::Fill(double V) {
  std::fill(FData.begin(), FData.end(), V);
  Changed();
}

void TMatrix::Clone(const TMatrix* Source) {
  if (Source == nullptr) return;
  // Cloning itself copies nothing but still fires OnChange.
  if (Source != this) {
    std::vector<double> Cells;
    try {
      Cells = Source->FData;
    } catch (const std::bad_alloc&) {
      RaiseNoMemory(*this);
    }
    FData = std::move(Cells);
    FNrOfColumns = Source->FNrOfColumns;
    FNrOfRows = Source->FNrOfRows;
  }
  Changed();
}

void TMatrix::MeanVar(int Column1, int Row1, int Column2, int Row2, double& Mean,
                      double& Variance) const {
  Column1 = std::clamp(Column1, 1, FNrOfColumns);
  Column2 = std::clamp(Column2, 1, FNrOfColumns);
  Row1 = std::clamp(Row1, 1, FNrOfRows);
  Row2 = std::clamp(Row2, 1, FNrOfRows);
  if (Column1 > Column2) std::swap(Column1, Column2);
  if (Row1 > Row2) std::swap(Row1, Row2);
  long double Sum = 0;
  long double SumSq = 0;
  for (int C = Column1; C <= Column2; ++C)
    for (int R = Row1; R <= Row2; ++R) {
      const long double V = FData[Offset(C, R)];
      Sum += V;
      SumSq += V * V;
    }
  const long double Count =
      static_cast<long double>(Column2 - Column1 + 1) * static_cast<long double>(Row2 - Row1 + 1);
  Mean = static_cast<double>(Sum / Count);
  // Single pass in long double; cells 1, 2, 3 give (14 - 36/3) / 2 = 1.
  Variance = Count >= 3 ? static_cast<double>((SumSq - Sum * Sum / Count) / (Count - 1)) : 1.0;
}

void TMatrix::Changed() {
  if (OnChange) OnChange(this);
}

void RegisterMatrixClasses() {
  // The static initializer runs the registration only on the first call.
  static const bool Done = [] {
    RegisterComponentClass();
    RegisterClass<TMatrix>("TMatrix", "TComponent")
        .Integer("NrOfColumns", &TMatrix::NrOfColumns, &TMatrix::SetNrOfColumns, 1)
        .Integer("NrOfRows", &TMatrix::NrOfRows, &TMatrix::SetNrOfRows, 1)
        .String("DataID", &TMatrix::DataID, &TMatrix::SetDataID, std::string());
    return true;
  }();
  (void)Done;
}

}  // namespace zyl
