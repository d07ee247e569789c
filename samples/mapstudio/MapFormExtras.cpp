// What the main window adds to the calibration workflow: the model list kept in step with
// the map, the UTM zone, the graticule spacing, the residual table, the exchange formats,
// and keeping the open map when a load fails.

#include "samples/mapstudio/MapForm.h"

#include "platform/rtl/FileUtils.h"
#include "platform/ui/TApplication.h"
#include "samples/mapstudio/AtlasForm.h"
#include "samples/mapstudio/BundledMaps.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <system_error>
#include <vector>

namespace zyl::mapstudio {

namespace {

/// The smallest of the usual graticule steps (degrees) that draws at most a dozen lines
/// over Span degrees.
double GraticuleStep(double Span) {
  static constexpr double Steps[] = {0.001, 0.002, 0.005, 0.01, 0.02, 0.05, 0.1, 0.2, 0.5, 1, 2, 5, 10, 15, 30, 60};
  for (double S : Steps)
    if (Span / S <= 12) return S;
  return 60;
}

std::string Format(const char* Pattern, auto... Args) {
  char Buffer[160];
  std::snprintf(Buffer, sizeof Buffer, Pattern, Args...);
  return Buffer;
}

std::string Distance(double Metres) {
  return Metres >= 10000 ? Format("%.1f km", Metres / 1000) : Format("%.0f m", Metres);
}

}  // namespace

void TFrmMap::ModelFromList() {
  const int I = CBoxCalibModel->ItemIndex();
  if (I < 0 || I >= cmUndefined) return;
  if (I == cmUTM && GM->CalibData().UTMZone == 0) {
    // A map that has no zone yet takes the one the strip shows.
    TCalibData Data = GM->CalibData();
    Data.UTMZone = static_cast<int>(NIOZone->Value());
    Data.UTMSouth = CBoxSouth->Checked();
    GM->SetCalibData(Data);
  }
  GM->SetCalibModel(static_cast<TCalibModel>(I));
}

void TFrmMap::ListFromModel() {
  if (GM->CalibModel() != cmUndefined) CBoxCalibModel->SetItemIndex(GM->CalibModel());
  const TCalibData& Data = GM->CalibData();
  if (Data.UTMZone >= 1 && Data.UTMZone <= 60) {
    NIOZone->SetText(std::to_string(Data.UTMZone));
    CBoxSouth->SetChecked(Data.UTMSouth);
  }
}

void TFrmMap::UTMZoneChange(TObject*) {
  if (GM->CalibModel() != cmUTM) return;
  TCalibData Data = GM->CalibData();
  Data.UTMZone = static_cast<int>(NIOZone->Value());
  Data.UTMSouth = CBoxSouth->Checked();
  if (Data == GM->CalibData()) return;
  GM->SetCalibData(Data);
  GM->RecalcCalibration();
  CalibrationChanged();
}

void TFrmMap::CalibrationChanged() {
  // The automatic spacing of the map draws a line every degree on any map wider than one,
  // which covers a continent in lines; a dozen lines or fewer across the map read better.
  const TCornerArray& C = GM->CalibData().Corners;
  const double LatSpan = std::max(C[gcoTopLeft].Latit, C[gcoTopRight].Latit) -
                         std::min(C[gcoBottomLeft].Latit, C[gcoBottomRight].Latit);
  const double LongSpan = std::max(C[gcoTopRight].Longit, C[gcoBottomRight].Longit) -
                          std::min(C[gcoTopLeft].Longit, C[gcoBottomLeft].Longit);
  const double Span = std::max(std::abs(LatSpan), std::abs(LongSpan));
  if (std::isfinite(Span) && Span > 0) GM->SetGratLineDist(GraticuleStep(Span));
  ShowResiduals();
}

void TFrmMap::ShowResiduals() {
  static constexpr const char* ModelNames[] = {"parabolic interpolation", "biquadratic polynomial", "conic conformal",
                                               "Miller cylindrical",      "equirectangular",        "UTM",
                                               "no model"};
  const TCalibResiduals R = GM->CalcResiduals();
  std::vector<std::string> Lines;
  Lines.push_back(Format("%s, %d points", ModelNames[GM->CalibModel()], static_cast<int>(R.Points.size())));
  Lines.push_back(Format("RMS %.2f px (%s), max %.2f px (%s)", R.RmsPixels, Distance(R.RmsMetres).c_str(), R.MaxPixels,
                         Distance(R.MaxMetres).c_str()));
  for (const TCalibResidual& P : R.Points) {
    const std::string Name = P.Line > 0 ? Format("line %d point %d", P.Line, P.Index) : Format("quad %d", P.Index);
    // Residuals that round to zero are shown without a sign.
    auto Shown = [](double V) { return std::abs(V) < 0.005 ? 0.0 : V; };
    Lines.push_back(Format("%-14s dx %7.2f dy %7.2f %7.2f px %9s", Name.c_str(), Shown(P.DX), Shown(P.DY), P.Pixels,
                           Distance(P.Metres).c_str()));
  }
  MemoResiduals->Lines().Assign(Lines);
}

void TFrmMap::KeepMapOnError(const std::function<void()>& Change) {
  const TCalibData Calib = GM->CalibData();
  const TCalibModel Model = GM->CalibModel();
  const std::string Image = GM->MapImgFile();
  TBitmap Bitmap;
  Bitmap.Assign(&GM->MapBitmap());
  const TPoint TopLeft = GM->TopLeft();
  const double Magnification = GM->Magnification();
  std::vector<TLandMark> LandMarks;
  for (int I = 1; I <= GM->NumLandMarks(); ++I) LandMarks.push_back(GM->GetLandMarkData(I));
  try {
    Change();
  } catch (...) {
    // One paint for the whole restore.
    GM->SetSuppressPaint(true);
    std::error_code Error;
    if (Image.empty() || !std::filesystem::exists(Image, Error))
      GM->SetMapBitmap(Bitmap);
    else
      GM->SetMapImgFile(Image);
    if (Image.empty()) GM->Clear();
    // The model refits to the restored points; the corners and resolution go back to what
    // they were (a loaded map keeps those of its file).
    GM->SetCalibData(Calib);
    GM->SetCalibModel(Model);
    GM->SetCalibData(Calib);
    GM->RemoveAllLandMarks();
    for (const TLandMark& L : LandMarks)
      GM->AddLandMark(L.Latitude, L.Longitude, L.Height, L.SymbolProps.Kind, L.ClassFlag, L.Identifier, L.Time, L.Tag,
                      L.SymbolProps.FGColor, L.SymbolProps.BGColor, L.SymbolProps.Size, L.SymbolProps.Transparent,
                      L.SymbolProps.Direction, L.SymbolProps.Length);
    GM->SetMagnification(Magnification);
    GM->SetTopLeft(TopLeft);
    GM->SetSuppressPaint(false);
    throw;
  }
}

void TFrmMap::BButImportOziClick(TObject*) {
  OpenDialog1->SetFilter("OziExplorer Maps|*.map");
  if (!OpenDialog1->Execute()) return;
  const std::string File = OpenDialog1->FileName();
  KeepMapOnError([&] {
    if (!GM->ImportOziMap(File)) throw Exception("\"" + File + "\" is not an OziExplorer map");
  });
  Enable({BButClearMap, BButStoreMap, BButLoadLM, BButSaveLM, SBAddLandmark, SBAddCalib, SBRemoveCalib, RGShowGrat,
          SBMoveCalibPoint});
  ForgetRemovedPoint();
  ListFromModel();
  CalibrationChanged();
}

void TFrmMap::BButExportVrtClick(TObject*) {
  SaveDialog1->SetFilter("GDAL Virtual Rasters|*.vrt");
  SaveDialog1->SetDefaultExt("vrt");
  if (SaveDialog1->Execute()) GM->ExportGdalVrt(SaveDialog1->FileName());
  SaveDialog1->SetDefaultExt("");
}

void TFrmMap::BButExportWorldClick(TObject*) {
  ShowMessage("World file written to " + GM->ExportWorldFile());
}

}  // namespace zyl::mapstudio

namespace zyl::mapstudio {

void TFrmMap::BButAtlasClick(TObject*) {
  if (FAtlas == nullptr) {
    FAtlas = Application().CreateForm<TFrmAtlas>();
    FAtlas->ShowMaps(BundledMapDir());
  }
  FAtlas->Show();
}

}  // namespace zyl::mapstudio
