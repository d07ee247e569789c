// A host that loads terrapkg at run time, as a program with plug-ins would: it links only
// corepkg and numpkg, opens the library with dlopen, runs its load entry point, reaches
// functions by their exported (mangled) names and classes through the class registry of
// corepkg, and unloads it.
#include "geo/ZYL_geobasics.h"
#include "geo/ZYL_geomap.h"
#include "platform/core/Properties.h"
#include "platform/ui/TScreen.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

namespace zyl {
namespace {

template <class F>
F* Export(void* Library, const char* Name) {
  return reinterpret_cast<F*>(dlsym(Library, Name));
}

using TLatLongToUTM = void(double, double, TGeoEllipsoid, int&, double&, double&);
using TParseCalibData = bool(const std::string&, const std::string&, TCalibData&, TCalibModel&);
using TEntryPoint = int();
using TDefaultSymbolRecord = TSymbol();

TEST(Terrapkg, LoadsUsesAndUnloadsAtRunTime) {
  std::random_device Rd;
  const std::filesystem::path Dir =
      std::filesystem::temp_directory_path() / ("terrapkg_test_" + std::to_string(Rd()));
  std::filesystem::create_directories(Dir);

  // The host's own picture under one of the atlas's cursor numbers.
  TCursorImage Host;
  Host.Image = std::make_shared<TBitmap>(8, 8);
  Host.HotSpot = TPoint{3, 4};
  Screen().SetCursors(1001, Host);
  ASSERT_EQ(FindClass("TGeoAtlas"), nullptr);

  void* Library = dlopen(ZYL_TERRAPKG_FILE, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(Library, nullptr) << dlerror();
  auto* Load = Export<TEntryPoint>(Library, "terrapkg_load");
  auto* Unload = Export<TEntryPoint>(Library, "terrapkg_unload");
  ASSERT_NE(Load, nullptr);
  ASSERT_NE(Unload, nullptr);
  EXPECT_EQ(Load(), 1);
  EXPECT_EQ(Load(), 2);
  EXPECT_EQ(Unload(), 1);

  // The start-up registered the classes and cursors with the one registry and screen of
  // corepkg, which this program shares.
  ASSERT_NE(FindClass("TGeoDB"), nullptr);
  ASSERT_NE(FindClass("TGeoMap"), nullptr);
  ASSERT_NE(FindClass("TGeoAtlas"), nullptr);
  ASSERT_NE(Screen().Cursors(1000), nullptr);
  EXPECT_NE(Screen().Cursors(1001)->HotSpot.Y, 4);

  auto* ToUTM = Export<TLatLongToUTM>(Library, "_ZN3zyl12LatLongToUTMEddNS_13TGeoEllipsoidERiRdS2_");
  ASSERT_NE(ToUTM, nullptr);
  int Zone = 0;
  double Easting = 0, Northing = 0;
  ToUTM(0.0, 9.0, gelWGS84, Zone, Easting, Northing);
  EXPECT_EQ(Zone, 32);
  EXPECT_NEAR(Easting, 500000.0, 1e-6);

  auto* Parse = Export<TParseCalibData>(
      Library,
      "_ZN3zyl14ParseCalibDataERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEES7_RNS_10TCalibDataERNS_11TCalibModelE");
  ASSERT_NE(Parse, nullptr);
  const std::string CalFile = (Dir / "map.xml").string();
  std::ofstream(CalFile) << "<geomap sig=\"Tarnwick\" id=\"alps\" model=\"equirect\" caption=\"Alps\">\r\n"
                            "<resolution>250</resolution>\r\n</geomap>\r\n";
  TCalibData Cal;
  TCalibModel Model = cmUndefined;
  ASSERT_TRUE(Parse(CalFile, "alps", Cal, Model));
  EXPECT_EQ(Cal.Caption, "Alps");
  EXPECT_EQ(Model, cmEquiRect);
  EXPECT_EQ(Cal.Resolution, 250);

  auto* DefaultSymbol = Export<TDefaultSymbolRecord>(Library, "_ZN3zyl19DefaultSymbolRecordEv");
  ASSERT_NE(DefaultSymbol, nullptr);
  EXPECT_EQ(DefaultSymbol().Properties.Size, 8);
  const auto* Names = static_cast<const decltype(LMTypeNames)*>(dlsym(Library, "_ZN3zyl11LMTypeNamesE"));
  ASSERT_NE(Names, nullptr);
  EXPECT_EQ((*Names)[lmSpade], "Spade");
  ASSERT_NE(FindClass("TSymbolRepository"), nullptr);

  // A database made and opened by class and property name.
  {
    std::unique_ptr<TComponent> DB(FindClass("TGeoDB")->Create(nullptr));
    FindClass("TGeoDB")->FindProperty("DBName")->Set(*DB, (Dir / "towns").string());
    EXPECT_TRUE(std::filesystem::exists(Dir / "towns.zylgdd"));
    EXPECT_TRUE(std::filesystem::exists(Dir / "towns.zylgi4"));
    std::unique_ptr<TComponent> Atlas(FindClass("TGeoAtlas")->Create(nullptr));
    EXPECT_EQ(std::get<double>(FindClass("TGeoAtlas")->FindProperty("MinResDiff")->Get(*Atlas)), 10.0);
  }

  EXPECT_EQ(Unload(), 0);
  EXPECT_EQ(Unload(), 0);
  EXPECT_EQ(Screen().Cursors(1001)->HotSpot.Y, 4);
  EXPECT_EQ(dlclose(Library), 0);
  // The library stays mapped for the references the registry keeps to its code.
  ASSERT_NE(FindClass("TGeoMap"), nullptr);
  EXPECT_EQ(FindClass("TGeoMap")->FindProperty("CalibModel")->Name, "CalibModel");

  std::filesystem::remove_all(Dir);
}

}  // namespace
}  // namespace zyl
