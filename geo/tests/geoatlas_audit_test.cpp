// The atlas as its users meet it: outlines that match the map shown, zoom choices at the
// edges of the rules, events that arrive from the map, moved calibrations and the stored
// defaults.

#include <gtest/gtest.h>

#include "geo/ZYL_geoatlas.h"
#include "geo/tests/GeoAtlasTestUtil.h"
#include "platform/core/FormDescription.h"
#include "platform/graphics/Canvas.h"
#include "platform/ui/TComboBox.h"

#include <climits>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace zyl {
namespace {

using testutil::TMapSpec;
using testutil::WriteMap;

class GeoAtlasAudit : public testutil::TAtlasFixture {
protected:
  // Whether the control pixel halfway along the parallel Lat from LongLow to LongHigh
  // carries the outline colour.
  bool OutlineOn(double Lat, double LongLow, double LongHigh) {
    int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    if (!Map().CalcPixelCoords(Lat, LongLow, X1, Y1) || !Map().CalcPixelCoords(Lat, LongHigh, X2, Y2))
      return false;
    const TPoint P = Map().MapImageToControl(TPoint{(X1 + X2) / 2, Y1});
    return Map().Surface().Canvas().Pixel(P.X, P.Y) == Atlas->MapOutlineColor();
  }
};

const TMapSpec Big{"big", 40, 0, 55, 20, 1000};
const TMapSpec Small{"small", 46, 9, 48, 12, 100};
const TMapSpec Third{"third", 42, 2, 44, 6, 200};

// The frame a load paints comes before the calibration is fitted and before the list
// shows the new line; the outlines must be those of the finished selection, and a map
// registered or updated while another is shown shows its outline at once.
TEST_F(GeoAtlasAudit, OutlinesMatchTheMapShownAfterEveryChange) {
  ASSERT_TRUE(Atlas->RegisterMap(WriteMap(Dir, Big)));
  ASSERT_TRUE(Atlas->RegisterMap(WriteMap(Dir, Small)));
  Atlas->SetMapOutlineColor(clRed);

  ASSERT_TRUE(Atlas->SelectMap(1));
  EXPECT_TRUE(OutlineOn(48, 9, 12)) << "outline of a map after SelectMap";

  ASSERT_TRUE(Atlas->RegisterMap(WriteMap(Dir, Third)));
  EXPECT_TRUE(OutlineOn(44, 2, 6)) << "outline of a map registered while another is shown";

  TMapSpec Taller = Small;
  Taller.LatHigh = 49;
  ASSERT_TRUE(Atlas->RegisterMap(WriteMap(Dir, Taller)));
  EXPECT_TRUE(OutlineOn(49, 9, 12)) << "outline of an updated entry";
  EXPECT_FALSE(OutlineOn(48, 9, 12)) << "old outline of an updated entry";

  // Shown: the small map. Its own edge carries no outline.
  ASSERT_TRUE(Atlas->SelectMap(2));
  ASSERT_EQ(Map().TopLeft(), (TPoint{0, 0}));
  EXPECT_NE(Map().Surface().Canvas().Pixel(Small.W / 2, 0), clRed);

  // Back to the big map through the list.
  Atlas->MapSelector().Choose(0);
  ASSERT_EQ(Atlas->CurrentMapIndex(), 1);
  EXPECT_TRUE(OutlineOn(49, 9, 12)) << "outline of a map after choosing from the list";
  EXPECT_TRUE(OutlineOn(44, 2, 6)) << "outline of a map after choosing from the list";
}

TEST_F(GeoAtlasAudit, UnregisteringALaterMapKeepsTheMapShownAndDropsItsOutline) {
  for (const TMapSpec& S : {Big, Small, Third}) ASSERT_TRUE(Atlas->RegisterMap(WriteMap(Dir, S)));
  Atlas->SetMapOutlineColor(clRed);
  ASSERT_TRUE(Atlas->SelectMap(1));
  ASSERT_TRUE(OutlineOn(44, 2, 6));
  Atlas->UnregisterMap(3);
  EXPECT_EQ(Atlas->CurrentMapIndex(), 1);
  EXPECT_EQ(Atlas->MapSelector().ItemIndex(), 0);
  EXPECT_EQ(Map().Caption(), "big");
  EXPECT_FALSE(OutlineOn(44, 2, 6));
  EXPECT_TRUE(OutlineOn(48, 9, 12));
}

// Which registered map a zoom goes to, for the edges of the rules. Maps "in" contain
// (47, 11); the others lie elsewhere.
TEST_F(GeoAtlasAudit, ZoomChoosesByResolutionAtTheEdgesOfTheRules) {
  struct TMapRes {
    double Res;
    bool In = true;
  };
  struct TCase {
    const char* What;
    std::vector<TMapRes> Maps;
    bool ZoomIn;
    double From;
    int Expected;  // 0: nothing found
    double MinResDiff = 10;
  };
  const double NaN = std::numeric_limits<double>::quiet_NaN();
  const TCase Cases[] = {
      {"ties in: the first wins", {{1000}, {500}, {500}}, true, 1000, 2},
      {"ties out: the first wins", {{100}, {500}, {500}}, false, 100, 2},
      {"a map without resolution is not finer", {{1000}, {0}}, true, 1000, 0},
      {"a map of 1e10 or more is not coarser", {{100}, {2e10}}, false, 100, 0},
      {"exactly MinResDiff finer is not enough", {{1000}, {900}}, true, 1000, 0},
      {"just over MinResDiff finer is", {{1000}, {899}}, true, 1000, 2},
      {"the coarsest of the finer maps", {{1000}, {100}, {500}}, true, 1000, 3},
      {"a finer map elsewhere", {{1000}, {500, false}}, true, 1000, 0},
      {"a coarser map elsewhere", {{100}, {1000, false}}, false, 100, 0},
      {"a coarser map is not zoomed in to", {{500}, {1000}}, true, 500, 0},
      {"a resolution that is no number", {{1000}, {500}}, true, NaN, 0},
      {"zooming out with no resolution takes the finest", {{1000}, {500}}, false, 0, 2},
      {"MinResDiff 0 takes any finer map", {{1000}, {999}}, true, 1000, 2, 0},
  };
  int N = 0;
  for (const TCase& C : Cases) {
    TGeoAtlas A(nullptr);
    A.SetBounds(0, 0, 120, 100);
    A.SetMinResDiff(C.MinResDiff);
    for (const TMapRes& M : C.Maps) {
      TMapSpec S = M.In ? TMapSpec{"", 44, 8, 50, 14, M.Res, 40, 30} : TMapSpec{"", 0, 0, 5, 5, M.Res, 40, 30};
      S.Name = "z" + std::to_string(++N);
      ASSERT_TRUE(A.RegisterMap(WriteMap(Dir, S))) << C.What;
    }
    const bool Found = C.ZoomIn ? A.ZoomIn(47, 11, C.From) : A.ZoomOut(47, 11, C.From);
    EXPECT_EQ(Found, C.Expected != 0) << C.What;
    EXPECT_EQ(A.CurrentMapIndex(), C.Expected) << C.What;
    EXPECT_EQ(A.MapSelector().ItemIndex(), C.Expected - 1) << C.What;
  }
}

TEST_F(GeoAtlasAudit, NamesThatAreNoCalibrationAndEntriesOutsideTheTable) {
  ASSERT_TRUE(Atlas->RegisterMap(WriteMap(Dir, Small)));
  for (const std::string& Name : {std::string(), Dir.Path.string(), Dir.File("small.bmp")}) {
    EXPECT_FALSE(Atlas->RegisterMap(Name)) << Name;
    EXPECT_EQ(Atlas->NumRegMaps(), 1);
  }
  for (const int I : {INT_MIN, -1, 0, 2, MaxAtlasMaps, MaxAtlasMaps + 1, INT_MAX}) {
    const TMapDefinition D = Atlas->GetMapDef(I);
    EXPECT_TRUE(D.MapFName.empty() && D.Caption.empty() && D.Resolution == 0) << I;
  }
  EXPECT_EQ(Atlas->GetMapDef(1).Caption, "small");
}

// The map's mouse, click and double-click events reach the host as the atlas's, with the
// atlas as sender and the map's coordinates.
TEST_F(GeoAtlasAudit, MouseEventsOfTheMapArriveAsTheAtlassOwn) {
  ASSERT_TRUE(Atlas->RegisterMap(WriteMap(Dir, Big)));
  ASSERT_TRUE(Atlas->SelectMap(1));
  std::vector<std::string> Seen;
  const auto Where = [&](const char* What, TObject* Sender, int X, int Y) {
    EXPECT_EQ(Sender, Atlas) << What;
    Seen.push_back(std::string(What) + " " + std::to_string(X) + "," + std::to_string(Y));
  };
  Atlas->OnMouseDown = [&](TObject* S, TMouseButton, TShiftState, int X, int Y) { Where("down", S, X, Y); };
  Atlas->OnMouseUp = [&](TObject* S, TMouseButton, TShiftState, int X, int Y) { Where("up", S, X, Y); };
  Atlas->OnMouseMove = [&](TObject* S, TShiftState, int X, int Y) { Where("move", S, X, Y); };
  Atlas->OnClick = [&](TObject* S) { Where("click", S, 0, 0); };
  Atlas->OnDblClick = [&](TObject* S) { Where("dblclick", S, 0, 0); };
  const TPoint F = MapToForm({50, 60});
  Form->HandleMouseMove(0, F.X, F.Y);
  Form->HandleMouseDown(mbLeft, ssLeft, F.X, F.Y);
  Form->HandleMouseUp(mbLeft, 0, F.X, F.Y);
  Form->HandleDoubleClick(mbLeft, ssLeft, F.X, F.Y);
  Form->HandleMouseUp(mbLeft, 0, F.X, F.Y);
  EXPECT_EQ(Seen, (std::vector<std::string>{"move 50,60", "down 50,60", "click 0,0", "up 50,60", "dblclick 0,0",
                                            "down 50,60", "up 50,60"}));
  EXPECT_EQ(Atlas->CurrentMapIndex(), 1);
}

// A calibration moved together with its image names a directory that is gone; the image
// beside it is the one shown.
TEST_F(GeoAtlasAudit, MovedCalibrationFindsItsImageBesideIt) {
  const std::string Cal = WriteMap(Dir, Small);
  std::string Text = testutil::ReadAll(Cal);
  const std::string Quoted = "\"small.bmp\"";
  ASSERT_NE(Text.find(Quoted), std::string::npos);
  Text.replace(Text.find(Quoted), Quoted.size(), "\"/gone/with/the/old/disk/small.bmp\"");
  testutil::WriteAll(Cal, Text);
  ASSERT_TRUE(Atlas->RegisterMap(Cal));
  ASSERT_TRUE(Atlas->SelectMap(1));
  EXPECT_EQ(Map().MapImgWidth(), Small.W);
  // An image cleared by the host stays cleared; the directory alone is no image.
  Map().SetMapImgFile("");
  EXPECT_EQ(Map().MapImgFile(), "");
}

TEST_F(GeoAtlasAudit, DefaultsAreThoseOfTheControlAndAreNotStored) {
  RegisterGeoAtlasClasses();
  EXPECT_EQ(Atlas->MapOutlineColor(), clBlue);
  EXPECT_TRUE(Atlas->MapOutlineVisible());
  EXPECT_EQ(Atlas->MinResDiff(), 10.0);
  EXPECT_TRUE(Atlas->CmdPanelVisible());
  TGeoAtlas Alone(nullptr);
  EXPECT_EQ(Alone.Align(), alNone);
  Atlas->SetName("Atlas1");
  const std::string Text = WriteComponentText(*Form);
  for (const char* Name : {"MapOutlineColor", "MapOutlineVisible", "MinResDiff", "CmdPanelVisible"})
    EXPECT_EQ(Text.find(Name), std::string::npos) << Name << "\n" << Text;
}

// Removed from a form on screen with a map loaded: the map, list and buttons go with it.
TEST_F(GeoAtlasAudit, RemovedFromAFormOnScreenWithAMapLoaded) {
  ASSERT_TRUE(Atlas->RegisterMap(WriteMap(Dir, Big)));
  ASSERT_TRUE(Atlas->RegisterMap(WriteMap(Dir, Small)));
  Form->Show();
  ASSERT_TRUE(Atlas->SelectMap(1));
  delete Atlas;
  Atlas = nullptr;
  Form->UpdateSurfaces();
  EXPECT_EQ(Form->ControlCount(), 0);
}

}  // namespace
}  // namespace zyl
