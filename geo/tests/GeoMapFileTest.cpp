/*
 * Exercises the calibration side of TGeoMap: writing and reading "geomap" XML blocks, finding and
 * decoding the map image, saving a map together with its image, and drawing a blank map. Two
 * readers are compared throughout. The control's LoadCalDataFromXML changes the map. The free
 * ParseCalibData only fills a TCalibData and a model passed by reference. Each test gets a fresh
 * temporary directory and a map named "GM", and that name appears in the control's error messages.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <vector>

#include "base/ZYL_streams.h"
#include "geo/tests/GeoMapTestUtil.h"
#include "platform/graphics/PngCodec.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/TMemoryStream.h"
#include "platform/rtl/TTextFile.h"

namespace zyl {
namespace {

using testutil::ReadAll;
using testutil::TTempDir;
using testutil::WriteAll;

// Wraps Body in the same header the writer emits, with CRLF endings, and captions each block "Cap
// " plus its id so a test can tell which block was read. Joining two calls repeats the XML
// declaration, and the readers still find both blocks.
std::string Block(const std::string& Id, const std::string& Model, const std::string& Map,
                  const std::string& Body) {
  return "<?xml version=\"1.0\"?>\r\n\r\n<!-- TGeoMap Calibration / Tarnwick -->\r\n"
         "<geomap sig=\"Tarnwick\" vers=\"1.0\" id=\"" + Id + "\" model=\"" + Model +
         "\" map=\"" + Map + "\" caption=\"Cap " + Id + "\">\r\n" + Body + "</geomap>\r\n";
}

// Three [lat,long,x,y] points: 47/11 at (0,0), 47/12 at (100,0) and 46/11 at (0,100), so one
// degree spans 100 pixels both across and down.
const char* ThreeQuads =
    "<calquads npoints=\"3\">\r\n[47.00000,11.00000,0,0] [47.00000,12.00000,100,0] "
    "[46.00000,11.00000,0,100] \r\n</calquads>\r\n";

// A pixel of a bitmap as a colour value (0x00BBGGRR).
TColor PixelColor(const TBitmap& B, int X, int Y) {
  // The scan line keeps red in bits 16-23, so red and blue are swapped and green stays: 0x00FF0000
  // becomes 0x000000FF.
  const std::uint32_t P = B.ScanLine(Y)[X];
  return static_cast<TColor>(((P >> 16) & 0xFF) | (P & 0xFF00) | ((P & 0xFF) << 16));
}

class GeoMapFile : public ::testing::Test {
protected:
  GeoMapFile() { Map.SetName("GM"); }
  // Writes a blank W x H bitmap so that a block's map attribute can name a real file; tests later
  // check the loaded width.
  void SaveImage(const std::string& Name, int W = 120, int H = 80) {
    TBitmap B(W, H);
    B.SaveToFile(Dir.File(Name));
  }
  TTempDir Dir;
  TGeoMap Map{nullptr};
};

TEST_F(GeoMapFile, BlockIsWrittenByteExactly) {
  TCalibData D;
  D.MapFName = "maps/Alps.jpg";
  D.Caption = "Alps <north>";
  // The last corner checks rounding to five decimals: -0.000001 is written as 0.00000, without its
  // sign.
  D.Corners = {TCoords{48.5, 10}, TCoords{47, 10}, TCoords{47, 12.25}, TCoords{-48.5, -0.000001}};
  // Resolution is written with three decimals, so 12.3456 gives 12.346.
  D.Resolution = 12.3456;
  D.UTMZone = 32;
  D.UTMSouth = true;
  D.Ellipsoid = gelGRS80;
  D.NumCalLines = 2;
  D.CalLines[0].LineType = gtlParallel;
  D.CalLines[0].LineValue = 47.25;
  D.CalLines[0].NumPoints = 2;
  D.CalLines[0].CalPoints[0] = {1, 2};
  D.CalLines[0].CalPoints[1] = {-3, 4};
  // Only the value is set, so this line keeps the default type, written as meridian; with no
  // points it has an empty data line, and 1e-7 is written as 1E-7.
  D.CalLines[1].LineValue = 1e-7;
  D.NumCalQuads = 1;
  D.CalQuads[0] = {47.123456, -11.5, 10, 20};
  TTextFile F;
  F.Assign(Dir.File("a.xml"));
  F.Rewrite();
  // Passing true starts the file with the XML declaration; the false call appends a block that
  // starts with only the blank line and the comment.
  WriteRawCalDataToOpenXMLFile(F, true, "Id1", D, cmUTM);
  // A default TCalibData writes four zero corners and gelWGS84, and no resolution, UTM, calline or
  // calquads element for this model.
  WriteRawCalDataToOpenXMLFile(F, false, "", TCalibData{}, cmParabolicIp);
  F.Close();
  // The caption "Alps <north>" is written without escaping.
  EXPECT_EQ(ReadAll(Dir.File("a.xml")),
            "<?xml version=\"1.0\"?>\r\n"
            "\r\n"
            "<!-- TGeoMap Calibration / Tarnwick -->\r\n"
            "<geomap sig=\"Tarnwick\" vers=\"1.0\" id=\"Id1\" model=\"utm\" map=\"maps/Alps.jpg\" caption=\"Alps <north>\">\r\n"
            "<corners>\r\n"
            "[48.50000,10.00000] [47.00000,10.00000] [47.00000,12.25000] [-48.50000,0.00000] \r\n"
            "</corners>\r\n"
            "<resolution>12.346</resolution>\r\n"
            "<utmzone>32</utmzone>\r\n"
            "<utmsouth>TRUE</utmsouth>\r\n"
            "<ellipsoid>gelGRS80</ellipsoid>\r\n"
            "<calline type=\"parallel\" value=\"47.25\" npoints=\"2\">\r\n"
            "[1,2] [-3,4] \r\n"
            "</calline>\r\n"
            "<calline type=\"meridian\" value=\"1E-7\" npoints=\"0\">\r\n"
            "\r\n"
            "</calline>\r\n"
            "<calquads npoints=\"1\">\r\n"
            "[47.12346,-11.50000,10,20] \r\n"
            "</calquads>\r\n"
            "</geomap>\r\n"
            "\r\n"
            "<!-- TGeoMap Calibration / Tarnwick -->\r\n"
            "<geomap sig=\"Tarnwick\" vers=\"1.0\" id=\"\" model=\"parabolicip\" map=\"\" caption=\"\">\r\n"
            "<corners>\r\n"
            "[0.00000,0.00000] [0.00000,0.00000] [0.00000,0.00000] [0.00000,0.00000] \r\n"
            "</corners>\r\n"
            "<ellipsoid>gelWGS84</ellipsoid>\r\n"
            "</geomap>\r\n");
}

TEST_F(GeoMapFile, StreamFormAlwaysHasHeaderResolutionAndQuadList) {
  TMemoryStream S;
  Map.SaveCalDataAsXML(S, "s");
  // The memory stream has no terminator, so Size bounds the text.
  const std::string Text(reinterpret_cast<const char*>(S.Memory()), S.Size());
  // A fresh map writes model "undefined", zero resolution and an empty quad list, but no ellipsoid
  // element.
  EXPECT_EQ(Text,
            "<?xml version=\"1.0\"?>\r\n"
            "\r\n"
            "<!-- TGeoMap Calibration / Tarnwick -->\r\n"
            "<geomap sig=\"Tarnwick\" vers=\"1.0\" id=\"s\" model=\"undefined\" map=\"\" caption=\"\">\r\n"
            "<corners>\r\n"
            "[0.00000,0.00000] [0.00000,0.00000] [0.00000,0.00000] [0.00000,0.00000] \r\n"
            "</corners>\r\n"
            "<resolution>0.000</resolution>\r\n"
            "<calquads npoints=\"0\">\r\n"
            "\r\n"
            "</calquads>\r\n"
            "</geomap>\r\n");
}

TEST_F(GeoMapFile, BlocksAreFoundByIdWithoutRegardToCase) {
  WriteAll(Dir.File("two.xml"), Block("a", "equirect", "", ThreeQuads) + Block("b", "biquadraticpn", "", ""));
  // Ids match without regard to case: "B" finds block b, a biquadraticpn block with no quads.
  EXPECT_TRUE(Map.LoadCalDataFromXML(Dir.File("two.xml"), "B"));
  EXPECT_EQ(Map.CalibModel(), cmBiquadraticPn);
  EXPECT_EQ(Map.Caption(), "Cap b");
  EXPECT_EQ(Map.CalibData().NumCalQuads, 0);
  // An empty id takes the first block.
  EXPECT_TRUE(Map.LoadCalDataFromXML(Dir.File("two.xml"), ""));
  EXPECT_EQ(Map.CalibModel(), cmEquiRect);
  EXPECT_EQ(Map.CalibData().NumCalQuads, 3);
  // An unknown id or a missing file returns false and does not raise.
  EXPECT_FALSE(Map.LoadCalDataFromXML(Dir.File("two.xml"), "c"));
  EXPECT_FALSE(Map.LoadCalDataFromXML(Dir.File("missing.xml"), ""));
  TCalibData D;
  TCalibModel M = cmUTM;
  // M is overwritten with the block's model: cmUTM goes in and cmEquiRect comes out.
  EXPECT_TRUE(ParseCalibData(Dir.File("two.xml"), "A", D, M));
  EXPECT_EQ(M, cmEquiRect);
  EXPECT_FALSE(ParseCalibData(Dir.File("missing.xml"), "", D, M));
  EXPECT_FALSE(ParseCalibData(nullptr, "", D, M));
}

TEST_F(GeoMapFile, MissingElementsLeaveClearedValues) {
  TCalibData D;
  D.Ellipsoid = gelClrk66;
  D.Resolution = 3;
  Map.SetCalibData(D);
  WriteAll(Dir.File("m.xml"), Block("x", "equirect", "", "<ellipsoid>gelNoSuch</ellipsoid>\r\n"));
  // The control clears its calibration before reading, so the unknown ellipsoid name and the
  // absent resolution end as gelWGS84 and 0, not gelClrk66 and 3.
  Map.LoadCalDataFromXML(Dir.File("m.xml"), "");
  EXPECT_EQ(Map.CalibData().Ellipsoid, gelWGS84);
  EXPECT_EQ(Map.CalibData().Resolution, 0);
  // The record reader keeps the caller's values for absent elements.
  TCalibModel M = cmUndefined;
  ASSERT_TRUE(ParseCalibData(Dir.File("m.xml"), "", D, M));
  // An ellipsoid name the reader does not know also leaves gelClrk66 in place.
  EXPECT_EQ(D.Ellipsoid, gelClrk66);
  EXPECT_EQ(D.Resolution, 3);
}

TEST_F(GeoMapFile, NumbersElementsAndLimits) {
  std::string Lines;
  // Thirty three-point lines, more than MaxCalLines, each with a capitalised type and a
  // decimal-comma value "i,5".
  for (int i = 0; i < 30; ++i)
    Lines += "<calline type=\"Parallel\" value=\"" + std::to_string(i) + ",5\" npoints=\"3\">\r\n[1,2] [3,4] [5,6] \r\n</calline>\r\n";
  // The declared count matches the 250 entries, so no count error is raised even though only
  // MaxCalQuads of them are kept.
  std::string Quads = "<calquads npoints=\"250\">\r\n";
  for (int i = 0; i < 250; ++i) Quads += "[-1.5,2.25," + std::to_string(i) + ",-7] ";
  Quads += "\r\n</calquads>\r\n";
  WriteAll(Dir.File("n.xml"),
           Block("x", "UTM", "", "<corners>\r\n[1,5e1] [2,3] [4,5] [6,7] [8,9] \r\n</corners>\r\n"
                                 "<resolution>2,5</resolution>\r\n<utmzone>33</utmzone>\r\n"
                                 "<utmsouth>true</utmsouth>\r\n<ellipsoid>gelBess41</ellipsoid>\r\n" +
                                     Lines + Quads));
  ASSERT_TRUE(Map.LoadCalDataFromXML(Dir.File("n.xml"), "X"));
  const TCalibData& D = Map.CalibData();
  EXPECT_EQ(Map.CalibModel(), cmUTM);
  EXPECT_EQ(D.NumCalLines, MaxCalLines);
  // "24,5" reads as 24.5, and the lines beyond the limit are dropped from the end, so index 24
  // still holds the 25th line.
  EXPECT_EQ(D.CalLines[24].LineValue, 24.5);
  EXPECT_EQ(D.CalLines[24].LineType, gtlParallel);
  EXPECT_EQ(D.NumCalQuads, MaxCalQuads);
  // The quads are kept in order: entry 199 carries x = 199.
  EXPECT_EQ(D.CalQuads[199], (TCalQuad{-1.5, 2.25, 199, -7}));
  EXPECT_EQ(D.Corners[0], (TCoords{1, 50}));
  // The fifth corner [8,9] is ignored; 5e1 was read as 50.
  EXPECT_EQ(D.Corners[3], (TCoords{6, 7}));
  EXPECT_EQ(D.Resolution, 2.5);
  EXPECT_EQ(D.UTMZone, 33);
  EXPECT_TRUE(D.UTMSouth);
  EXPECT_EQ(D.Ellipsoid, gelBess41);
}

TEST_F(GeoMapFile, ShortLinesAreDroppedOnlyByTheControlReader) {
  WriteAll(Dir.File("s.xml"),
           Block("x", "parabolicip", "",
                 "<calline type=\"meridian\" value=\"3\" npoints=\"2\">\r\n[1,2] [3,4] \r\n</calline>\r\n"));
  // The control reader drops a two-point line, whereas the three-point lines of
  // NumbersElementsAndLimits were all kept.
  EXPECT_TRUE(Map.LoadCalDataFromXML(Dir.File("s.xml"), ""));
  EXPECT_EQ(Map.CalibData().NumCalLines, 0);
  EXPECT_EQ(Map.CalibModel(), cmUndefined);  // parabolic blocks load as undefined
  TCalibData D;
  TCalibModel M = cmUndefined;
  // The record reader keeps the short line and reports the block's parabolic model.
  ASSERT_TRUE(ParseCalibData(Dir.File("s.xml"), "", D, M));
  EXPECT_EQ(M, cmParabolicIp);
  ASSERT_EQ(D.NumCalLines, 1);
  EXPECT_EQ(D.CalLines[0].NumPoints, 2);
  EXPECT_EQ(D.CalLines[0].CalPoints[1], (TPoint{3, 4}));
}

TEST_F(GeoMapFile, MalformedBlocksRaiseTheExactMessages) {
  struct Case {
    std::string Body;
    std::string Control, Parse;
  };
  // The control's messages carry the component name and the record reader's carry
  // "ParseCalibData". The bad type is quoted in lower case. The count cases declare four points
  // with three present and two quads with one present.
  const Case Cases[] = {
      {"<calline type=\"Equator\" value=\"3\" npoints=\"0\">\r\n\r\n</calline>\r\n",
       "Component \"GM\": invalid type of graticule line: type=\"equator\"",
       "ParseCalibData: invalid type of graticule line: type=\"equator\""},
      {"<calline type=\"meridian\" value=\"3\" npoints=\"4\">\r\n[1,2] [3,4] [5,6] \r\n</calline>\r\n",
       "Component \"GM\": specified number of calibration points and actual number does not match",
       "ParseCalibData: specified number of calibration points and actual number does not match"},
      {"<calquads npoints=\"2\">\r\n[1,2,3,4] \r\n</calquads>\r\n",
       "Component \"GM\": specified number of calibration points and actual number does not match",
       "ParseCalibData: specified number of calibration points and actual number does not match"},
  };
  for (const Case& C : Cases) {
    WriteAll(Dir.File("e.xml"), Block("", "equirect", "", C.Body));
    try {
      Map.LoadCalDataFromXML(Dir.File("e.xml"), "");
      // This is reached only if nothing was raised.
      ADD_FAILURE() << C.Control;
    } catch (const EZYLGeoMapError& E) {
      EXPECT_EQ(E.what(), C.Control);
    }
    TCalibData D;
    TCalibModel M;
    try {
      ParseCalibData(Dir.File("e.xml"), "", D, M);
      ADD_FAILURE() << C.Parse;
    } catch (const EZYLGeoMapError& E) {
      EXPECT_EQ(E.what(), C.Parse);
    }
  }
}

// A read that finds no block, or stops with an error, must not cost the open map anything:
// model, caption, calibration and image stay as they were.
TEST_F(GeoMapFile, FailedReadsLeaveTheOpenMapAsItWas) {
  SaveImage("open.bmp", 64, 48);
  WriteAll(Dir.File("open.xml"), Block("open", "equirect", "open.bmp", ThreeQuads));
  ASSERT_TRUE(Map.LoadCalDataFromXML(Dir.File("open.xml"), ""));
  const TCalibData Before = Map.CalibData();
  const std::string ImageBefore = Map.MapImgFile();
  struct Case {
    const char* What;
    std::string File, Id;
    bool Raises;
  };
  // Only the unknown id returns false quietly, while the other three raise; in all four cases the
  // map must keep its earlier state.
  const Case Cases[] = {
      {"no block of that id", Block("a", "utm", "", ThreeQuads), "b", false},
      {"image missing", Block("a", "utm", "gone.bmp", ThreeQuads), "", true},
      {"bad line type",
       Block("a", "utm", "", "<calline type=\"x\" value=\"3\" npoints=\"0\">\r\n</calline>\r\n"), "",
       true},
      {"quad count wrong", Block("a", "utm", "", "<calquads npoints=\"2\">\r\n[1,2,3,4] \r\n</calquads>\r\n"),
       "", true},
  };
  for (const Case& C : Cases) {
    WriteAll(Dir.File("bad.xml"), C.File);
    bool Raised = false;
    try {
      EXPECT_FALSE(Map.LoadCalDataFromXML(Dir.File("bad.xml"), C.Id)) << C.What;
    } catch (const EZYLGeoMapError&) {
      Raised = true;
    }
    EXPECT_EQ(Raised, C.Raises) << C.What;
    EXPECT_EQ(Map.CalibModel(), cmEquiRect) << C.What;
    EXPECT_EQ(Map.Caption(), "Cap open") << C.What;
    EXPECT_TRUE(Map.CalibData() == Before) << C.What;
    EXPECT_EQ(Map.MapImgFile(), ImageBefore) << C.What;
    EXPECT_EQ(Map.MapImgWidth(), 64) << C.What;
  }
}

// A load paints once, after the new calibration is fitted, so the frame never shows the new
// image under the old graticule and landmarks.
TEST_F(GeoMapFile, LoadingPaintsOnceWithTheNewCalibration) {
  SaveImage("p.bmp", 64, 48);
  WriteAll(Dir.File("p.xml"), Block("p", "equirect", "p.bmp", ThreeQuads));
  Map.SetBounds(0, 0, 80, 60);
  std::vector<int> QuadsSeen;
  // Records the quad count at each paint; a paint made before the new calibration was in place
  // would record 0.
  Map.OnDataRendered = [&](TObject*, TCanvas&) { QuadsSeen.push_back(Map.CalibData().NumCalQuads); };
  ASSERT_TRUE(Map.LoadCalDataFromXML(Dir.File("p.xml"), ""));
  EXPECT_EQ(QuadsSeen, std::vector<int>{3});
}

TEST_F(GeoMapFile, EveryModelSurvivesAWriteReadRoundTrip) {
  SaveImage("img.bmp", 400, 300);
  // One image serves every model; its path is written out and must be found again beside rt.xml.
  Map.SetMapImgFile(Dir.File("img.bmp"));
  for (TCalibModel Model : {cmParabolicIp, cmBiquadraticPn, cmConicConformal, cmMillerCylindrical,
                            cmEquiRect, cmUTM, cmUndefined}) {
    Map.ClearCalibData();
    Map.SetCalibModel(Model);
    if (Model == cmParabolicIp) {
      // Two parallels and two meridians of three points each, enough for the control reader to
      // keep them.
      for (double Lat : {40.0, 41.0})
        for (int x : {0, 200, 400}) Map.AddCalibPoint(gtlParallel, Lat, x, Lat == 40.0 ? 250 : 50);
      for (double Long : {10.0, 11.0})
        for (int y : {0, 150, 300}) Map.AddCalibPoint(gtlMeridian, Long, Long == 10.0 ? 20 : 380, y);
    } else if (Model != cmUndefined) {
      // Other models get seven quads, large coordinates for cmUTM and degrees otherwise; zone and
      // ellipsoid are set so that they are checked too.
      TCalibData D = Map.CalibData();
      D.UTMZone = 32;
      D.Ellipsoid = gelIndo74;
      Map.SetCalibData(D);
      for (int i = 0; i < 7; ++i)
        Map.AddCalibPoint(Model == cmUTM ? 5000000.0 + 1000 * i : 40.0 + 0.125 * i,
                          Model == cmUTM ? 600000.0 - 1000 * i * i : 10.0 + 0.25 * i * i, 50 * i,
                          13 * i * i);
    }
    Map.SaveCalDataAsXML(Dir.File("rt.xml"), "rt");
    const TCalibData Before = Map.CalibData();
    TGeoMap Other(nullptr);
    Other.LoadCalDataFromXML(Dir.File("rt.xml"), "rt");
    const TCalibData& After = Other.CalibData();
    EXPECT_EQ(Other.CalibModel(), Model == cmParabolicIp ? cmUndefined : Model);
    EXPECT_EQ(Other.MapImgFile(), Dir.File("img.bmp"));  // found beside the file
    EXPECT_EQ(Other.MapImgWidth(), 400);
    EXPECT_EQ(After.NumCalQuads, Before.NumCalQuads);
    for (int i = 0; i < Before.NumCalQuads; ++i) EXPECT_EQ(After.CalQuads[i], Before.CalQuads[i]);
    ASSERT_EQ(After.NumCalLines, Before.NumCalLines);
    for (int i = 0; i < Before.NumCalLines; ++i) EXPECT_EQ(After.CalLines[i], Before.CalLines[i]);
    EXPECT_EQ(After.UTMZone, Before.UTMZone);
    EXPECT_EQ(After.Ellipsoid, Before.Ellipsoid);
    for (int c = 0; c < 4; ++c) {
      // Corners are written with five decimals, so each may move by up to 5e-6.
      EXPECT_NEAR(After.Corners[c].Latit, Before.Corners[c].Latit, 5e-6);
      EXPECT_NEAR(After.Corners[c].Longit, Before.Corners[c].Longit, 5e-6);
    }
    // The stream form reads back as well.
    TMemoryStream S;
    Map.SaveCalDataAsXML(S, "rt");
    // Writing left the position at the end, so reading has to start again from 0.
    S.SetPosition(0);
    TCalibData D;
    TCalibModel M = cmUndefined;
    // The record reader returns the parabolic model unchanged, and "RT" matches "rt".
    ASSERT_TRUE(ParseCalibData(&S, "RT", D, M));
    EXPECT_EQ(M, Model);
    EXPECT_EQ(D.NumCalQuads, Before.NumCalQuads);
    S.SetPosition(0);
    TGeoMap FromStream(nullptr);
    FromStream.LoadCalDataFromXML(S, "rt");
    EXPECT_EQ(FromStream.CalibData().NumCalLines, Before.NumCalLines);
  }
}

TEST_F(GeoMapFile, CalineValueWithACommaReadsBack) {
  // The writer takes its decimal separator from the global FormatSettings.
  FormatSettings.DecimalSeparator = ',';
  TCalibData D;
  D.NumCalLines = 1;
  D.CalLines[0].LineValue = 12.375;
  TTextFile F;
  F.Assign(Dir.File("c.xml"));
  F.Rewrite();
  WriteRawCalDataToOpenXMLFile(F, true, "", D, cmParabolicIp);
  F.Close();
  // Restored before any expectation, so that a failure cannot leave a comma separator for later
  // tests.
  FormatSettings.DecimalSeparator = '.';
  EXPECT_NE(ReadAll(Dir.File("c.xml")).find("value=\"12,375\""), std::string::npos);
  TCalibData R;
  TCalibModel M;
  // The reader accepts the comma whatever the setting.
  ASSERT_TRUE(ParseCalibData(Dir.File("c.xml"), "", R, M));
  EXPECT_EQ(R.CalLines[0].LineValue, 12.375);
}

TEST_F(GeoMapFile, MapImageIsFoundBesideTheFileAndWithoutRegardToCase) {
  std::filesystem::create_directories(Dir.Path / "Maps");
  TBitmap(50, 40).SaveToFile(Dir.File("Maps/Alps.BMP"));
  // Written relative, in another case, and with another host's directory.
  for (const std::string& Name : {std::string("Maps/Alps.BMP"), std::string("maps/alps.bmp"),
                                  std::string("c:\\old\\maps\\alps.bmp")}) {
    // The foreign absolute path is read from Maps/cal.xml, where only its last part can match. The
    // relative spellings are read from cal.xml in the parent directory.
    WriteAll(Dir.File("Maps/cal.xml"), Block("", "equirect", Name, ThreeQuads));
    WriteAll(Dir.File("cal.xml"), Block("", "equirect", Name, ThreeQuads));
    const std::string CalFile = Name[0] == 'c' ? "Maps/cal.xml" : "cal.xml";
    TGeoMap M(nullptr);
    EXPECT_TRUE(M.LoadCalDataFromXML(Dir.File(CalFile), ""));
    // Every spelling resolves to the file's actual name and case.
    EXPECT_EQ(M.MapImgFile(), Dir.File("Maps/Alps.BMP")) << Name;
    EXPECT_EQ(M.MapImgWidth(), 50) << Name;
  }
  EXPECT_EQ(FindMapImageFile("nothing.bmp", Dir.Path.string()), "");
  // ".." names a directory, not an image file, so nothing is returned.
  EXPECT_EQ(FindMapImageFile("..", Dir.Path.string()), "");
  WriteAll(Dir.File("bad.xml"), Block("a", "equirect", "gone.bmp", "") + Block("b", "equirect", "", ThreeQuads));
  try {
    // The empty id takes block a, whose image is missing; the message quotes the name as written.
    Map.LoadCalDataFromXML(Dir.File("bad.xml"), "");
    ADD_FAILURE();
  } catch (const EZYLGeoMapError& E) {
    EXPECT_STREQ(E.what(), "Component \"GM\": cannot find map image \"gone.bmp\"");
  }
  // Another block's missing image does not stop the search for this one.
  EXPECT_TRUE(Map.LoadCalDataFromXML(Dir.File("bad.xml"), "b"));
  EXPECT_EQ(Map.CalibData().NumCalQuads, 3);
}

TEST_F(GeoMapFile, ImagesLoadByExtension) {
  TBitmap B(30, 20);
  B.Canvas().SetPixel(3, 4, clRed);
  // PNG and JPEG files with upper-case extensions are still decoded.
  SavePngToFile(B, Dir.File("a.PNG"));
  TJPEGImage J;
  J.Assign(&B);
  J.SaveToFile(Dir.File("b.JPG"));
  WriteAll(Dir.File("c.gif"), "GIF89a");
  Map.SetMapImgFile(Dir.File("a.PNG"));
  EXPECT_EQ(Map.MapImgWidth(), 30);
  EXPECT_EQ(PixelColor(Map.MapBitmap(), 3, 4), clRed);
  TBitmap C(7, 9);
  Map.SetMapBitmap(C);
  // A bitmap set directly has no file behind it.
  EXPECT_EQ(Map.MapImgFile(), "$unknown$");
  Map.SetMapImgFile(Dir.File("b.JPG"));
  EXPECT_EQ(Map.MapImgHeight(), 20);
  // Another extension keeps the bitmap but takes the name.
  Map.SetMapImgFile(Dir.File("c.gif"));
  EXPECT_EQ(Map.MapImgFile(), Dir.File("c.gif"));
  EXPECT_EQ(Map.MapImgWidth(), 30);
  std::string Requested;
  Map.OnMapImageRequest = [&](TObject*, std::string& Name) {
    Requested = Name;
    Name = Dir.File("a.PNG");
  };
  Map.SetMapImgFile("elsewhere.png");
  EXPECT_EQ(Requested, "elsewhere.png");
  EXPECT_EQ(Map.MapImgFile(), "elsewhere.png");  // the requested name, not the substitute
  Map.OnMapImageRequest = nullptr;
  Map.SetMapImgFile(Dir.File("none.bmp"));
  // With no handler and no file, both the name and the size are cleared.
  EXPECT_EQ(Map.MapImgFile(), "");
  EXPECT_EQ(Map.MapImgWidth(), 0);
}

TEST_F(GeoMapFile, OversizedImageIsRefusedBeforeDecoding) {
  // A BMP header declaring 8000 x 5000 pixels with no pixel data behind it.
  std::string Header(54, '\0');
  Header[0] = 'B', Header[1] = 'M', Header[14] = 40;
  // Writes V little-endian at offset At; the width goes to 18 and the height to 22.
  auto Put = [&](int At, std::uint32_t V) {
    for (int i = 0; i < 4; ++i) Header[At + i] = static_cast<char>(V >> (8 * i));
  };
  Put(18, 8000);
  Put(22, 5000);
  Header[26] = 1, Header[28] = 24;
  WriteAll(Dir.File("big.bmp"), Header);
  try {
    Map.SetMapImgFile(Dir.File("big.bmp"));
    ADD_FAILURE();
  } catch (const EZYLGeoMapError& E) {
    // 8000 x 5000 = 40000000 pixels exceeds the 38000000 limit.
    EXPECT_STREQ(E.what(), "Component \"GM\": Cannot use map image, maximum of 38000000 pixels "
                           "exceeded (size of map is 8000 x 5000)");
  }
  EXPECT_EQ(Map.MapImgFile(), "");
}

TEST_F(GeoMapFile, SaveMapWritesCalibrationAndJpegSideBySide) {
  Map.SetMapBitmap(TBitmap(64, 48));
  Map.SetCalibModel(cmEquiRect);
  Map.AddCalibPoint(10.0, 20.0, 0, 0);
  Map.AddCalibPoint(10.0, 21.0, 64, 0);
  Map.AddCalibPoint(9.0, 20.0, 0, 48);
  int Progress = 0;
  Map.OnDataLoading = [&](TObject*, TProgressStage, int) { ++Progress; };
  // The image is saved as JPEG under the given name with its extension replaced, and the
  // calibration is saved as XML beside it.
  Map.SaveMap(Dir.File("out.map"), "m1");
  EXPECT_GT(Progress, 0);
  EXPECT_TRUE(FileExists(Dir.File("out.jpg")));
  // The map attribute holds only the image's bare name, so the two files can move together.
  EXPECT_NE(ReadAll(Dir.File("out.xml")).find("map=\"out.jpg\""), std::string::npos);
  // The pair moves as a folder.
  std::filesystem::create_directories(Dir.Path / "moved");
  std::filesystem::rename(Dir.File("out.jpg"), Dir.File("moved/out.jpg"));
  std::filesystem::rename(Dir.File("out.xml"), Dir.File("moved/out.xml"));
  TGeoMap M(nullptr);
  // Loading the calibration file also loads its image from the same directory.
  M.SetCalibDataFile(Dir.File("moved/out.xml"));
  EXPECT_EQ(M.CalibDataFile(), Dir.File("moved/out.xml"));
  EXPECT_EQ(M.MapImgWidth(), 64);
  EXPECT_EQ(M.CalibData().NumCalQuads, 3);
  // The name is cleaned and given .jpg: the space becomes an underscore and "?" and ".txt" are
  // dropped, giving New_Name.jpg.
  EXPECT_TRUE(M.RenameMapImg("New Name?.txt"));
  EXPECT_EQ(M.MapImgFile(), Dir.File("moved/New_Name.jpg"));
  EXPECT_TRUE(FileExists(Dir.File("moved/New_Name.jpg")));
  // Renaming never replaces another file; an empty name or a missing image fails.
  TJPEGImage J;
  J.Assign(&M.MapBitmap());
  J.SaveToFile(Dir.File("moved/taken.jpg"));
  EXPECT_FALSE(M.RenameMapImg("taken"));
  EXPECT_FALSE(M.RenameMapImg("///"));
  // A missing calibration file clears the image name, which leaves nothing to rename.
  M.SetCalibDataFile(Dir.File("moved/none.xml"));
  EXPECT_EQ(M.MapImgFile(), "");
  EXPECT_FALSE(M.RenameMapImg("x"));
}

TEST_F(GeoMapFile, EmptyMapHasALabelledGraticuleAndABiquadraticCalibration) {
  bool Drawn = false;
  // The bounds are passed high corner first, 48/12 then 46/10, yet the callback receives them
  // sorted into low and high.
  Map.CreateAndLoadEmptyMap(Dir.File("empty.any"), 48, 12, 46, 10, 0, 0.5, 50, 300,
                            [&](TObject*, TCanvas&, double LatLow, double LongLow, double LatHigh,
                                double LongHigh, int W, int H) {
                              Drawn = LatLow == 46 && LongLow == 10 && LatHigh == 48 &&
                                      LongHigh == 12 && W == 100 && H == 300;
                            });
  EXPECT_TRUE(Drawn);
  // The bitmap is written beside the requested name, with .bmp in place of its extension.
  EXPECT_EQ(Map.MapImgFile(), Dir.File("empty.bmp"));
  EXPECT_EQ(Map.MapBitmap().PixelFormat(), pf4bit);
  EXPECT_EQ(Map.CalibModel(), cmBiquadraticPn);
  EXPECT_EQ(Map.Caption(), "Map generated by TGeoMap");
  ASSERT_EQ(Map.CalibData().NumCalQuads, 9);
  // The ninth quad ties the 48/12 corner to image point (70, 30).
  EXPECT_EQ(Map.CalibData().CalQuads[8], (TCalQuad{48, 12, 70, 30}));
  // dLat = 0 became one degree: the 47 degree parallel lies half way up, dashed silver.
  const TBitmap& B = Map.MapBitmap();
  int Silver = 0;
  // Row 150 is half of the 300-pixel height.
  for (int x = 31; x < 69; ++x) Silver += PixelColor(B, x, 150) == clSilver;
  EXPECT_GT(Silver, 5);
  bool Valid = false;
  // Point (50, 150) maps to the centre of the bounds, 47 and 11.
  EXPECT_NEAR(Map.CalcLatitude(50, 150, Valid), 47.0, 1e-6);
  EXPECT_NEAR(Map.CalcLongitude(50, 150, Valid), 11.0, 1e-6);
}

// Graticule steps far below a pixel, or below the precision of the bounds, must not keep the
// line loops running practically forever.
TEST_F(GeoMapFile, EmptyMapWithTinyStepsIsDrawnInBoundedTime) {
  struct TCase {
    double LatLow, LatHigh, dLat, dLong;
  } const Cases[] = {
      {46, 48, 1e-9, 0.5},
      {46, 48, 1, 1e-300},
      {46, 48, 5e-324, 5e-324},      // the smallest denormal
      {1e17, 1e17 + 64, 1, 1},       // one degree adds nothing to the bounds
      {-1e17 - 64, -1e17, 1, 1e-6},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.dLat);
    Map.CreateAndLoadEmptyMap(Dir.File("tiny.bmp"), C.LatLow, 10, C.LatHigh, 12, C.dLat, C.dLong,
                              200, 150, nullptr);
    // The calibration is built as usual whatever the steps.
    EXPECT_EQ(Map.CalibData().NumCalQuads, 9);
    EXPECT_EQ(Map.MapBitmap().Width(), 200);
  }
}

// A blank map too large to be loaded is refused before its pixels are allocated and written.
TEST_F(GeoMapFile, OversizedEmptyMapIsRefusedBeforeDrawing) {
  // 8000 x 5000 is over the pixel limit, and 2^30 x 2^30 gives 2^60, which does not fit in 32
  // bits.
  for (auto [W, H] : {std::pair{8000, 5000}, {1 << 30, 1 << 30}}) {
    EXPECT_THROW(Map.CreateAndLoadEmptyMap(Dir.File("big.bmp"), 46, 10, 48, 12, 1, 1, W, H, nullptr),
                 EZYLGeoMapError);
    // Neither the bitmap nor the calibration file is created.
    EXPECT_FALSE(std::filesystem::exists(Dir.File("big.bmp")));
    EXPECT_FALSE(std::filesystem::exists(Dir.File("big.xml")));
  }
}

}  // namespace
}  // namespace zyl
