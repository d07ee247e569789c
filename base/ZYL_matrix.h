#pragma once
// TMatrix: a resizable, 1-based matrix of doubles addressed as (column, row).

#include "base/ZYL_vector.h"
#include "base/ZYL_zylbase.h"
#include "platform/core/TComponent.h"
#include "platform/core/Types.h"

#include <functional>
#include <string>
#include <vector>

namespace zyl {

/// Raised by TMatrix; the message names the component:
/// Component "<Name>": not enough memory on heap.
class EZYLMatrixError : public EZYLError {
public:
  using EZYLError::EZYLError;
};

/// Asks a host for the distance between two rows (or columns) Index1 and Index2 of a matrix;
/// the host stores it in Distance.
using TOnCalcDistanceEvent =
    std::function<void(TObject* Sender, int Index1, int Index2, double& Distance)>;

/// A resizable matrix of doubles. Cell (Column, Row) has 1 <= Column <= NrOfColumns and
/// 1 <= Row <= NrOfRows; as a mathematical matrix, GetVal(j, i) is the element of row i,
/// column j. Reading outside yields 0, writing outside is ignored; neither raises.
/// A new matrix is 1 x 1 holding 0.
class TMatrix : public TComponent {
public:
  /// Raises EZYLMatrixError "...: not enough memory on heap" when the cell cannot be
  /// allocated.
  explicit TMatrix(TComponent* AOwner);

  int NrOfColumns() const { return FNrOfColumns; }
  /// Sets the number of columns (values < 1 set 1), keeping the rows; see Resize.
  void SetNrOfColumns(int Value) { Resize(Value, FNrOfRows); }
  int NrOfRows() const { return FNrOfRows; }
  /// Sets the number of rows (values < 1 set 1), keeping the columns; see Resize.
  void SetNrOfRows(int Value) { Resize(FNrOfColumns, Value); }

  /// Free identifier of the data set; empty after creation.
  const std::string& DataID() const { return FDataID; }
  void SetDataID(const std::string& Value) { FDataID = Value; }

  /// Sets both sizes (values < 1 count as 1), keeps the values of the common sub-block,
  /// zero-fills new cells and fires OnChange. Returns true. Raises EZYLMatrixError
  /// "...: not enough memory on heap" when the cells cannot be allocated; the matrix then
  /// keeps its previous size and values.
  bool Resize(int Columns, int Rows);

  /// Cell (Column, Row), or 0 outside the matrix.
  double GetVal(int Column, int Row) const {
    return Inside(Column, Row) ? FData[Offset(Column, Row)] : 0.0;
  }
  /// Stores V in cell (Column, Row) and fires OnChange; ignored outside the matrix.
  void SetVal(int Column, int Row, double V);

  /// Sets every cell to V and fires OnChange.
  void Fill(double V);

  /// Takes the size and every cell of Source and fires OnChange; nothing when Source is
  /// nullptr. Memory exhaustion raises as Resize does.
  void Clone(const TMatrix* Source);

  /// Mean and variance of the rectangular block spanned by the corners (Column1, Row1) and
  /// (Column2, Row2), corners in any order; each corner is first clamped into the matrix.
  /// Variance = (sum v^2 - (sum v)^2 / count) / (count - 1) for blocks of at least 3 cells,
  /// otherwise exactly 1.0.
  void MeanVar(int Column1, int Row1, int Column2, int Row2, double& Mean,
               double& Variance) const;

  /// Fired after SetVal, Fill, Resize and Clone.
  TNotifyEvent OnChange;
  /// For sorting routines of a host; nothing in this library fires it.
  TSortExchgEvent OnSortExchange;
  /// For clustering routines of a host; nothing in this library fires it.
  TOnCalcDistanceEvent OnCalcDistance;

private:
  bool Inside(int Column, int Row) const {
    return Column >= 1 && Column <= FNrOfColumns && Row >= 1 && Row <= FNrOfRows;
  }
  // Column-major: the rows of one column lie next to each other.
  std::size_t Offset(int Column, int Row) const {
    return static_cast<std::size_t>(Column - 1) * static_cast<std::size_t>(FNrOfRows) +
           static_cast<std::size_t>(Row - 1);
  }
  void Changed();

  int FNrOfColumns = 1;
  int FNrOfRows = 1;
  std::string FDataID;
  std::vector<double> FData;
};

/// Registers TMatrix and its published properties (NrOfColumns, NrOfRows, DataID) for form
/// descriptions; runs once however often it is called.
void RegisterMatrixClasses();

}  // namespace zyl
