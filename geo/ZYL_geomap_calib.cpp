// The calibration record of the map control: adding, removing and restoring reference
// points, clearing, and the refresh that follows every change.

#include "base/ZYL_matrix.h"
#include "geo/ZYL_geomap_internal.h"
#include "platform/core/Properties.h"
#include "platform/rtl/FileUtils.h"
#include "platform/ui/UIClasses.h"

#include <algorithm>

namespace zyl {

using geomap::RoundPixel;

// The graticule matrix starts with five values per row, which the conversion code reads as kind,
// value and three line coefficients. Initial bounds are 500 by 400.
TGeoMap::TGeoMap(TComponent* AOwner)
    : TCustomControl(AOwner), FGratMat(std::make_unique<TMatrix>(nullptr)) {
  FGratMat->Resize(5, 1);
  SetBounds(0, 0, 500, 400);
  ClearZoomHistory();
}

TGeoMap::~TGeoMap() = default;

void TGeoMap::Fail(std::string_view Text) const {
  throw EZYLGeoMapError(ComponentErrorText(*this, Text));
}

// Synchronous, so that a host that changes several things in a row sees each step, and a
// host batching changes sets SuppressPaint around them.
void TGeoMap::RefreshPaint() {
  if (!FSuppressPaint) Repaint();
}

// Dispatches to the fit for the active model, and cmEquiRect and cmUTM share one fit.
// cmParabolicIp fits nothing here, because its conversions read the graticule matrix directly.
// cmUndefined leaves the coefficients as they are.
void TGeoMap::FitCurrentModel() {
  switch (FCalibModel) {
    case cmBiquadraticPn: CalcBiquadraticCalibration(); break;
    case cmConicConformal: CalcConicCalibration(); break;
    case cmMillerCylindrical: CalcMillerCylCalibration(); break;
    case cmEquiRect:
    case cmUTM: CalcEquiRectCalibration(); break;
    case cmParabolicIp:
    case cmUndefined: break;
  }
}

// The order matters. The graticule matrix is rebuilt before the fit, and the corners and
// resolution are computed after it, because they go through CalcLatitude and CalcLongitude, which
// use the freshly fitted coefficients.
void TGeoMap::RecalcCalibration() {
  RecalcGratMat();
  FitCurrentModel();
  CalcExtentsAndResolution();
  RefreshPaint();
}

// Any model change refits at once, so coefficients never belong to a model other than FCalibModel
// after this returns.
void TGeoMap::SetCalibModel(TCalibModel Value) {
  FCalibModel = Value;
  RecalcCalibration();
}

// Stores the record and clamps its counts, but does not refit or repaint. A host that needs the
// new points to take effect follows this with a call that refits, such as SetCalibModel.
void TGeoMap::SetCalibData(const TCalibData& Value) {
  FCalibData = Value;
  // The counts index fixed arrays: a count from outside beyond them would make every later
  // fit, removal or append read or write past the record.
  TCalibData& D = FCalibData;
  D.NumCalLines = std::clamp(D.NumCalLines, 0, MaxCalLines);
  for (TCalibLine& L : D.CalLines) L.NumPoints = std::clamp(L.NumPoints, 0, MaxCalLinePoints);
  D.NumCalQuads = std::clamp(D.NumCalQuads, 0, MaxCalQuads);
}

void TGeoMap::SetCaption(const std::string& Value) {
  FCalibData.Caption = Value;
  RefreshPaint();
}

// Treats every enumerator from cmBiquadraticPn to cmUTM as a quad-based model, so it depends on
// the enum keeping those contiguous.
static bool QuadModel(TCalibModel M) { return M >= cmBiquadraticPn && M <= cmUTM; }

// A line is matched by kind and exact double equality of its value. A missing line is appended
// only while the table has room. False means the line table or that line's points were full, and
// the calibration is still recalculated and repainted.
bool TGeoMap::AddCalibPoint(TGratLineKind GratLineKind, double LineValue, int PixPosX,
                            int PixPosY) {
  if (FCalibModel != cmParabolicIp)
    Fail("current calibration model does not support this version of AddCalibPoint");
  TCalibData& D = FCalibData;
  TCalibLine* Line = nullptr;
  for (int i = 0; i < D.NumCalLines; ++i)
    if (D.CalLines[i].LineType == GratLineKind && D.CalLines[i].LineValue == LineValue) {
      Line = &D.CalLines[i];
      break;
    }
  if (Line == nullptr && D.NumCalLines < MaxCalLines) {
    Line = &D.CalLines[D.NumCalLines++];
    Line->LineType = GratLineKind;
    Line->LineValue = LineValue;
    Line->NumPoints = 0;
  }
  bool Stored = false;
  if (Line != nullptr && Line->NumPoints < MaxCalLinePoints) {
    Line->CalPoints[Line->NumPoints++] = TPoint{PixPosX, PixPosY};
    Stored = true;
  }
  RecalcCalibration();
  return Stored;
}

// Refits directly without rebuilding the graticule matrix, since quads do not feed it. When the
// quad table is full, nothing is stored or refitted, but the control still repaints.
bool TGeoMap::AddCalibPoint(double Latit, double Longit, int PixPosX, int PixPosY) {
  if (!QuadModel(FCalibModel))
    Fail("current calibration model does not support this version of AddCalibPoint");
  bool Stored = false;
  if (FCalibData.NumCalQuads < MaxCalQuads) {
    FCalibData.CalQuads[FCalibData.NumCalQuads++] = TCalQuad{Latit, Longit, PixPosX, PixPosY};
    FitCurrentModel();
    CalcExtentsAndResolution();
    Stored = true;
  }
  RefreshPaint();
  return Stored;
}

// This five-argument overload never stores a point and always reports false.
bool TGeoMap::AddCalibPoint(double, double, int, int, int) { return false; }

// Removes point Index (0-based) of line LineIndex by moving the line's last point into its
// place; an emptied line is replaced by the table's last line.
static void RemoveLinePoint(TCalibData& D, int LineIndex, int Index) {
  TCalibLine& L = D.CalLines[LineIndex];
  // When Index is already the last point, this copies the point onto itself and the next line
  // clears it. Point order inside a line is not preserved.
  L.CalPoints[Index] = L.CalPoints[L.NumPoints - 1];
  L.CalPoints[L.NumPoints - 1] = TPoint{};
  --L.NumPoints;
  if (L.NumPoints == 0) {
    // Moving the last line into this slot changes the index of that line, so indices held across a
    // removal are no longer reliable.
    L = D.CalLines[D.NumCalLines - 1];
    D.CalLines[D.NumCalLines - 1] = TCalibLine{};
    --D.NumCalLines;
  }
}

bool TGeoMap::RemoveCalibPoint(TGratLineKind GratLineKind, double LineValue, int PixPosX,
                               int PixPosY) {
  if (FCalibModel != cmParabolicIp)
    Fail("current calibration model does not support this version of RemoveCalibPoint");
  TCalibData& D = FCalibData;
  bool Removed = false;
  // Only the first line of matching kind and value is searched, and the pixel must match exactly.
  for (int i = 0; i < D.NumCalLines && !Removed; ++i) {
    const TCalibLine& L = D.CalLines[i];
    if (L.LineType != GratLineKind || L.LineValue != LineValue) continue;
    for (int k = 0; k < L.NumPoints; ++k)
      if (L.CalPoints[k] == TPoint{PixPosX, PixPosY}) {
        RemoveLinePoint(D, i, k);
        Removed = true;
        break;
      }
    break;  // only the first line of that kind and value counts
  }
  RecalcCalibration();
  return Removed;
}

static double SquaredDistance(int X1, int Y1, int X2, int Y2) {
  const double dx = static_cast<double>(X1) - X2, dy = static_cast<double>(Y1) - Y2;
  return dx * dx + dy * dy;
}

// Removes the stored point nearest the pixel and keeps it for a one-level undo. For example, with
// quads at (10,10) and (20,20) and a click at (16,16), the squared distances are 72 and 32, so the
// second quad goes. Ties keep the earlier index.
bool TGeoMap::RemoveCalibPoint(int PixPosX, int PixPosY) {
  TCalibData& D = FCalibData;
  bool Removed = false;
  if (QuadModel(FCalibModel) && D.NumCalQuads > 0) {
    int Best = 0;
    double BestDist = SquaredDistance(D.CalQuads[0].MapX, D.CalQuads[0].MapY, PixPosX, PixPosY);
    for (int i = 1; i < D.NumCalQuads; ++i) {
      const double Dist = SquaredDistance(D.CalQuads[i].MapX, D.CalQuads[i].MapY, PixPosX, PixPosY);
      if (Dist < BestDist) {
        BestDist = Dist;
        Best = i;
      }
    }
    FBiQuadOops = D.CalQuads[Best];
    FRestoreBiQuadOK = true;
    D.CalQuads[Best] = D.CalQuads[D.NumCalQuads - 1];
    D.CalQuads[D.NumCalQuads - 1] = TCalQuad{};
    --D.NumCalQuads;
    Removed = true;
  } else if (FCalibModel == cmParabolicIp) {
    int BestLine = -1, BestPoint = -1;
    double BestDist = 0;
    for (int i = 0; i < D.NumCalLines; ++i)
      for (int k = 0; k < D.CalLines[i].NumPoints; ++k) {
        const TPoint P = D.CalLines[i].CalPoints[k];
        const double Dist = SquaredDistance(P.X, P.Y, PixPosX, PixPosY);
        // The BestLine < 0 test accepts the first point visited, so BestDist needs no sentinel
        // value.
        if (BestLine < 0 || Dist < BestDist) {
          BestDist = Dist;
          BestLine = i;
          BestPoint = k;
        }
      }
    if (BestLine >= 0) {
      const TCalibLine& L = D.CalLines[BestLine];
      // Only the removed point is saved, together with its line's kind and value, so a restore
      // puts it back on a line of that kind and value.
      FParaIpOops = TCalibLine{};
      FParaIpOops.LineType = L.LineType;
      FParaIpOops.LineValue = L.LineValue;
      FParaIpOops.CalPoints[0] = L.CalPoints[BestPoint];
      FRestoreParaIpOK = true;
      RemoveLinePoint(D, BestLine, BestPoint);
      Removed = true;
    }
  }
  RecalcCalibration();
  return Removed;
}

// Undo is one level only. The flag is cleared before re-adding, so a second call does nothing. The
// restored point goes through AddCalibPoint, so it lands at the end of its table and may be
// refused when that table is full.
void TGeoMap::RestoreLastDeletedCalPoint() {
  if (QuadModel(FCalibModel)) {
    if (FRestoreBiQuadOK) {
      FRestoreBiQuadOK = false;
      AddCalibPoint(FBiQuadOops.Latitude, FBiQuadOops.Longitude, FBiQuadOops.MapX, FBiQuadOops.MapY);
    }
  } else if (FCalibModel == cmParabolicIp && FRestoreParaIpOK) {
    FRestoreParaIpOK = false;
    AddCalibPoint(FParaIpOops.LineType, FParaIpOops.LineValue, FParaIpOops.CalPoints[0].X,
                  FParaIpOops.CalPoints[0].Y);
  }
}

void TGeoMap::ZeroCoefficients() {
  FEquRectSPPL.fill(0);
  FEquRectPLSP.fill(0);
  FCalParsSPPL.fill(0);
  FCalParsPLSP.fill(0);
  FMillercylPar.fill(0);
  FConicPars.fill(0);
  FConicSide = 0;
}

// Keeps the model, file name and caption. Line points are dropped by zeroing the counts.
// Coefficients are zeroed directly instead of refitted.
void TGeoMap::ClearCalibData() {
  TCalibData& D = FCalibData;
  D.NumCalLines = 0;
  for (TCalibLine& L : D.CalLines) L.NumPoints = 0;
  D.Corners.fill(TCoords{});
  D.Resolution = 0;
  D.UTMZone = 0;
  D.UTMSouth = false;
  D.Ellipsoid = gelWGS84;
  FGratMat->Resize(5, 1);
  FGratMat->Fill(0);
  D.CalQuads.fill(TCalQuad{});
  D.NumCalQuads = 0;
  ZeroCoefficients();
  RefreshPaint();
}

// Unlike ClearCalibData, this also forgets the model and the map image, so the control then has no
// calibration to convert with.
void TGeoMap::Clear() {
  ClearCalibData();
  FCalibModel = cmUndefined;
  FCalibData.MapFName.clear();
  FCalibData.Caption.clear();
  FMapImgName.clear();
  GrafBmp.SetSize(0, 0);
  FMapImgWidth = 0;
  FMapImgHeight = 0;
  RefreshPaint();
}

// A missing file clears only the image name and size. The previous calibration data and
// FCalDatName stay.
void TGeoMap::SetCalibDataFile(const std::string& Value) {
  if (FileExists(Value)) {
    FCalDatName = Value;
    LoadCalDataFromXML(Value, std::string());
  } else {
    FMapImgName.clear();
    FMapImgWidth = 0;
    FMapImgHeight = 0;
  }
  RefreshPaint();
}

// Undoes magnification and then the scroll offset. For example, with FMagnify 2 and FTopLeft
// (100,50), P (30,40) gives (115,70), and MapImageToControl maps (115,70) back to (30,40).
TPoint TGeoMap::ControlToMapImage(TPoint P) const {
  return TPoint{RoundPixel(P.X / FMagnify) + FTopLeft.X, RoundPixel(P.Y / FMagnify) + FTopLeft.Y};
}

TPoint TGeoMap::MapImageToControl(TPoint P) const {
  return TPoint{RoundPixel((static_cast<double>(P.X) - FTopLeft.X) * FMagnify),
                RoundPixel((static_cast<double>(P.Y) - FTopLeft.Y) * FMagnify)};
}

// Returns 0 when there is no valid latitude, which callers cannot tell apart from a real 0.
double TGeoMap::LastClickLatitude() const {
  bool Valid = false;
  const double V = CalcLatitude(FLastMClickPosX, FLastMClickPosY, Valid);
  return Valid ? V : 0.0;
}

double TGeoMap::LastClickLongitude() const {
  bool Valid = false;
  const double V = CalcLongitude(FLastMClickPosX, FLastMClickPosY, Valid);
  return Valid ? V : 0.0;
}

void RegisterGeoMapClasses() {
  // The static initializer runs the registration once per process, even if this function is called
  // repeatedly. RegisterUIClasses runs before TGeoMap is registered under TCustomControl.
  static const bool Done = [] {
    RegisterUIClasses();
    geomap::RegisterViewProperties(
        RegisterClass<TGeoMap>("TGeoMap", "TCustomControl")
            .Enum("CalibModel", CalibModelNames, &TGeoMap::CalibModel, &TGeoMap::SetCalibModel,
                  cmUndefined));
    RegisterClass<TSymbolRepository>("TSymbolRepository", "TComponent")
        .Integer("NumEntries", &TSymbolRepository::NumEntries, &TSymbolRepository::SetNumEntries, 0);
    return true;
  }();
  (void)Done;
}

}  // namespace zyl
