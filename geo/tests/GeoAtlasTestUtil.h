#pragma once
// Calibrated test maps for the atlas tests (an equirectangular image with its calibration)
// and an atlas on a form.

#include <gtest/gtest.h>

#include "geo/ZYL_geoatlas.h"
#include "geo/ZYL_geomap.h"
#include "geo/tests/GeoMapTestUtil.h"
#include "platform/rtl/TTextFile.h"
#include "platform/ui/TForm.h"

#include <cstdint>
#include <memory>
#include <string>

namespace zyl::testutil {

struct TMapSpec {
  std::string Name;
  double LatLow, LongLow, LatHigh, LongHigh;
  double Resolution;
  int W = 400, H = 300;
};

// Writes an equirectangular map: a BMP and its calibration beside it, with quads on the
// corner pixels and the given resolution as stored. Returns the calibration file.
inline std::string WriteMap(const TTempDir& Dir, const TMapSpec& S, const std::string& Caption) {
  TBitmap Img(S.W, S.H);
  for (int Y = 0; Y < S.H; ++Y)
    for (int X = 0; X < S.W; ++X) Img.ScanLine(Y)[X] = static_cast<std::uint32_t>(0x404040 + X * 3 + Y * 0x300);
  Img.SaveToFile(Dir.File(S.Name + ".bmp"));
  TCalibData D;
  D.MapFName = S.Name + ".bmp";
  D.Caption = Caption;
  D.Resolution = S.Resolution;
  D.Corners = {TCoords{S.LatHigh, S.LongLow}, TCoords{S.LatLow, S.LongLow}, TCoords{S.LatLow, S.LongHigh},
               TCoords{S.LatHigh, S.LongHigh}};
  D.NumCalQuads = 4;
  D.CalQuads[0] = {S.LatHigh, S.LongLow, 0, 0};
  D.CalQuads[1] = {S.LatLow, S.LongLow, 0, S.H - 1};
  D.CalQuads[2] = {S.LatLow, S.LongHigh, S.W - 1, S.H - 1};
  D.CalQuads[3] = {S.LatHigh, S.LongHigh, S.W - 1, 0};
  const std::string Name = Dir.File(S.Name + ".xml");
  TTextFile F;
  F.Assign(Name);
  F.Rewrite();
  WriteRawCalDataToOpenXMLFile(F, true, "", D, cmEquiRect);
  F.Close();
  return Name;
}

inline std::string WriteMap(const TTempDir& Dir, const TMapSpec& S) { return WriteMap(Dir, S, S.Name); }

// An atlas filling a 500 x 400 form, so that mouse events reach it as a user's would.
class TAtlasFixture : public ::testing::Test {
protected:
  void SetUp() override {
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 500, 400);
    Atlas = new TGeoAtlas(Form.get());
    Atlas->SetParent(Form.get());
    Atlas->SetBounds(0, 0, 500, 400);
  }
  TGeoMap& Map() { return Atlas->CurrentMap(); }
  // Position at the centre of the map control.
  TCoords CentrePosition() {
    const TPoint P = Map().ControlToMapImage(TPoint{Map().Width() / 2, Map().Height() / 2});
    bool V1 = false, V2 = false;
    TCoords C{Map().CalcLatitude(P, V1), Map().CalcLongitude(P, V2)};
    EXPECT_TRUE(V1 && V2);
    return C;
  }
  TPoint MapToForm(TPoint ControlPixel) { return Map().ClientToForm(ControlPixel); }

  TTempDir Dir;
  std::unique_ptr<TForm> Form;
  TGeoAtlas* Atlas = nullptr;
};

}  // namespace zyl::testutil
