// Calibrations for GDAL and QGIS: a VRT with ground control points (and the affine
// geotransform where the model has one) and the world file of the image.
//
// A map pixel (x, y) means the centre of that pixel; GDAL counts pixel and line from the
// image's outer top left corner, so the centre of pixel (x, y) is (x + 0.5, y + 0.5) there.

#include "base/ZYL_filesys.h"
#include "geo/ZYL_geomap_internal.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/TTextFile.h"

#include <charconv>
#include <cstdio>
#include <filesystem>

namespace zyl {

using geomap::Lower;

namespace {

constexpr double MillerRadius = 6378137.0;

std::string Num(double V) {
  char Buf[32];
  const auto R = std::to_chars(Buf, Buf + sizeof Buf, V);
  return std::string(Buf, R.ptr);
}

std::string XmlText(std::string_view S) {
  std::string R;
  for (char C : S) {
    if (C == '&') R += "&amp;";
    else if (C == '<') R += "&lt;";
    else if (C == '>') R += "&gt;";
    else if (C == '"') R += "&quot;";
    else R += C;
  }
  return R;
}

// The number of bands GDAL sees in the image file: one for palette and grey images.
int BandCount(const std::string& Image, const TBitmap& Bmp) {
  const std::string Ext = Lower(ExtractFileExt(Image));
  if (Ext == ".bmp") return Bmp.PixelFormat() <= pf8bit ? 1 : 3;
  if (Ext == ".jpg" || Ext == ".jpeg") {
    TJPEGImage J;
    J.LoadFromFile(Image);
    return J.Grayscale() ? 1 : 3;
  }
  if (Ext == ".png") {
    unsigned char B[26] = {};
    if (std::FILE* F = std::fopen(Image.c_str(), "rb")) {
      const std::size_t N = std::fread(B, 1, sizeof B, F);
      std::fclose(F);
      if (N == sizeof B) return B[25] == 2 || B[25] == 6 ? 3 : 1;
    }
  }
  return 3;
}

}  // namespace

// The affine map from pixel centres to the model's own coordinates as a world file states
// it: X = C + A*x + B*y, Y = F + D*x + E*y, and the SRS of those coordinates.
static bool AffineOf(TCalibModel Model, const TCalibData& D, const std::array<double, 6>& P,
                     const std::array<double, 4>& M, double (&W)[6], std::string& Srs) {
  // W = A, D, B, E, C, F in the order of a world file.
  if (Model == cmEquiRect || Model == cmUTM) {
    W[0] = P[4], W[1] = P[1], W[2] = P[5], W[3] = P[2], W[4] = P[3], W[5] = P[0];
    if (Model == cmEquiRect) {
      Srs = "EPSG:4326";
    } else if (D.Ellipsoid == gelWGS84) {
      Srs = "EPSG:" + std::to_string((D.UTMSouth ? 32700 : 32600) + D.UTMZone);
    } else {
      Srs = "+proj=utm +zone=" + std::to_string(D.UTMZone) + (D.UTMSouth ? " +south" : "") +
            " +a=" + Num(GeoEllipsoidData[D.Ellipsoid][0]) + " +b=" +
            Num(GeoEllipsoidData[D.Ellipsoid][1]) + " +units=m +no_defs";
    }
    return Model == cmEquiRect || (D.UTMZone >= 1 && D.UTMZone <= 60);
  }
  if (Model == cmMillerCylindrical && M[0] != 0 && M[2] != 0) {
    // x = M2 * lambda + M3 and y = M0 * u + M1, where Miller's projection on a sphere of
    // radius R has X = R * lambda and Y = 1.25 * R * u.
    W[0] = MillerRadius / M[2], W[1] = 0, W[2] = 0, W[3] = 1.25 * MillerRadius / M[0];
    W[4] = -MillerRadius * M[3] / M[2], W[5] = -1.25 * MillerRadius * M[1] / M[0];
    Srs = "+proj=mill +R=" + Num(MillerRadius) + " +units=m +no_defs";
    return true;
  }
  return false;
}

void TGeoMap::ExportGdalVrt(const std::string& VrtFileName) const {
  if (FMapImgName.empty() || FMapImgName == "$unknown$" || !FileExists(FMapImgName))
    Fail("no map image file to export");
  const TCalibData& D = FCalibData;
  struct TGcp {
    double Pixel, Line, X, Y;
  };
  std::vector<TGcp> Gcps;
  const bool UTM = FCalibModel == cmUTM;
  // Quads of a UTM map hold northing and easting, so its points are in the zone's metres.
  if (FCalibModel >= cmBiquadraticPn && FCalibModel <= cmUTM) {
    for (int i = 0; i < D.NumCalQuads; ++i) {
      const TCalQuad& Q = D.CalQuads[i];
      Gcps.push_back({Q.MapX + 0.5, Q.MapY + 0.5, Q.Longitude, Q.Latitude});
    }
  } else if (FCalibModel == cmParabolicIp) {
    // Graticule points know one coordinate; the model gives both.
    for (int i = 0; i < D.NumCalLines; ++i)
      for (int k = 0; k < D.CalLines[i].NumPoints; ++k) {
        const TPoint P = D.CalLines[i].CalPoints[k];
        bool V1, V2;
        const double Lat = CalcLatitude(P, V1), Long = CalcLongitude(P, V2);
        if (V1 && V2) Gcps.push_back({P.X + 0.5, P.Y + 0.5, Long, Lat});
      }
  }
  if (Gcps.empty()) Fail("no calibration points to export");
  std::string GcpSrs = "EPSG:4326";
  if (UTM) {
    double W[6];
    if (!AffineOf(FCalibModel, D, FEquRectPLSP, FMillercylPar, W, GcpSrs))
      Fail("no UTM zone to export");
  }
  TTextFile F;
  F.Assign(VrtFileName);
  F.Rewrite();
  F.WriteLn("<VRTDataset rasterXSize=\"" + std::to_string(FMapImgWidth) + "\" rasterYSize=\"" +
            std::to_string(FMapImgHeight) + "\">");
  const std::string Mapping = GcpSrs == "EPSG:4326" ? " dataAxisToSRSAxisMapping=\"2,1\"" : "";
  double W[6];
  std::string Srs;
  if (AffineOf(FCalibModel, D, FEquRectPLSP, FMillercylPar, W, Srs)) {
    const std::string SrsMapping = Srs == "EPSG:4326" ? " dataAxisToSRSAxisMapping=\"2,1\"" : "";
    F.WriteLn("  <SRS" + SrsMapping + ">" + XmlText(Srs) + "</SRS>");
    F.WriteLn("  <GeoTransform>" + Num(W[4] - 0.5 * W[0] - 0.5 * W[2]) + ", " + Num(W[0]) + ", " +
              Num(W[2]) + ", " + Num(W[5] - 0.5 * W[1] - 0.5 * W[3]) + ", " + Num(W[1]) + ", " +
              Num(W[3]) + "</GeoTransform>");
  }
  F.WriteLn("  <GCPList Projection=\"" + XmlText(GcpSrs) + "\"" + Mapping + ">");
  for (std::size_t i = 0; i < Gcps.size(); ++i)
    F.WriteLn("    <GCP Id=\"" + std::to_string(i + 1) + "\" Pixel=\"" + Num(Gcps[i].Pixel) +
              "\" Line=\"" + Num(Gcps[i].Line) + "\" X=\"" + Num(Gcps[i].X) + "\" Y=\"" +
              Num(Gcps[i].Y) + "\"/>");
  F.WriteLn("  </GCPList>");
  // The image is named relative to the VRT when they share a directory.
  namespace fs = std::filesystem;
  std::error_code Ec;
  const fs::path ImageDir = fs::absolute(fs::path(FMapImgName).parent_path(), Ec).lexically_normal();
  const fs::path VrtDir = fs::absolute(fs::path(VrtFileName).parent_path(), Ec).lexically_normal();
  const bool Relative = !Ec && ImageDir == VrtDir;
  const std::string Source = Relative ? ExtractFileName(FMapImgName)
                                      : fs::absolute(FMapImgName, Ec).lexically_normal().string();
  const int Bands = BandCount(FMapImgName, GrafBmp);
  static const char* const Interp[3] = {"Red", "Green", "Blue"};
  for (int b = 1; b <= Bands; ++b) {
    F.WriteLn("  <VRTRasterBand dataType=\"Byte\" band=\"" + std::to_string(b) + "\">");
    F.WriteLn(std::string("    <ColorInterp>") + (Bands == 1 ? "Gray" : Interp[b - 1]) + "</ColorInterp>");
    F.WriteLn("    <SimpleSource>");
    F.WriteLn("      <SourceFilename relativeToVRT=\"" + std::string(Relative ? "1" : "0") + "\">" +
              XmlText(Source) + "</SourceFilename>");
    F.WriteLn("      <SourceBand>" + std::to_string(b) + "</SourceBand>");
    F.WriteLn("    </SimpleSource>");
    F.WriteLn("  </VRTRasterBand>");
  }
  F.WriteLn("</VRTDataset>");
  F.Close();
}

std::string TGeoMap::ExportWorldFile() const {
  double W[6];
  std::string Srs;
  if (!AffineOf(FCalibModel, FCalibData, FEquRectPLSP, FMillercylPar, W, Srs))
    Fail("the calibration model is not affine in any map coordinates");
  if (FMapImgName.empty() || FMapImgName == "$unknown$") Fail("no map image file to export");
  const std::string Ext = Lower(ExtractFileExt(FMapImgName));
  const char* WorldExt = ".wld";
  if (Ext == ".jpg" || Ext == ".jpeg") WorldExt = ".jgw";
  if (Ext == ".bmp") WorldExt = ".bpw";
  if (Ext == ".png") WorldExt = ".pgw";
  const std::string Name = ChangeFileExt(FMapImgName, WorldExt);
  TTextFile F;
  F.Assign(Name);
  F.Rewrite();
  for (double V : W) F.WriteLn(Num(V));
  F.Close();
  return Name;
}

}  // namespace zyl
