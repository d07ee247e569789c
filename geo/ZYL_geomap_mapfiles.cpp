// Map image files: loading an image by its extension, finding it on a case-sensitive file
// system, and the operations that write or rename map files.

#include "base/ZYL_filesys.h"
#include "base/ZYL_math1.h"
#include "base/ZYL_stringl.h"
#include "geo/ZYL_geomap_internal.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/PngCodec.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/TTextFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace zyl {

using geomap::Lower;

using geomap::RoundPixel;

namespace {

// The size a BMP or PNG file declares in its header, so that an oversized image is refused
// before its pixels are allocated. False when the header is not readable.
bool DeclaredImageSize(const std::string& FileName, bool Png, std::int64_t& W, std::int64_t& H) {
  unsigned char B[26] = {};
  std::FILE* F = std::fopen(FileName.c_str(), "rb");
  if (F == nullptr) return false;
  const std::size_t N = std::fread(B, 1, sizeof B, F);
  std::fclose(F);
  if (Png) {
    if (N < 24) return false;
    W = (std::int64_t{B[16]} << 24) | (B[17] << 16) | (B[18] << 8) | B[19];
    H = (std::int64_t{B[20]} << 24) | (B[21] << 16) | (B[22] << 8) | B[23];
    return true;
  }
  if (N < 26 || B[0] != 'B' || B[1] != 'M') return false;
  if (B[14] == 12) {  // the old core header holds 16-bit sizes
    W = B[18] | (B[19] << 8);
    H = B[20] | (B[21] << 8);
  } else {
    W = static_cast<std::int32_t>(B[18] | (B[19] << 8) | (B[20] << 16) | (std::uint32_t{B[21]} << 24));
    H = static_cast<std::int32_t>(B[22] | (B[23] << 8) | (B[24] << 16) | (std::uint32_t{B[25]} << 24));
  }
  W = std::abs(W);
  H = std::abs(H);
  return true;
}

// The entry of Dir whose name equals Name without regard to ASCII case (the first in
// name order when several do), or "" when there is none.
std::string FindIgnoringCase(const std::filesystem::path& Dir, const std::string& Name) {
  namespace fs = std::filesystem;
  std::error_code Ec;
  std::string Found;
  const std::string Wanted = Lower(Name);
  for (fs::directory_iterator It(Dir.empty() ? fs::path(".") : Dir, Ec), End; !Ec && It != End;
       It.increment(Ec)) {
    const std::string Entry = It->path().filename().string();
    if (Lower(Entry) == Wanted && (Found.empty() || Entry < Found)) Found = Entry;
  }
  return Found;
}

// Resolves every component of Path without regard to case; "" when one is missing.
std::string ResolveIgnoringCase(const std::string& Path) {
  namespace fs = std::filesystem;
  const fs::path P(Path);
  fs::path Result = P.root_path();
  for (const fs::path& Part : P.relative_path()) {
    const std::string Name = Part.string();
    std::error_code Ec;
    if (Name == "." || Name == ".." || fs::exists(Result / Part, Ec)) {
      Result /= Part;
      continue;
    }
    const std::string Match = FindIgnoringCase(Result, Name);
    if (Match.empty()) return {};
    Result /= Match;
  }
  return FileExists(Result.string()) ? Result.string() : std::string();
}

// The graticule step actually drawn: Step, doubled until the lines are at least one pixel
// apart over Pixels. A tiny step (down to a denormal) would otherwise draw far more lines
// than the image has rows or columns, in a loop that takes practically forever; doubling
// keeps every drawn line on a multiple of the step asked for.
double DrawnStep(double Low, double High, double Step, int Pixels) {
  while ((High - Low) / Step > Pixels) Step *= 2;
  return Step;
}

void ReportProgress(const TProgressEvent& E, TObject* Sender, TProgressStage Stage) {
  if (E) E(Sender, Stage, Stage == psEnding ? 100 : 0);
}

}  // namespace

std::string FindMapImageFile(const std::string& Name, const std::string& BaseDir) {
  if (Name.empty()) return {};
  const std::string Base = IncludeTrailingPathDelimiter(BaseDir);
  const std::string Candidate = (Name[0] != '/' && !Base.empty()) ? Base + Name : Name;
  if (FileExists(Candidate)) return Candidate;
  std::string Found = ResolveIgnoringCase(Candidate);
  if (!Found.empty()) return Found;
  // A name written with another host's directory (or one that moved with its folder) is
  // looked for beside the calibration file.
  const std::string Bare = StripPath(Name);
  if (Bare.empty() || Bare == "." || Bare == "..") return {};
  if (FileExists(Base + Bare)) return Base + Bare;
  const std::string Match = FindIgnoringCase(Base, Bare);
  return Match.empty() || !FileExists(Base + Match) ? std::string() : Base + Match;
}

void TGeoMap::CheckMapImageSize(std::int64_t W, std::int64_t H) const {
  if (W * H > MaxMapImagePixels)
    Fail("Cannot use map image, maximum of " + IntToStr(MaxMapImagePixels) +
         " pixels exceeded (size of map is " + IntToStr(W) + " x " + IntToStr(H) + ")");
}

void TGeoMap::SetMapImgFile(const std::string& Value) {
  std::string Name = Value;
  if (OnMapImageRequest) OnMapImageRequest(this, Name);
  FCacheMag = 0;
  if (FileExists(Name)) {
    const std::string Ext = Lower(ExtractFileExt(Name));
    const bool Jpeg = Ext == ".jpg" || Ext == ".jpeg", Bmp = Ext == ".bmp", Png = Ext == ".png";
    if (Jpeg) {
      TJPEGImage Image;
      Image.OnProgress = OnDataLoading;
      Image.LoadFromFile(Name);
      CheckMapImageSize(Image.Width(), Image.Height());
      GrafBmp.Assign(&Image);
    } else if (Bmp || Png) {
      std::int64_t W = 0, H = 0;
      if (DeclaredImageSize(Name, Png, W, H)) CheckMapImageSize(W, H);
      ReportProgress(OnDataLoading, this, psStarting);
      TBitmap Image;
      if (Png)
        LoadPngFromFile(Image, Name);
      else
        Image.LoadFromFile(Name);
      CheckMapImageSize(Image.Width(), Image.Height());
      GrafBmp.Swap(Image);
      ReportProgress(OnDataLoading, this, psEnding);
    }
    FMapImgName = Value;
    FMapImgWidth = GrafBmp.Width();
    FMapImgHeight = GrafBmp.Height();
    FTopLeft = TPoint{};
  } else {
    FMapImgName.clear();
    FMapImgWidth = 0;
    FMapImgHeight = 0;
  }
  RefreshPaint();
}

void TGeoMap::SetMapBitmap(const TBitmap& Value) {
  CheckMapImageSize(Value.Width(), Value.Height());
  FCacheMag = 0;
  GrafBmp.Assign(&Value);
  FMapImgName = "$unknown$";
  FMapImgWidth = GrafBmp.Width();
  FMapImgHeight = GrafBmp.Height();
  FTopLeft = TPoint{};
  RefreshPaint();
}

void TGeoMap::SaveMap(const std::string& FileName, const std::string& DataID) {
  // The image goes beside its calibration file, so that the pair can be moved together.
  const std::string Image = ChangeFileExt(FileName, ".jpg");
  FMapImgName = Image;
  SaveCalDataAsXML(ChangeFileExt(FileName, ".xml"), DataID);
  TJPEGImage Jpeg;
  Jpeg.OnProgress = OnDataLoading;
  Jpeg.Assign(&GrafBmp);
  Jpeg.SaveToFile(Image);
}

bool TGeoMap::RenameMapImg(const std::string& Name) {
  const std::string Base = StripExtension(StripPath(ReduceStringToFN83CompliantChars(Name)));
  if (FMapImgName.empty() || Base.empty() || !FileExists(FMapImgName)) return false;
  const std::string NewName = ExtractFilePath(FMapImgName) + Base + ExtractFileExt(FMapImgName);
  if (NewName == FMapImgName) return true;
  // Renaming onto another existing file would destroy it.
  if (FileExists(NewName) || !RenameFile(FMapImgName, NewName)) return false;
  FMapImgName = NewName;
  return true;
}

void TGeoMap::CreateAndLoadEmptyMap(const std::string& FName, double LatLow, double LongLow,
                                    double LatHigh, double LongHigh, double dLat, double dLong,
                                    int Wid, int Hgt, const TOnDrawMapDataEvent& OnDrawMapData) {
  if (LatLow > LatHigh) std::swap(LatLow, LatHigh);
  if (LongLow > LongHigh) std::swap(LongLow, LongHigh);
  if (!(dLat > 0)) dLat = 1;
  if (!(dLong > 0)) dLong = 1;
  // An empty range would place every line by a division by zero: widen it by one step.
  if (LatHigh == LatLow) LatHigh = LatLow + dLat;
  if (LongHigh == LongLow) LongHigh = LongLow + dLong;
  Wid = std::max(Wid, 100);
  Hgt = std::max(Hgt, 100);
  // The map could not be loaded afterwards; refuse it before its pixels are allocated.
  CheckMapImageSize(Wid, Hgt);
  const std::string CalFile = ChangeFileExt(FName, ".xml");
  const std::string ImageFile = ChangeFileExt(FName, ".bmp");

  TBitmap Bmp;
  Bmp.SetPixelFormat(pf4bit);
  Bmp.SetSize(Wid, Hgt);
  TCanvas& C = Bmp.Canvas();
  C.Brush().SetColor(clWhite);
  C.Brush().SetStyle(bsSolid);
  C.FillRect(TRect{0, 0, Wid, Hgt});
  C.Pen().SetColor(clBlack);
  auto Outline = [&](int d) {
    const TPoint P[5] = {{d, d}, {Wid - d, d}, {Wid - d, Hgt - d}, {d, Hgt - d}, {d, d}};
    C.Polyline(P);
  };
  C.Pen().SetStyle(psSolid);
  Outline(30);
  C.Pen().SetStyle(psDot);
  Outline(26);
  C.Pen().SetStyle(psDash);
  C.Pen().SetColor(clSilver);

  auto Label = [](double V, double Step, const char* Pos, const char* Neg) {
    return " " + DegreeToStr(std::fabs(V), Step <= 0.06 ? dfDegMinSec : dfDegMin, 0) +
           (V >= 0 ? Pos : Neg);
  };
  // Lines are counted rather than summed up, so that a step below the precision of the
  // bounds cannot stall the loop.
  dLat = DrawnStep(LatLow, LatHigh, dLat, Hgt - 60);
  const double FirstLat = std::trunc(LatLow / dLat) * dLat;
  for (double k = 0, Lat = FirstLat; Lat < LatHigh; Lat = FirstLat + ++k * dLat) {
    const int y = Hgt - RoundPixel((Lat - LatLow) / (LatHigh - LatLow) * (Hgt - 60)) - 30;
    if (y <= 30 || y >= Hgt - 30) continue;
    C.MoveTo(30, y);
    C.LineTo(Wid - 30, y);
    const std::string Text = Label(Lat, dLat, " N ", " S ");
    const int ty = y - C.TextHeight(Text) / 2;
    C.TextOut(36, ty, Text);
    C.TextOut(Wid - C.TextWidth(Text) - 36, ty, Text);
  }
  dLong = DrawnStep(LongLow, LongHigh, dLong, Wid - 60);
  const double FirstLong = std::trunc(LongLow / dLong) * dLong;
  for (double k = 0, Long = FirstLong; Long < LongHigh; Long = FirstLong + ++k * dLong) {
    const int x = RoundPixel((Long - LongLow) / (LongHigh - LongLow) * (Wid - 60)) + 30;
    if (x <= 30 || x >= Wid - 30) continue;
    C.MoveTo(x, 30);
    C.LineTo(x, Hgt - 30);
    const std::string Text = Label(Long, dLong, " E ", " W ");
    const int tx = x - C.TextWidth(Text) / 2;
    C.TextOut(tx, 24 - C.TextHeight(Text), Text);
    C.TextOut(tx, Hgt - 24, Text);
  }
  if (OnDrawMapData) OnDrawMapData(this, C, LatLow, LongLow, LatHigh, LongHigh, Wid, Hgt);
  Bmp.SaveToFile(ImageFile);

  ClearCalibData();
  TCalibData D;
  D.MapFName = ExtractFileName(ImageFile);  // beside the calibration file
  D.Caption = "Map generated by TGeoMap";
  D.Corners[gcoTopLeft] = {LatHigh, LongLow};
  D.Corners[gcoBottomLeft] = {LatLow, LongLow};
  D.Corners[gcoBottomRight] = {LatLow, LongHigh};
  D.Corners[gcoTopRight] = {LatHigh, LongHigh};
  for (int i = 0; i <= 2; ++i)
    for (int j = 0; j <= 2; ++j)
      D.CalQuads[D.NumCalQuads++] =
          TCalQuad{LatLow + (LatHigh - LatLow) * i / 2, LongLow + (LongHigh - LongLow) * j / 2,
                   RoundPixel(30 + j * (Wid - 60) / 2.0), RoundPixel(Hgt - 30 - i * (Hgt - 60) / 2.0)};
  TTextFile F;
  F.Assign(CalFile);
  F.Rewrite();
  WriteRawCalDataToOpenXMLFile(F, true, "ZYL_geomap_caldata", D, cmBiquadraticPn);
  F.Close();
  LoadCalDataFromXML(CalFile, "ZYL_geomap_caldata");
  RefreshPaint();
}

}  // namespace zyl
