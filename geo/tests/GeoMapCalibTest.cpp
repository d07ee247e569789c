/*
 * Exercises the calibration tables of a standalone TGeoMap: the state of a new control, the
 * exceptions for a call form the current model refuses, the capacity of the graticule-line and
 * quad tables, removal by nearest pixel or by exact entry with a one-step undo, the two kinds of
 * clearing, and the clamping of a record set by the host. After each step the tests read the
 * tables back through CalibData(), so stored counts and order are checked, not only return values.
 * The last tests cover the click position seen from OnMouseDown and the published CalibModel
 * property.
 */
#include <gtest/gtest.h>

#include "geo/tests/GeoMapTestUtil.h"
#include "platform/core/Properties.h"

namespace zyl {
namespace {

class GeoMapCalib : public ::testing::Test {
protected:
  // The name is part of every message checked in WrongModelRaisesTheExactMessages.
  GeoMapCalib() { Map.SetName("GM"); }
  TGeoMap Map{nullptr};
};

TEST_F(GeoMapCalib, NewControlHasNoModelAndEmptyTables) {
  EXPECT_EQ(Map.CalibModel(), cmUndefined);
  EXPECT_EQ(Map.CalibData().NumCalLines, 0);
  EXPECT_EQ(Map.CalibData().NumCalQuads, 0);
  EXPECT_EQ(Map.Width(), 500);
  EXPECT_EQ(Map.Height(), 400);
}

// Each case pairs a model with a call form it refuses: the graticule forms under cmEquiRect, cmUTM
// and cmUndefined, the latitude/longitude form under cmParabolicIp and cmUndefined.
TEST_F(GeoMapCalib, WrongModelRaisesTheExactMessages) {
  struct Case {
    TCalibModel Model;
    // Captures the fixture's map by reference, so the call acts on the map after the loop has set
    // the model.
    std::function<void()> Call;
    const char* Message;
  };
  const char* Add = "Component \"GM\": current calibration model does not support this version of AddCalibPoint";
  const char* Remove = "Component \"GM\": current calibration model does not support this version of RemoveCalibPoint";
  const Case Cases[] = {
      {cmEquiRect, [&] { Map.AddCalibPoint(gtlMeridian, 10.0, 1, 2); }, Add},
      {cmUndefined, [&] { Map.AddCalibPoint(gtlParallel, 10.0, 1, 2); }, Add},
      {cmParabolicIp, [&] { Map.AddCalibPoint(47.0, 11.0, 1, 2); }, Add},
      {cmUndefined, [&] { Map.AddCalibPoint(47.0, 11.0, 1, 2); }, Add},
      {cmUTM, [&] { Map.RemoveCalibPoint(gtlMeridian, 10.0, 1, 2); }, Remove},
      {cmUndefined, [&] { Map.RemoveCalibPoint(gtlMeridian, 10.0, 1, 2); }, Remove},
  };
  for (const Case& C : Cases) {
    Map.SetCalibModel(C.Model);
    try {
      C.Call();
      ADD_FAILURE() << "no error for model " << int(C.Model);
    } catch (const EZYLGeoMapError& E) {
      EXPECT_STREQ(E.what(), C.Message);
    }
    // A refused call leaves both tables empty, so nothing is stored before the exception.
    EXPECT_EQ(Map.CalibData().NumCalLines, 0);
    EXPECT_EQ(Map.CalibData().NumCalQuads, 0);
  }
}

// Lines are told apart by kind and exact value: ten points fill a line, and MaxCalLines lines fill
// the table, after which only new lines are refused.
TEST_F(GeoMapCalib, GraticuleLinesMatchExactlyAndStopAtTheirLimits) {
  Map.SetCalibModel(cmParabolicIp);
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(Map.AddCalibPoint(gtlMeridian, 10.000000001, i, 2 * i));
  EXPECT_FALSE(Map.AddCalibPoint(gtlMeridian, 10.000000001, 99, 99));  // eleventh point
  EXPECT_EQ(Map.CalibData().CalLines[0].NumPoints, 10);
  // 10.0 is not the stored 10.000000001, and a parallel is not a meridian.
  EXPECT_TRUE(Map.AddCalibPoint(gtlMeridian, 10.0, 5, 5));
  EXPECT_TRUE(Map.AddCalibPoint(gtlParallel, 10.000000001, 5, 5));
  // Three lines now: meridian 10.000000001, meridian 10.0 and parallel 10.000000001.
  EXPECT_EQ(Map.CalibData().NumCalLines, 3);
  // v starts at 3, adding MaxCalLines - 3 new parallels (4.5, 6.0, ...), which with the three
  // above fill the table.
  for (int v = 3; v < MaxCalLines; ++v) EXPECT_TRUE(Map.AddCalibPoint(gtlParallel, v * 1.5, 1, 1));
  EXPECT_EQ(Map.CalibData().NumCalLines, 25);
  EXPECT_FALSE(Map.AddCalibPoint(gtlParallel, 1000.0, 1, 1));  // no 26th line
  EXPECT_EQ(Map.CalibData().NumCalLines, 25);
  EXPECT_TRUE(Map.AddCalibPoint(gtlParallel, 4.5, 2, 2));  // an existing line still takes points
}

TEST_F(GeoMapCalib, QuadTableHoldsTwoHundred) {
  Map.SetCalibModel(cmEquiRect);
  for (int i = 0; i < MaxCalQuads; ++i) ASSERT_TRUE(Map.AddCalibPoint(i * 0.1, i * 0.2, i, i + 1));
  EXPECT_FALSE(Map.AddCalibPoint(1.0, 2.0, 3, 4));
  EXPECT_EQ(Map.CalibData().NumCalQuads, MaxCalQuads);
  EXPECT_FALSE(Map.AddCalibPoint(5300000.0, 600000.0, 33, 1, 1));  // the UTM form stores nothing
  EXPECT_EQ(Map.CalibData().NumCalQuads, MaxCalQuads);
}

// From (5, 0) the quads at (0, 0) and (10, 0) are both 5 pixels away, and the first in table order
// goes. The gap is filled with the last entry, and the undo store holds a single point, so the
// second restore adds nothing.
TEST_F(GeoMapCalib, NearestQuadRemovalTakesTheFirstOfEquallyNearAndUndoesOnce) {
  Map.SetCalibModel(cmBiquadraticPn);
  Map.AddCalibPoint(1.0, 1.0, 0, 0);
  Map.AddCalibPoint(2.0, 2.0, 10, 0);  // same distance from (5, 0) as the first
  Map.AddCalibPoint(3.0, 3.0, 50, 50);
  EXPECT_TRUE(Map.RemoveCalibPoint(5, 0));
  const TCalibData& D = Map.CalibData();
  ASSERT_EQ(D.NumCalQuads, 2);
  EXPECT_EQ(D.CalQuads[0], (TCalQuad{3.0, 3.0, 50, 50}));  // the last moved into the gap
  EXPECT_EQ(D.CalQuads[1], (TCalQuad{2.0, 2.0, 10, 0}));
  Map.RestoreLastDeletedCalPoint();
  Map.RestoreLastDeletedCalPoint();
  ASSERT_EQ(D.NumCalQuads, 3);
  EXPECT_EQ(D.CalQuads[2], (TCalQuad{1.0, 1.0, 0, 0}));  // appended, not put back
  // Nearest-pixel removal takes a point however far away it lies, so the loop empties the table
  // and then returns false.
  while (Map.RemoveCalibPoint(0, 0)) {}
  EXPECT_EQ(D.NumCalQuads, 0);
  EXPECT_FALSE(Map.RemoveCalibPoint(0, 0));
}

TEST_F(GeoMapCalib, GraticulePointRemoval) {
  Map.SetCalibModel(cmParabolicIp);
  Map.AddCalibPoint(gtlMeridian, 10.0, 1, 1);
  Map.AddCalibPoint(gtlParallel, 20.0, 2, 2);
  Map.AddCalibPoint(gtlParallel, 20.0, 3, 3);
  Map.AddCalibPoint(gtlMeridian, 30.0, 4, 4);
  const TCalibData& D = Map.CalibData();
  // A pixel that is not on the line, and a value that is not stored, remove nothing.
  EXPECT_FALSE(Map.RemoveCalibPoint(gtlParallel, 20.0, 1, 1));
  EXPECT_FALSE(Map.RemoveCalibPoint(gtlParallel, 10.0, 1, 1));
  // The only point of the first line goes, and the last line moves into its slot.
  EXPECT_TRUE(Map.RemoveCalibPoint(gtlMeridian, 10.0, 1, 1));
  ASSERT_EQ(D.NumCalLines, 2);
  EXPECT_EQ(D.CalLines[0].LineValue, 30.0);
  // The exact form leaves nothing to restore.
  Map.RestoreLastDeletedCalPoint();
  EXPECT_EQ(D.NumCalLines, 2);
  // The nearest form keeps the point for one undo.
  EXPECT_TRUE(Map.RemoveCalibPoint(3, 2));
  ASSERT_EQ(D.CalLines[1].NumPoints, 1);
  EXPECT_EQ(D.CalLines[1].CalPoints[0], (TPoint{3, 3}));  // the last point moved into the gap
  Map.RestoreLastDeletedCalPoint();
  // The second restore finds the store empty; the point returns at the end of its line, index 1.
  Map.RestoreLastDeletedCalPoint();
  ASSERT_EQ(D.CalLines[1].NumPoints, 2);
  EXPECT_EQ(D.CalLines[1].CalPoints[1], (TPoint{2, 2}));
}

TEST_F(GeoMapCalib, UndefinedModelRemovesAndRestoresNothing) {
  Map.SetCalibModel(cmEquiRect);
  Map.AddCalibPoint(1.0, 1.0, 0, 0);
  Map.RemoveCalibPoint(0, 0);
  Map.AddCalibPoint(2.0, 2.0, 5, 5);
  Map.SetCalibModel(cmUndefined);
  // The store still holds quad (1, 1) from the earlier removal, yet under cmUndefined removal
  // returns false and the restore adds nothing.
  EXPECT_FALSE(Map.RemoveCalibPoint(5, 5));
  Map.RestoreLastDeletedCalPoint();
  EXPECT_EQ(Map.CalibData().NumCalQuads, 1);
  // The undo store survives the change of model and follows the model of the restore.
  Map.SetCalibModel(cmMillerCylindrical);
  Map.RestoreLastDeletedCalPoint();
  EXPECT_EQ(Map.CalibData().NumCalQuads, 2);
}

TEST_F(GeoMapCalib, ClearKeepsNameAndModelWhileClearForgetsThem) {
  Map.SetCalibModel(cmUTM);
  TCalibData D = Map.CalibData();
  D.MapFName = "a.bmp";
  D.Caption = "Alps";
  D.UTMZone = 33;
  D.UTMSouth = true;
  D.Ellipsoid = gelGRS80;
  D.Resolution = 5;
  D.NumCalQuads = 2;
  D.CalQuads[1] = TCalQuad{1, 2, 3, 4};
  Map.SetCalibData(D);
  // Resets zone, hemisphere, ellipsoid, resolution and quads to their defaults but keeps image
  // file name, caption and model; Clear below also drops those.
  Map.ClearCalibData();
  EXPECT_EQ(Map.CalibData().MapFName, "a.bmp");
  EXPECT_EQ(Map.CalibData().Caption, "Alps");
  EXPECT_EQ(Map.CalibModel(), cmUTM);
  EXPECT_EQ(Map.CalibData().UTMZone, 0);
  EXPECT_FALSE(Map.CalibData().UTMSouth);
  EXPECT_EQ(Map.CalibData().Ellipsoid, gelWGS84);
  EXPECT_EQ(Map.CalibData().Resolution, 0);
  EXPECT_EQ(Map.CalibData().CalQuads[1], TCalQuad{});
  Map.Clear();
  EXPECT_EQ(Map.CalibModel(), cmUndefined);
  EXPECT_EQ(Map.CalibData().MapFName, "");
  EXPECT_EQ(Map.Caption(), "");
  EXPECT_EQ(Map.MapImgFile(), "");
}

// A record written by the host with counts beyond the fixed tables must not let the
// fits, removals and appends that follow run past them.
TEST_F(GeoMapCalib, RecordFromTheHostIsHeldWithinItsLimits) {
  struct Case {
    TCalibModel Model;
    int Lines, Points, Quads;
    int WantLines, WantPoints, WantQuads;
  };
  // Counts above the tables are cut to their size and negative counts to 0: 30 lines of 11 points
  // become 25 of 10, and 1 << 30 quads become 200.
  const Case Cases[] = {
      {cmParabolicIp, 30, 11, 0, 25, 10, 0},
      {cmParabolicIp, -1, -5, 0, 0, 0, 0},
      {cmParabolicIp, 2, 1000000, 0, 2, 10, 0},
      {cmBiquadraticPn, 0, 0, 201, 0, 0, 200},
      {cmConicConformal, 0, 0, 1 << 30, 0, 0, 200},
      {cmEquiRect, 0, 0, -1, 0, 0, 0},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Lines * 1000 + C.Quads);
    Map.SetCalibModel(C.Model);
    TCalibData D;
    D.NumCalLines = C.Lines;
    for (int i = 0; i < MaxCalLines; ++i) {
      D.CalLines[i].LineType = i % 2 ? gtlParallel : gtlMeridian;
      D.CalLines[i].LineValue = i;
      D.CalLines[i].NumPoints = C.Points;
    }
    D.NumCalQuads = C.Quads;
    Map.SetCalibData(D);
    EXPECT_EQ(Map.CalibData().NumCalLines, C.WantLines);
    EXPECT_EQ(Map.CalibData().CalLines[0].NumPoints, C.WantPoints);
    EXPECT_EQ(Map.CalibData().NumCalQuads, C.WantQuads);
    // The fit runs on the clamped counts before the add and remove below touch the tables.
    Map.RecalcCalibration();
    if (C.Model == cmParabolicIp) {
      // Line 1 is the meridian 0; when kept, it is full.
      EXPECT_EQ(Map.AddCalibPoint(gtlMeridian, 0.0, 5, 5), C.WantLines == 0);
    } else {
      // A quad can be added only while the clamped table has room.
      EXPECT_EQ(Map.AddCalibPoint(1.0, 2.0, 5, 5), C.WantQuads < MaxCalQuads);
    }
    Map.RemoveCalibPoint(5, 5);
  }
}

// Makes the protected MouseDown callable, so the test can send a click directly.
struct TProbeMap : TGeoMap {
  using TGeoMap::TGeoMap;
  using TGeoMap::MouseDown;
};

TEST(GeoMapClick, LastClickPositionIsRecordedBeforeTheHostSeesTheClick) {
  TProbeMap Map(nullptr);
  Map.SetCalibModel(cmEquiRect);
  // Three quads of a plate carree: latitude 50 at y 0 and 49 at y 100, longitude 10 at x 0 and 11
  // at x 100, so pixel (50, 50) lies at 49.5, 10.5.
  Map.AddCalibPoint(50.0, 10.0, 0, 0);
  Map.AddCalibPoint(50.0, 11.0, 100, 0);
  Map.AddCalibPoint(49.0, 10.0, 0, 100);
  double Seen = -1;
  // The handler reads the last click latitude, so the check fails unless the position is stored
  // before OnMouseDown runs.
  Map.OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { Seen = Map.LastClickLatitude(); };
  Map.MouseDown(mbLeft, 0, 50, 50);
  EXPECT_NEAR(Seen, 49.5, 1e-9);
  EXPECT_NEAR(Map.LastClickLongitude(), 10.5, 1e-9);
  Map.SetCalibModel(cmUndefined);
  EXPECT_EQ(Map.LastClickLatitude(), 0.0);
}

TEST(GeoMapClasses, CalibModelIsPublished) {
  // Registration makes the class findable by name; the property is then set through the generic
  // interface with the model as a 64-bit integer.
  RegisterGeoMapClasses();
  const TClassInfo* Info = FindClass("TGeoMap");
  ASSERT_NE(Info, nullptr);
  const TPropInfo* Model = Info->FindProperty("CalibModel");
  ASSERT_NE(Model, nullptr);
  TGeoMap Map(nullptr);
  Model->Set(Map, TPropValue(std::int64_t{cmEquiRect}));
  EXPECT_EQ(Map.CalibModel(), cmEquiRect);
}

}  // namespace
}  // namespace zyl
