/*
 * Exercises TGeoAtlas on the fixture's form. Calibration files that WriteMap puts in a temporary
 * directory are registered into the atlas's numbered table. They are then chosen by number, by the
 * drop-down list or by clicks in zoom mode, and shown in the embedded map. The tests read back the
 * selected map number, the list's item index (one less, and -1 for none) and the map's caption,
 * image or surface pixels; maps count from 1, and 0 means none is shown. The last test builds real
 * maps from an xplanet world picture and is skipped when that picture is absent.
 */
#include <gtest/gtest.h>

#include "geo/ZYL_geoatlas.h"
#include "geo/tests/GeoAtlasTestUtil.h"
#include "geo/tests/GeoMapTestUtil.h"
#include "platform/core/FormDescription.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/JpegImage.h"
#include "platform/graphics/PngCodec.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/TTextFile.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TForm.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TScreen.h"
#include "resources/ZYL_geoatlasres.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace zyl {
namespace {

using testutil::TMapSpec;
using testutil::TTempDir;
using testutil::WriteMap;

// Adds nothing of its own: each test receives Atlas, Form and Dir, and the Map, CentrePosition and
// MapToForm helpers, from TAtlasFixture.
class GeoAtlas : public testutil::TAtlasFixture {};

// Four maps around (47, 11) of resolution 1000, 500, 460 and 100 m per pixel.
const TMapSpec ChainMaps[] = {
    {"m1000", 40, 0, 55, 20, 1000},
    {"m500", 44, 6, 50, 16, 500},
    {"m460", 45, 8, 49, 14, 460},
    {"m100", 46.5, 10.5, 47.5, 11.5, 100},
};

TEST_F(GeoAtlas, BuildsPanelButtonsListAndMap) {
  EXPECT_EQ(Atlas->Left(), 0);
  EXPECT_EQ(Atlas->CmdPanel().Height(), 33);
  EXPECT_EQ(Atlas->CmdPanel().Align(), alTop);
  EXPECT_EQ(Atlas->PointerButton().BoundsRect(), (TRect{3, 3, 29, 29}));
  // The second button starts at 32, three pixels after the first ends at 29; both are 26 pixels
  // square inside the 33 pixel panel.
  EXPECT_EQ(Atlas->ZoomButton().BoundsRect(), (TRect{32, 3, 58, 29}));
  EXPECT_EQ(Atlas->MapSelector().Left(), 68);
  EXPECT_EQ(Atlas->MapSelector().Width(), 300);
  EXPECT_EQ(Atlas->MapSelector().Style(), csDropDownList);
  EXPECT_TRUE(Atlas->PointerButton().Down());
  EXPECT_FALSE(Atlas->ZoomButton().Down());
  EXPECT_EQ(Atlas->PointerButton().GroupIndex(), 999);
  EXPECT_FALSE(Atlas->PointerButton().Glyph().Empty());
  EXPECT_FALSE(Atlas->ZoomButton().Glyph().Empty());
  // The map fills the 500 by 400 atlas below the panel, so its top is the panel's height.
  EXPECT_EQ(Map().BoundsRect(), (TRect{0, 33, 500, 400}));
  EXPECT_NE(Screen().Cursors(crGeoZoom), nullptr);
  EXPECT_NE(Screen().Cursors(crGeoHand), nullptr);
  EXPECT_EQ(Atlas->NumRegMaps(), 0);
  // Asking for an entry of an empty table yields an empty definition rather than failing.
  EXPECT_EQ(Atlas->GetMapDef(1).MapFName, "");

  Atlas->SetCmdPanelVisible(false);
  EXPECT_EQ(Map().BoundsRect(), (TRect{0, 0, 500, 400}));

  TGeoAtlas Alone(nullptr);
  // Without an owner the atlas is placed at 100, 50 with the same 500 by 400 size.
  EXPECT_EQ(Alone.BoundsRect(), (TRect{100, 50, 600, 450}));
  Form->Show();
  // The atlas replaces the map's own empty-message default.
  EXPECT_EQ(Map().EmptyMsg(), "TGeoAtlas: Empty");
}

TEST_F(GeoAtlas, RegisteringTheSameFileAgainUpdatesItsEntry) {
  const std::string A = WriteMap(Dir, ChainMaps[0], "first caption");
  const std::string B = WriteMap(Dir, ChainMaps[1], "");
  ASSERT_TRUE(Atlas->RegisterMap(A));
  ASSERT_TRUE(Atlas->RegisterMap(B));
  WriteMap(Dir, ChainMaps[0], "second caption");
  // A second registration of A updates entry 1 in place: the count stays 2 and the new caption is
  // read.
  ASSERT_TRUE(Atlas->RegisterMap(A));
  EXPECT_EQ(Atlas->NumRegMaps(), 2);
  EXPECT_EQ(Atlas->GetMapDef(1).Caption, "second caption");
  EXPECT_EQ(Atlas->GetMapDef(1).Resolution, 1000);
  // The bottom-right corner is (LatLow, LongHigh) of the spec 40, 0, 55, 20, that is (40, 20).
  EXPECT_EQ(Atlas->GetMapDef(1).Corners[gcoBottomRight], (TCoords{40, 20}));
  // The list shows captions, or the file name where there is none.
  ASSERT_EQ(Atlas->MapSelector().Items().Count(), 2);
  EXPECT_EQ(Atlas->MapSelector().Items().Strings(0), "second caption");
  // B has no caption, so its line shows the full path that WriteMap returned.
  EXPECT_EQ(Atlas->MapSelector().Items().Strings(1), B);
  // Registering selects nothing.
  EXPECT_EQ(Atlas->MapSelector().ItemIndex(), -1);
}

// A name with capitals is kept as given, so that a file system that tells case apart
// still opens it; another spelling of a registered name is the same entry.
TEST_F(GeoAtlas, NamesCompareWithoutCaseButOpenAsGiven) {
  TMapSpec S = ChainMaps[1];
  S.Name = "Alps";
  const std::string Name = WriteMap(Dir, S);
  ASSERT_TRUE(Atlas->RegisterMap(Name));
  EXPECT_EQ(Atlas->GetMapDef(1).MapFName, Name);
  ASSERT_TRUE(Atlas->SelectMap(1));
  EXPECT_EQ(Map().Caption(), "Alps");
  EXPECT_GT(Map().MapImgWidth(), 0);

  // The same file under a second spelling (a link, as on a file system without case).
  const std::string Other = Dir.File("ALPS.xml");
  std::filesystem::create_symlink(Name, Other);
  ASSERT_TRUE(Atlas->RegisterMap(Other));
  EXPECT_EQ(Atlas->NumRegMaps(), 1);
  // The entry takes the spelling of the latest registration.
  EXPECT_EQ(Atlas->GetMapDef(1).MapFName, Other);
}

TEST_F(GeoAtlas, UnreadableCalibrationsAreNotRegistered) {
  ASSERT_TRUE(Atlas->RegisterMap(WriteMap(Dir, ChainMaps[0])));
  const std::string Corrupt = Dir.File("corrupt.xml");
  testutil::WriteAll(Corrupt, "<geomap sig=\"Tarnwick\" model=\"parabolicip\">\r\n<calline type=\"sideways\" value=\"3\" npoints=\"0\">\r\n</calline>\r\n"
                              "</geomap>\r\n");
  const std::string Empty = Dir.File("empty.xml");
  testutil::WriteAll(Empty, "no calibration here\r\n");
  // Each failure leaves the one good entry. The failures are a missing file, a calibration line
  // with npoints 0, and text with no calibration at all.
  for (const std::string& Name : {Dir.File("missing.xml"), Corrupt, Empty}) {
    EXPECT_FALSE(Atlas->RegisterMap(Name)) << Name;
    EXPECT_EQ(Atlas->NumRegMaps(), 1);
  }
}

TEST_F(GeoAtlas, FullTableRefusesNewNamesAndKeepsUpdatingOldOnes) {
  const std::string First = WriteMap(Dir, ChainMaps[0]);
  ASSERT_TRUE(Atlas->RegisterMap(First));
  const std::string Text = testutil::ReadAll(First);
  // Copies of one calibration under distinct names fill entries 2 to MaxAtlasMaps.
  for (int I = 2; I <= MaxAtlasMaps; ++I) {
    const std::string Name = Dir.File("copy" + std::to_string(I) + ".xml");
    testutil::WriteAll(Name, Text);
    ASSERT_TRUE(Atlas->RegisterMap(Name));
  }
  ASSERT_EQ(Atlas->NumRegMaps(), MaxAtlasMaps);
  const std::string Extra = Dir.File("extra.xml");
  testutil::WriteAll(Extra, Text);
  EXPECT_FALSE(Atlas->RegisterMap(Extra));
  EXPECT_EQ(Atlas->NumRegMaps(), MaxAtlasMaps);
  EXPECT_EQ(Atlas->MapSelector().Items().Count(), MaxAtlasMaps);
  // A name already in the full table still registers, because it updates its entry instead of
  // adding one.
  EXPECT_TRUE(Atlas->RegisterMap(First));
  // A number beyond the table gives an empty definition.
  EXPECT_EQ(Atlas->GetMapDef(MaxAtlasMaps + 1).MapFName, "");
}

TEST_F(GeoAtlas, ZoomsAlongTheResolutionChain) {
  // Smaller than the maps, so that any position of them can come to the centre.
  Atlas->SetBounds(0, 0, 250, 200);
  for (const TMapSpec& S : ChainMaps) ASSERT_TRUE(Atlas->RegisterMap(WriteMap(Dir, S)));
  ASSERT_TRUE(Atlas->SelectMap(1));
  // Each step zooms at (47, 11) from the resolution From. It states whether a map was found and
  // which map number is selected afterwards.
  struct Step {
    bool In;
    double From;
    bool Found;
    int Selected;
  };
  // 460 is finer than 500 by only 8 %, below the least step of 10 %.
  const Step Steps[] = {
      {true, 1000, true, 2}, {true, 500, true, 4}, {true, 100, false, 4},
      {false, 100, true, 3}, {false, 460, true, 2}, {false, 1000, false, 2},
      {true, 0, false, 2},   {true, -5, false, 2},
  };
  // Traced: in from 1000 reaches 500 (map 2). In from 500 skips 460, less than 10 % finer, and
  // reaches 100 (map 4). In from 100 finds nothing finer. Out from 100 and then from 460 steps
  // back through maps 3 and 2. Out from 1000 finds nothing coarser. A From of 0 or -5 finds
  // nothing and leaves map 2.
  for (const Step& S : Steps) {
    const bool Found = S.In ? Atlas->ZoomIn(47, 11, S.From) : Atlas->ZoomOut(47, 11, S.From);
    EXPECT_EQ(Found, S.Found) << S.In << " " << S.From;
    EXPECT_EQ(Atlas->CurrentMapIndex(), S.Selected) << S.In << " " << S.From;
    EXPECT_EQ(Atlas->MapSelector().ItemIndex(), S.Selected - 1);
  }
  // The position comes to the centre of the finer map.
  ASSERT_TRUE(Atlas->ZoomIn(47.2, 10.9, 1000));
  const TCoords C = CentrePosition();
  EXPECT_NEAR(C.Latit, 47.2, 0.03);
  EXPECT_NEAR(C.Longit, 10.9, 0.03);

  // A smaller least step lets 460 follow 500; a position outside every finer map stays.
  Atlas->SetMinResDiff(5);
  // With a least step of 5 %, the 8 % gap suffices, so from 500 the next finer map is 460 (map 3).
  EXPECT_TRUE(Atlas->ZoomIn(47, 11, 500));
  EXPECT_EQ(Atlas->CurrentMapIndex(), 3);
  // Latitude 41 lies south of maps 2 to 4 (44 and above), so no finer map covers it.
  EXPECT_FALSE(Atlas->ZoomIn(41, 1, 1000));
  EXPECT_EQ(Atlas->CurrentMapIndex(), 3);
}

TEST_F(GeoAtlas, SelectingOutsideTheTableFails) {
  ASSERT_TRUE(Atlas->RegisterMap(WriteMap(Dir, ChainMaps[0])));
  // Number 0, a number past the single entry and a negative number all fail, and nothing is
  // loaded.
  EXPECT_FALSE(Atlas->SelectMap(0));
  EXPECT_FALSE(Atlas->SelectMap(2));
  EXPECT_FALSE(Atlas->SelectMap(-1));
  EXPECT_EQ(Atlas->CurrentMapIndex(), 0);
  EXPECT_TRUE(Map().MapImgFile().empty());
}

// A calibration whose image has gone raises the map's error; the map shown, its number and
// its line stay.
TEST_F(GeoAtlas, FailedLoadKeepsTheMapShown) {
  ASSERT_TRUE(Atlas->RegisterMap(WriteMap(Dir, ChainMaps[0])));
  ASSERT_TRUE(Atlas->RegisterMap(WriteMap(Dir, ChainMaps[1])));
  ASSERT_TRUE(Atlas->SelectMap(1));
  std::filesystem::remove(Dir.File("m500.bmp"));
  EXPECT_THROW(Atlas->SelectMap(2), EZYLGeoMapError);
  EXPECT_EQ(Atlas->CurrentMapIndex(), 1);
  EXPECT_EQ(Atlas->MapSelector().ItemIndex(), 0);
  EXPECT_EQ(Map().MapImgFile(), Dir.File("m1000.bmp"));
  // Choosing the failing map's line from the list throws as well, and the list returns to the line
  // of map 1.
  EXPECT_THROW(Atlas->MapSelector().Choose(1), EZYLGeoMapError);
  EXPECT_EQ(Atlas->CurrentMapIndex(), 1);
  EXPECT_EQ(Atlas->MapSelector().ItemIndex(), 0);
}

TEST_F(GeoAtlas, UnregisteringMovesLaterMapsDown) {
  for (const TMapSpec& S : ChainMaps) ASSERT_TRUE(Atlas->RegisterMap(WriteMap(Dir, S)));

  // The map shown goes: the one moving into its number is shown instead.
  ASSERT_TRUE(Atlas->SelectMap(2));
  Atlas->UnregisterMap(2);
  EXPECT_EQ(Atlas->NumRegMaps(), 3);
  // Map 3 moved down to number 2; because it now holds the shown number, it was loaded.
  EXPECT_EQ(Atlas->GetMapDef(2).Caption, "m460");
  EXPECT_EQ(Atlas->CurrentMapIndex(), 2);
  EXPECT_EQ(Map().Caption(), "m460");
  EXPECT_EQ(Atlas->MapSelector().ItemIndex(), 1);
  EXPECT_EQ(Atlas->MapSelector().Items().Strings(1), "m460");

  // A map before the one shown goes: the one shown keeps its line under its new number.
  Atlas->UnregisterMap(1);
  EXPECT_EQ(Atlas->CurrentMapIndex(), 1);
  EXPECT_EQ(Atlas->MapSelector().ItemIndex(), 0);
  EXPECT_EQ(Atlas->MapSelector().Text(), "m460");
  // Only 460 and 100 remain, as numbers 1 and 2; number 3 is now empty.
  EXPECT_EQ(Atlas->GetMapDef(3).MapFName, "");

  // The last map is the one shown: no line is selected and the map keeps its data.
  ASSERT_TRUE(Atlas->SelectMap(2));
  Atlas->UnregisterMap(2);
  EXPECT_EQ(Atlas->NumRegMaps(), 1);
  EXPECT_EQ(Atlas->MapSelector().ItemIndex(), -1);
  EXPECT_EQ(Atlas->CurrentMapIndex(), 0);
  EXPECT_EQ(Map().Caption(), "m100");
  EXPECT_FALSE(Map().MapImgFile().empty());

  // Number 0 and a number past the last entry are ignored.
  Atlas->UnregisterMap(0);
  Atlas->UnregisterMap(2);
  EXPECT_EQ(Atlas->NumRegMaps(), 1);
}

TEST_F(GeoAtlas, ChoosingFromTheListLoadsTheMap) {
  for (const TMapSpec& S : ChainMaps) ASSERT_TRUE(Atlas->RegisterMap(WriteMap(Dir, S)));
  int Changes = 0;
  // The handler runs after the map is loaded, since the caption is already m460 when it fires.
  Atlas->OnCBoxMapsChange = [&](TObject* Sender) {
    EXPECT_EQ(Sender, Atlas);
    EXPECT_EQ(Map().Caption(), "m460");
    ++Changes;
  };
  Atlas->MapSelector().Choose(2);
  EXPECT_EQ(Changes, 1);
  EXPECT_EQ(Atlas->CurrentMapIndex(), 3);
}

// The calibration names an image elsewhere; the copy beside the calibration is the one
// shown.
TEST_F(GeoAtlas, MapImagesAreTakenFromBesideTheirCalibration) {
  TTempDir Elsewhere;
  TMapSpec S = ChainMaps[1];
  const std::string Cal = WriteMap(Dir, S);
  // Elsewhere gets a calibration and a 50 by 50 image of the same name. That image's full path
  // then replaces the quoted name in Cal, yet the image read is the one beside Cal.
  WriteMap(Elsewhere, TMapSpec{S.Name, 0, 0, 1, 1, 1, 50, 50});
  std::string Text = testutil::ReadAll(Cal);
  const std::string Quoted = "\"m500.bmp\"";
  ASSERT_NE(Text.find(Quoted), std::string::npos);
  Text.replace(Text.find(Quoted), Quoted.size(), "\"" + Elsewhere.File("m500.bmp") + "\"");
  testutil::WriteAll(Cal, Text);
  ASSERT_TRUE(Atlas->RegisterMap(Cal));
  ASSERT_TRUE(Atlas->SelectMap(1));
  EXPECT_EQ(Map().MapImgWidth(), S.W);
  EXPECT_EQ(Map().MapImgHeight(), S.H);
}

TEST_F(GeoAtlas, ModeButtonsSetCursorAndPanning) {
  std::vector<std::string> Calls;
  Atlas->OnClick = [&](TObject*) { Calls.push_back("click"); };
  Atlas->OnZoomButClick = [&](TObject*) { Calls.push_back("zoom"); };
  Atlas->OnPointerButClick = [&](TObject*) { Calls.push_back("pointer"); };
  // With the panel at the form's top, x 40 falls on the zoom button (32 to 58) and the later x 10
  // on the pointer button (3 to 29).
  Form->HandleMouseDown(mbLeft, ssLeft, 40, 10);
  Form->HandleMouseUp(mbLeft, 0, 40, 10);
  EXPECT_TRUE(Atlas->ZoomButton().Down());
  EXPECT_FALSE(Atlas->PointerButton().Down());
  EXPECT_EQ(Atlas->Cursor(), crGeoZoom);
  EXPECT_FALSE(Map().AllowPan());
  Form->HandleMouseDown(mbLeft, ssLeft, 10, 10);
  Form->HandleMouseUp(mbLeft, 0, 10, 10);
  EXPECT_TRUE(Atlas->PointerButton().Down());
  EXPECT_EQ(Atlas->Cursor(), crGeoHand);
  EXPECT_TRUE(Map().AllowPan());
  // OnClick fires before the handler of the button that was pressed.
  EXPECT_EQ(Calls, (std::vector<std::string>{"click", "zoom", "click", "pointer"}));
}

TEST_F(GeoAtlas, ClicksInZoomModeSwitchMaps) {
  Atlas->SetBounds(0, 0, 250, 200);
  for (const TMapSpec& S : ChainMaps) ASSERT_TRUE(Atlas->RegisterMap(WriteMap(Dir, S)));
  ASSERT_TRUE(Atlas->SelectMap(1));
  std::vector<TPoint> Downs;
  Atlas->OnMouseDown = [&](TObject* Sender, TMouseButton, TShiftState, int X, int Y) {
    EXPECT_EQ(Sender, Atlas);
    Downs.push_back({X, Y});
  };
  int Ups = 0, Moves = 0, Clicks = 0;
  Atlas->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { ++Ups; };
  Atlas->OnMouseMove = [&](TObject*, TShiftState, int, int) { ++Moves; };
  Atlas->OnClick = [&](TObject*) { ++Clicks; };
  int X = 0, Y = 0;
  ASSERT_TRUE(Map().CalcPixelCoords(47, 11, X, Y));
  // Where is the point of (47, 11) in the map control's coordinates, which OnMouseDown reports
  // even though the form received the press.
  const TPoint Where = Map().MapImageToControl({X, Y});

  // Pointer mode: the events arrive, the map stays.
  const TPoint F = MapToForm(Where);
  Form->HandleMouseMove(0, F.X, F.Y);
  Form->HandleMouseDown(mbLeft, ssLeft, F.X, F.Y);
  Form->HandleMouseUp(mbLeft, 0, F.X, F.Y);
  EXPECT_EQ(Atlas->CurrentMapIndex(), 1);
  ASSERT_EQ(Downs.size(), 1u);
  EXPECT_EQ(Downs[0], Where);
  EXPECT_EQ(Ups, 1);
  EXPECT_GE(Moves, 1);
  EXPECT_EQ(Clicks, 1);

  Atlas->ZoomButton().Click();
  Clicks = 0;
  Form->HandleMouseDown(mbLeft, ssLeft, F.X, F.Y);
  Form->HandleMouseUp(mbLeft, 0, F.X, F.Y);
  // In zoom mode a left click zooms in at the clicked position: map 1 at 1000 m goes to map 2 at
  // 500 m.
  EXPECT_EQ(Atlas->CurrentMapIndex(), 2);
  const TCoords C = CentrePosition();
  // Within a pixel of the coarse map clicked on.
  EXPECT_NEAR(C.Latit, 47, 0.06);
  EXPECT_NEAR(C.Longit, 11, 0.06);

  // Any other button goes back to the coarser map, from the centre just reached.
  const TPoint Centre = MapToForm({Map().Width() / 2, Map().Height() / 2});
  // The right button, pressed at the control's centre, zooms back out to map 1.
  Form->HandleMouseDown(mbRight, ssRight, Centre.X, Centre.Y);
  Form->HandleMouseUp(mbRight, 0, Centre.X, Centre.Y);
  EXPECT_EQ(Atlas->CurrentMapIndex(), 1);

  // Outside the calibrated area of the map shown there is no position to zoom to.
  Map().Clear();
  Form->HandleMouseDown(mbLeft, ssLeft, Centre.X, Centre.Y);
  Form->HandleMouseUp(mbLeft, 0, Centre.X, Centre.Y);
  // The left click finds no position, so map 1 stays.
  EXPECT_EQ(Atlas->CurrentMapIndex(), 1);
}

// Outlines follow the view's magnification and position, and leave out the map shown.
TEST_F(GeoAtlas, OutlinesOfTheOtherMapsFollowTheView) {
  // Big's image is 800 by 600 pixels. Small's corners (48, 9) and (46, 12) are its top-left and
  // bottom-right.
  TMapSpec Big{"big", 40, 0, 55, 20, 1000, 800, 600};
  TMapSpec Small{"small", 46, 9, 48, 12, 100};
  ASSERT_TRUE(Atlas->RegisterMap(WriteMap(Dir, Big)));
  ASSERT_TRUE(Atlas->RegisterMap(WriteMap(Dir, Small)));
  ASSERT_TRUE(Atlas->SelectMap(1));
  Atlas->SetMapOutlineColor(clRed);
  for (const double Mag : {1.0, 2.0}) {
    Map().SetMagnification(Mag);
    Map().SetTopLeft({300, 250});
    Map().Repaint();
    int X = 0, Y = 0;
    ASSERT_TRUE(Map().CalcPixelCoords(48, 9, X, Y));
    const TPoint TL = Map().MapImageToControl({X, Y});
    ASSERT_TRUE(Map().CalcPixelCoords(46, 12, X, Y));
    const TPoint BR = Map().MapImageToControl({X, Y});
    TBitmap& S = Map().Surface();
    const auto Red = [&](int Px, int Py) { return S.Canvas().Pixel(Px, Py) == clRed; };
    // The midpoints of the top, left and bottom edges of Small's outline are red, but its centre
    // is not, so the outline is drawn unfilled.
    EXPECT_TRUE(Red((TL.X + BR.X) / 2, TL.Y)) << Mag;
    EXPECT_TRUE(Red(TL.X, (TL.Y + BR.Y) / 2)) << Mag;
    EXPECT_TRUE(Red((TL.X + BR.X) / 2, BR.Y)) << Mag;
    EXPECT_FALSE(Red((TL.X + BR.X) / 2, (TL.Y + BR.Y) / 2)) << Mag;
    // The shown map's own edge carries no outline.
    const TPoint Edge = Map().MapImageToControl({Big.W - 1, 300});
    // Big's right edge is checked only where it falls inside the control at this magnification.
    if (Edge.X < Map().Width()) {
      EXPECT_FALSE(Red(Edge.X, Edge.Y)) << Mag;
    }
  }
  Atlas->SetMapOutlineVisible(false);
  TBitmap& S = Map().Surface();
  int Reds = 0;
  for (int Y = 0; Y < S.Height(); ++Y)
    for (int X = 0; X < S.Width(); ++X) Reds += S.Canvas().Pixel(X, Y) == clRed;
  // With outlines hidden, no pixel of the surface is red.
  EXPECT_EQ(Reds, 0);
}

TEST_F(GeoAtlas, PublishedPropertiesRoundTrip) {
  RegisterGeoAtlasClasses();
  Atlas->SetName("Atlas1");
  Atlas->SetMapOutlineColor(clRed);
  Atlas->SetMapOutlineVisible(false);
  Atlas->SetMinResDiff(25);
  Atlas->SetCmdPanelVisible(false);
  const std::string Text = WriteComponentText(*Form);
  // Only the atlas's own properties are written; the embedded map appears nowhere in the text.
  EXPECT_NE(Text.find("MapOutlineColor = clRed"), std::string::npos) << Text;
  EXPECT_EQ(Text.find("TGeoMap"), std::string::npos) << Text;

  TForm Copy(nullptr);
  auto* Other = new TGeoAtlas(&Copy);
  Other->SetParent(&Copy);
  // It carries the same name as the atlas that was written, so the text's properties apply to it.
  Other->SetName("Atlas1");
  ReadComponentText(Text, Copy);
  EXPECT_EQ(Other->MapOutlineColor(), clRed);
  EXPECT_FALSE(Other->MapOutlineVisible());
  EXPECT_EQ(Other->MinResDiff(), 25);
  EXPECT_FALSE(Other->CmdPanelVisible());
}

// Three maps cut from the world picture of xplanet, as a person sees the atlas: the world
// with the outlines of Europe and the Alps. ZYL_ATLAS_SHOT names a PNG to write it to.
TEST_F(GeoAtlas, WorldWithRegionalMapsLooksRight) {
  const std::string Earth = "/usr/share/xplanet/images/earth.jpg";
  if (!FileExists(Earth)) GTEST_SKIP() << "no " << Earth;
  TJPEGImage Jpeg;
  Jpeg.LoadFromFile(Earth);
  TBitmap World;
  World.Assign(&Jpeg);
  // The world picture is taken as 360 degrees wide, with longitude -180 at x 0 and latitude 90 at
  // y 0.
  const double Ppd = World.Width() / 360.0;  // pixels per degree
  struct TCut {
    std::string Name, Caption;
    double LatLow, LongLow, LatHigh, LongHigh;
    double Enlarge;
  };
  const TCut Cuts[] = {{"world", "World", -90, -180, 90, 180, 0.5},
                       {"europe", "Europe (enlarged 2x)", 34, -12, 64, 36, 2},
                       {"alps", "Alps (enlarged 6x)", 43, 4, 49, 17, 6}};
  for (const TCut& Cut : Cuts) {
    // For a picture 3600 pixels wide (10 per degree), the Alps cut is 1840, 410 to 1970, 470,
    // enlarged 6 times to 780 by 360.
    const TRect Src{static_cast<int>((Cut.LongLow + 180) * Ppd), static_cast<int>((90 - Cut.LatHigh) * Ppd),
                    static_cast<int>((Cut.LongHigh + 180) * Ppd), static_cast<int>((90 - Cut.LatLow) * Ppd)};
    const int W = static_cast<int>((Src.Right - Src.Left) * Cut.Enlarge);
    const int H = static_cast<int>((Src.Bottom - Src.Top) * Cut.Enlarge);
    TBitmap Piece(W, H);
    Piece.Canvas().CopyRect({0, 0, W, H}, World.Canvas(), Src);
    TGeoMap Cal(nullptr);
    Cal.SetMapBitmap(Piece);
    Cal.SetCalibModel(cmEquiRect);
    // The four image corners, at pixels 0 and W-1, H-1, are calibrated in the equirectangular
    // model.
    Cal.AddCalibPoint(Cut.LatHigh, Cut.LongLow, 0, 0);
    Cal.AddCalibPoint(Cut.LatLow, Cut.LongLow, 0, H - 1);
    Cal.AddCalibPoint(Cut.LatLow, Cut.LongHigh, W - 1, H - 1);
    Cal.AddCalibPoint(Cut.LatHigh, Cut.LongHigh, W - 1, 0);
    Cal.SetCaption(Cut.Caption);
    Cal.RecalcCalibration();
    Cal.SaveMap(Dir.File(Cut.Name), "");
    ASSERT_TRUE(Atlas->RegisterMap(Dir.File(Cut.Name + ".xml")));
  }
  // More enlargement means fewer metres per pixel, so the maps rank World, Europe, Alps from
  // coarse to fine.
  EXPECT_GT(Atlas->GetMapDef(1).Resolution, Atlas->GetMapDef(2).Resolution);
  EXPECT_GT(Atlas->GetMapDef(2).Resolution, Atlas->GetMapDef(3).Resolution);
  Form->SetBounds(0, 0, 700, 420);
  Atlas->SetBounds(0, 0, 700, 420);
  Form->Show();
  ASSERT_TRUE(Atlas->SelectMap(1));
  Atlas->SetMapOutlineColor(clYellow);
  Map().BringLocationToCenter(45, 10);

  TBitmap Shot(Atlas->Width(), Atlas->Height());
  Form->UpdateSurfaces();
  Atlas->PaintTo(Shot.Canvas(), {0, 0});
  int X = 0, Y = 0;
  ASSERT_TRUE(Map().CalcPixelCoords(49, 4, X, Y));
  const TPoint AlpsTopLeft = Map().ClientToForm(Map().MapImageToControl({X, Y}));
  // The point two pixels in from the Alps outline's top-left corner lies on its top edge, which is
  // drawn yellow.
  EXPECT_EQ(Shot.Canvas().Pixel(AlpsTopLeft.X + 2, AlpsTopLeft.Y), clYellow);
  if (const char* Out = std::getenv("ZYL_ATLAS_SHOT")) SavePngToFile(Shot, Out);

  // One click in zoom mode on the Alps goes to Europe, the next to the Alps.
  Atlas->ZoomButton().Click();
  ASSERT_TRUE(Map().CalcPixelCoords(46.5, 10.5, X, Y));
  const TPoint Click = Map().ClientToForm(Map().MapImageToControl({X, Y}));
  Form->HandleMouseDown(mbLeft, ssLeft, Click.X, Click.Y);
  Form->HandleMouseUp(mbLeft, 0, Click.X, Click.Y);
  // A click on the Alps in World reaches Europe, the next finer map covering that point, not the
  // Alps.
  EXPECT_EQ(Map().Caption(), "Europe (enlarged 2x)");
}

}  // namespace
}  // namespace zyl
