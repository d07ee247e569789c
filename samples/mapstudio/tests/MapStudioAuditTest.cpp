// The window's components, lists and rules one by one, and the paths where a command could
// act on a map it no longer belongs to.

#include "samples/mapstudio/MapForm.h"

#include "platform/backend/headless/HeadlessBackend.h"
#include "samples/common/tests/FormDriver.h"
#include "samples/mapstudio/BundledMaps.h"
#include "samples/mapstudio/GratPointForm.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace zyl::mapstudio {
namespace {

namespace fs = std::filesystem;

// Copies a list's strings so they can be compared with a vector literal.
std::vector<std::string> ItemsOf(const TStrings& S) { return S.Items(); }

class MapStudioRules : public testing_support::ProgramForm<TFrmMap> {
protected:
  void SetUp() override {
    ProgramForm::SetUp();
    // Whatever was shown while the window was set up is dropped, so ShownCount counts only what
    // this test shows.
    Backend().ClearShown();
  }

  // The tests run on the headless backend; the cast reaches its queue of dialog answers and its
  // record of what was shown.
  static THeadlessBackend& Backend() { return static_cast<THeadlessBackend&>(Application().Backend()); }
  TGeoMap& Map() { return *Form->GM; }
  // The queued answer serves the next file dialog: a path picks that file, and std::nullopt
  // cancels, as the filter test shows by the unchanged image.
  void ClickWithFile(TControl& Button, std::optional<std::string> FileName) {
    Backend().QueueFileDialogAnswer(std::move(FileName));
    Click(Button);
  }
  int ShownCount(THeadlessBackend::TShown::TKind Kind) const {
    int N = 0;
    for (const auto& S : Backend().Shown()) N += S.Kind == Kind;
    return N;
  }
  /// Answers the calibration point dialog's next showings: Fill sets the fields, then OK.
  void AnswerDialog(std::function<void(TFrmGratPoint&)> Fill) {
    TFrmGratPoint& D = Form->GratPointDialog();
    D.OnShow = [&D, Fill](TObject*) {
      Fill(D);
      D.BButOKClick(D.BButOK);
    };
  }
};

/// The same with the bundled maps, on which the program starts.
class MapStudioRulesOnMaps : public MapStudioRules {
protected:
  void SetUp() override {
    // Skips rather than fails when the bundled maps were not built.
    if (BundledWorldMap().empty()) GTEST_SKIP() << "the bundled maps were not made (xplanet-images missing)";
    MapStudioRules::SetUp();
  }
  std::string BundledImage(const char* Name) const { return (fs::path(BundledMapDir()) / Name).string(); }
};

TEST_F(MapStudioRules, ComponentsStartWithTheirCaptionsAndStates) {
  // A window of its own, before anything is loaded.
  auto F = std::make_unique<TFrmMap>(nullptr);
  struct TRow {
    TControl* Control;
    const char* Caption;
    bool Enabled;
  };
  // Each row holds a control, its expected caption and whether it starts enabled; the commands
  // that need a map start grey.
  const TRow Rows[] = {
      {F->BButClearMap, "Clear Map", false},
      {F->BButLoadMap, "Load Map", true},
      {F->BButStoreMap, "Store Map", false},
      {F->BButLoadMapImg, "Load Map Image", true},
      {F->RGShowGrat, " Show Graticule ", false},
      {F->SBAddCalib, "Add Calibration Point", false},
      {F->SBRemoveCalib, "Remove Calib. Point", false},
      {F->SBOops, "Oops", false},
      {F->SBMoveCalibPoint, "Move Calib. Point", false},
      {F->SBZoomOut, "-", true},
      {F->SBZoomIn, "+", true},
      {F->SBAddLandmark, "Add Landmark", false},
      {F->SBRemoveLM, "Remove Landmark", false},
      {F->BButLoadLM, "Load Landmarks", false},
      {F->BButSaveLM, "Save Landmarks", false},
      {F->RGLMType, " Landmark Type ", true},
      {F->CBoxTransp, "Transparent Landmark", true},
      {F->BButExit, "Exit", true},
      {F->LblMouseAct, "Mouse Action", true},
      {F->LblCalibModel, "Calibration Model", true},
      {F->LblMag, "Magnification", true},
      {F->LblForegnd, "Foreground Color", true},
      {F->LblBackGnd, "Background Color", true},
      // The lists, the bars (but the angle's) and the colour selectors are usable at start.
      {F->CBoxMouseAct, "", true},
      {F->CBoxCalibModel, "", true},
      {F->SBarSize, "", true},
      {F->SBarHead, "", true},
      {F->SBarAngle, "", false},
      {F->CSelForegnd, "", true},
      {F->CSelBackGnd, "", true},
  };
  for (const TRow& R : Rows) {
    EXPECT_EQ(R.Control->Caption(), R.Caption) << R.Control->Name();
    EXPECT_EQ(R.Control->Enabled(), R.Enabled) << R.Control->Name();
  }

  EXPECT_EQ(ItemsOf(F->CBoxMouseAct->Items()),
            (std::vector<std::string>{"maNone", "maPan", "maZoomWind", "maZoomDrag", "maPanHoriz", "maPanVert"}));
  // Index 1 is maPan, matching the map's mouse action checked at the end.
  EXPECT_EQ(F->CBoxMouseAct->ItemIndex(), 1);
  const std::vector<std::string> Models = ItemsOf(F->CBoxCalibModel->Items());
  ASSERT_GE(Models.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(Models.begin(), Models.begin() + 4),
            (std::vector<std::string>{"parabol. interpolation", "biquad. polynomial", "conic conformal",
                                      "Miller cylindrical"}));
  // Index 1, the biquadratic polynomial, is the starting model; only the first four names are
  // checked.
  EXPECT_EQ(F->CBoxCalibModel->ItemIndex(), 1);
  EXPECT_EQ(ItemsOf(F->RGShowGrat->Items()),
            (std::vector<std::string>{"no graticule", "points only", "lines only ", "points and lines"}));
  EXPECT_EQ(F->RGShowGrat->ItemIndex(), 3);
  EXPECT_EQ(ItemsOf(F->RGLMType->Items()),
            (std::vector<std::string>{"Cross", "Square", "Triangle", "Circle", "Arrow From", "Arrow To"}));
  EXPECT_EQ(F->RGLMType->ItemIndex(), 0);

  struct TBarRow {
    TScrollBar* Bar;
    TNumLab* Label;
    int Min, Max, Position;
    const char* Text;
  };
  // Each bar's label starts at the bar's position in integer display: size 20 in 1 to 70, arrow
  // length 40 in 0 to 80, angle 0 in 0 to 360.
  for (const TBarRow& B : {TBarRow{F->SBarSize, F->NLabLMSize, 1, 70, 20, "Landmark Size"},
                           TBarRow{F->SBarHead, F->NLabHeadSize, 0, 80, 40, "Arrow Length"},
                           TBarRow{F->SBarAngle, F->NLabAngle, 0, 360, 0, "Angle"}}) {
    EXPECT_EQ(B.Bar->Min(), B.Min) << B.Text;
    EXPECT_EQ(B.Bar->Max(), B.Max) << B.Text;
    EXPECT_EQ(B.Bar->Position(), B.Position) << B.Text;
    EXPECT_EQ(B.Label->LeftText(), B.Text);
    EXPECT_EQ(B.Label->Value(), B.Position) << B.Text;
    EXPECT_EQ(B.Label->DisplayType(), dtInt) << B.Text;
  }

  struct TNumRow {
    TNumLab* Label;
    const char* Text;
    int Precision;
  };
  // Coordinates read to five decimals, pixels to none and the magnification to three.
  for (const TNumRow& N : {TNumRow{F->NLabLat, "Latitude", 5}, TNumRow{F->NLabLong, "Longitude", 5},
                           TNumRow{F->NLabX, "X (Pixel)", 0}, TNumRow{F->NLabY, "Y (Pixel)", 0},
                           TNumRow{F->NLabMag, "", 3}}) {
    EXPECT_EQ(N.Label->LeftText(), N.Text) << N.Label->Name();
    EXPECT_EQ(N.Label->DisplayType(), dtFixP) << N.Label->Name();
    EXPECT_EQ(N.Label->Precision(), N.Precision) << N.Label->Name();
  }
  EXPECT_EQ(F->NLabLat->FrameStyle(), fsLowered);
  EXPECT_EQ(F->NLabLong->FrameStyle(), fsLowered);
  EXPECT_EQ(F->NLabMag->FrameStyle(), fsRaised);

  for (TColSel* S : {F->CSelForegnd, F->CSelBackGnd}) EXPECT_EQ(S->NumColors(), 20) << S->Name();
  EXPECT_EQ(F->CSelForegnd->SelColor(), clRed);
  EXPECT_EQ(F->CSelBackGnd->SelColor(), clWhite);

  // The five toggles form one group in which all may be up; "Oops" springs back.
  for (TSpeedButton* B : {F->SBAddCalib, F->SBRemoveCalib, F->SBMoveCalibPoint, F->SBRemoveLM}) {
    EXPECT_EQ(B->GroupIndex(), F->SBAddLandmark->GroupIndex()) << B->Name();
    EXPECT_TRUE(B->AllowAllUp()) << B->Name();
  }
  EXPECT_NE(F->SBAddLandmark->GroupIndex(), 0);
  EXPECT_EQ(F->SBOops->GroupIndex(), 0);

  const TGeoMap& M = *F->GM;
  EXPECT_EQ(M.Cursor(), crHandPoint);
  EXPECT_TRUE(M.AllowPan());
  EXPECT_TRUE(M.AntiAlias());
  EXPECT_DOUBLE_EQ(M.CacheMagLimit(), 0.666666666666667);
  EXPECT_EQ(M.ColorBackGnd(), clSilver);
  EXPECT_EQ(M.ColorGraticule(), clAqua);
  EXPECT_EQ(M.ColorCalibPoints(), clRed);
  EXPECT_EQ(M.ColorFrame(), clBlack);
  EXPECT_TRUE(M.ConfinePanToMapImage());
  EXPECT_EQ(M.FrameStyle(), fsLowered);
  EXPECT_EQ(M.MouseAction(), maPan);
  EXPECT_EQ(M.ShowGraticule(), sgPointsAndLines);
}

TEST_F(MapStudioRules, TheCalibrationPointDialogStartsAsDescribed) {
  // Made without an owner, so what is checked is the dialog's own start state, untouched by the
  // main window.
  TFrmGratPoint D(nullptr);
  EXPECT_EQ(D.Caption(), "Graticule Calibration Point");
  EXPECT_EQ(D.ClientWidth(), 393);
  EXPECT_EQ(D.ClientHeight(), 155);
  EXPECT_EQ(D.BorderStyle(), bsDialog);
  EXPECT_EQ(D.RGGratType->Caption(), "Type of Graticule Line ");
  EXPECT_EQ(ItemsOf(D.RGGratType->Items()), (std::vector<std::string>{"Meridian", "Parallel"}));
  EXPECT_EQ(D.RGGratType->ItemIndex(), 0);
  // The latitude field stays hidden until GMMouseDown asks for a quad point.
  EXPECT_FALSE(D.LblLatit->Visible());
  EXPECT_FALSE(D.NIOLat->Visible());
  EXPECT_EQ(D.LblLatit->Caption(), "Latitude");
  EXPECT_EQ(D.LblLongLat->Caption(), "Longitude");
  EXPECT_EQ(D.LblHintLong->Caption(), "Longitudes:  negative values = west, positive values = east");
  EXPECT_EQ(D.LblHintLat->Caption(), "Latitudes: negative values = south, positive values = north");
  EXPECT_EQ(D.BButOK->Caption(), "OK");
  EXPECT_EQ(D.BButCancel->Caption(), "Cancel");
  for (TNumIO* F : {D.NIOLat, D.NIOVal}) {
    EXPECT_EQ(F->InputFormat(), itFloat);
    EXPECT_EQ(F->DecPlaceSep(), dsDot);
    EXPECT_EQ(F->FixPointDecPlaces(), 2);
    EXPECT_EQ(F->RangeLow(), -1.7e308);
    EXPECT_EQ(F->RangeHigh(), 1.7e308);
  }

  // The value label follows the kind of line; Enter in either field means OK.
  D.RGGratType->SetItemIndex(1);
  EXPECT_EQ(D.LblLongLat->Caption(), "Latitude");
  D.RGGratType->SetItemIndex(0);
  EXPECT_EQ(D.LblLongLat->Caption(), "Longitude");
  for (TNumIO* F : {D.NIOLat, D.NIOVal}) {
    // ModalResult is reset before each field, so an mrOk can only come from that field's Enter.
    D.SetModalResult(mrNone);
    char Key = 'x';
    // Any key but Enter leaves the dialog open.
    F->OnKeyPress(F, Key);
    EXPECT_EQ(D.ModalResult(), mrNone) << F->Name();
    Key = '\r';
    F->OnKeyPress(F, Key);
    EXPECT_EQ(D.ModalResult(), mrOk) << F->Name();
  }
  // Cancel gives mrCancel, which GMMouseDown treats as adding nothing.
  D.BButCancel->Click();
  EXPECT_EQ(D.ModalResult(), mrCancel);
}

TEST_F(MapStudioRules, FileCommandsOfferTheirFilters) {
  const std::pair<TControl*, const char*> Cases[] = {
      {Form->BButLoadMapImg, "Map Images|*.bmp;*.jpg"}, {Form->BButLoadMap, "Calibrated Maps|*.xml"},
      {Form->BButStoreMap, "Calibrated Maps|*.xml"},    {Form->BButSaveLM, "Landmark Data|*.xml"},
      {Form->BButLoadLM, "Landmark Data|*.xml"},
  };
  // The image before the clicks; a cancelled dialog must leave it in place.
  const std::string Image = Map().MapImgFile();
  for (const auto& [Button, Filter] : Cases) {
    // Turned on first, since several of these buttons start grey.
    Button->SetEnabled(true);
    Backend().ClearShown();
    ClickWithFile(*Button, std::nullopt);
    // Exactly one file dialog is shown, carrying its filter as its text.
    ASSERT_EQ(Backend().Shown().size(), 1u) << Button->Name();
    EXPECT_EQ(Backend().Shown()[0].Kind, THeadlessBackend::TShown::skFileDialog);
    EXPECT_EQ(Backend().Shown()[0].Text, Filter) << Button->Name();
    EXPECT_EQ(Map().MapImgFile(), Image);
  }
}

TEST_F(MapStudioRules, ListsAndGroupsSetTheMap) {
  const TMouseActMode Actions[] = {maNone, maPan, maZoomWind, maZoomDrag, maPanHoriz, maPanVert};
  // Ends on 1, so the map is left panning as at start.
  for (int I : {0, 2, 3, 4, 5, 1}) {
    Form->CBoxMouseAct->Choose(I);
    EXPECT_EQ(Map().MouseAction(), Actions[I]) << I;
  }
  // The list index equals the TCalibModel value; the loop ends on 1, the starting biquadratic
  // model.
  for (int I : {0, 3, 2, 1}) {
    Form->CBoxCalibModel->Choose(I);
    EXPECT_EQ(Map().CalibModel(), static_cast<TCalibModel>(I)) << I;
  }
  Form->RGShowGrat->SetEnabled(true);
  for (int I : {0, 1, 2, 3}) {
    Choose(*Form->RGShowGrat, I);
    EXPECT_EQ(Map().ShowGraticule(), static_cast<TShowGrat>(I)) << I;
  }
}

TEST_F(MapStudioRules, LandmarkTypeEnablesArrowLengthAndAngle) {
  struct TRow {
    int Type;
    bool Length, Angle;
  };
  // Arrow types 4 and 5 need length and angle, the triangle (2) only the angle, and the rest
  // neither.
  for (const TRow R : {TRow{4, true, true}, TRow{0, false, false}, TRow{2, false, true}, TRow{5, true, true},
                       TRow{1, false, false}, TRow{3, false, false}}) {
    Choose(*Form->RGLMType, R.Type);
    ASSERT_EQ(Form->RGLMType->ItemIndex(), R.Type);
    EXPECT_EQ(Form->SBarHead->Enabled(), R.Length) << R.Type;
    EXPECT_EQ(Form->NLabHeadSize->Enabled(), R.Length) << R.Type;
    EXPECT_EQ(Form->SBarAngle->Enabled(), R.Angle) << R.Type;
    EXPECT_EQ(Form->NLabAngle->Enabled(), R.Angle) << R.Type;
  }
  for (const auto& [Bar, Label, Position] :
       {std::tuple{Form->SBarSize, Form->NLabLMSize, 33}, std::tuple{Form->SBarHead, Form->NLabHeadSize, 71},
        std::tuple{Form->SBarAngle, Form->NLabAngle, 270}}) {
    // Moving a bar updates its label through the bar's change handler.
    Bar->SetPosition(Position);
    EXPECT_EQ(Label->Value(), Position) << Bar->Name();
  }
}

TEST_F(MapStudioRulesOnMaps, EachModelAsksForItsFormOfCalibrationPoint) {
  struct TShowing {
    bool Group, Latitude, LatitudeLabel;
    std::string ValueLabel;
  };
  std::vector<TShowing> Showings;
  // Records what the dialog showed before changing it, then picks Parallel and fills both fields;
  // OK follows.
  AnswerDialog([&](TFrmGratPoint& D) {
    Showings.push_back({D.RGGratType->Visible(), D.NIOLat->Visible(), D.LblLatit->Visible(), D.LblLongLat->Caption()});
    D.RGGratType->SetItemIndex(1);
    D.NIOLat->SetText("-12.5");
    D.NIOVal->SetText("33.25");
  });
  for (int Model : {0, 1, 2, 3}) {
    // A fresh image each round clears the calibration, so each model gets exactly one point.
    ClickWithFile(*Form->BButLoadMapImg, BundledImage("world.jpg"));
    Form->CBoxCalibModel->Choose(Model);
    ASSERT_EQ(Map().CalibModel(), Model);
    // The button stays down across image loads, and clicking it again would release it, hence the
    // check.
    if (!Form->SBAddCalib->Down()) Click(*Form->SBAddCalib);
    Showings.clear();
    // The stored position is the image pixel under the clicked control point.
    Click(Map(), {150, 120});
    const TPoint P = Map().ControlToMapImage({150, 120});
    ASSERT_EQ(Showings.size(), 1u) << Model;
    EXPECT_EQ(Showings[0].Group, Model == 0) << Model;
    EXPECT_EQ(Showings[0].Latitude, Model != 0) << Model;
    EXPECT_EQ(Showings[0].LatitudeLabel, Model != 0) << Model;
    // The parabolic model shows the label of the group's kind (meridian at first); the
    // others ask for a longitude even after the group was left at "Parallel".
    EXPECT_EQ(Showings[0].ValueLabel, "Longitude") << Model;
    const TCalibData& D = Map().CalibData();
    // The parabolic model stores a graticule line of the chosen kind with the value field and
    // leaves the latitude field unused; the others store a quad with latitude -12.5 and longitude
    // 33.25.
    if (Model == 0) {
      ASSERT_EQ(D.NumCalLines, 1);
      EXPECT_EQ(D.CalLines[0].LineType, gtlParallel);
      EXPECT_EQ(D.CalLines[0].LineValue, 33.25);
      EXPECT_EQ(D.CalLines[0].CalPoints[0], P);
    } else {
      ASSERT_EQ(D.NumCalQuads, 1) << Model;
      EXPECT_EQ(D.CalQuads[0].Latitude, -12.5);
      EXPECT_EQ(D.CalQuads[0].Longitude, 33.25);
      EXPECT_EQ(D.CalQuads[0].MapX, P.X);
      EXPECT_EQ(D.CalQuads[0].MapY, P.Y);
    }
    EXPECT_TRUE(Form->BButStoreMap->Enabled());
  }
  // No message box was shown along the way.
  EXPECT_EQ(ShownCount(THeadlessBackend::TShown::skMessageBox), 0);
}

TEST_F(MapStudioRulesOnMaps, AddingCalibrationPointsShowsPointsAndLines) {
  // The graticule is switched off first, so the switch back by Add Calibration Point can be seen.
  Choose(*Form->RGShowGrat, 0);
  ASSERT_EQ(Map().ShowGraticule(), sgNone);
  Click(*Form->SBAddCalib);
  EXPECT_EQ(Form->RGShowGrat->ItemIndex(), 3);
  EXPECT_EQ(Map().ShowGraticule(), sgPointsAndLines);
  EXPECT_EQ(Map().Cursor(), crCross);
  // The second click releases the button and brings back the default cursor.
  Click(*Form->SBAddCalib);
  EXPECT_FALSE(Form->SBAddCalib->Down());
  EXPECT_EQ(Map().Cursor(), crDefault);
}

TEST_F(MapStudioRulesOnMaps, TheNearestGraticulePointFollowsTheMouseAndTheFirstWinsATie) {
  Form->CBoxCalibModel->Choose(cmParabolicIp);
  // Two lines with one point each, 20 pixels apart on the same row.
  Map().AddCalibPoint(gtlMeridian, 0, 100, 100);
  Map().AddCalibPoint(gtlParallel, 10, 120, 100);
  // Control pixels are map pixels.
  Map().SetMagnification(1);
  Map().SetTopLeft({0, 0});
  // Pressing Move sets the mouse action to none, so the drags below move points instead of
  // panning.
  Click(*Form->SBMoveCalibPoint);
  ASSERT_EQ(Map().MouseAction(), maNone);

  // At 110 both points are 10 pixels away; the first line's point wins and moves onto the mouse.
  Drag(Map(), {110, 100}, {110, 100}, 1);
  const TCalibData& D = Map().CalibData();
  EXPECT_EQ(D.CalLines[0].CalPoints[0], (TPoint{110, 100}));
  EXPECT_EQ(D.CalLines[1].CalPoints[0], (TPoint{120, 100}));

  // From 121,101 the second point is nearer (squared distance 2 against 122), so it is the one
  // carried to 300,300 in ten steps, and the view does not pan.
  Drag(Map(), {121, 101}, {300, 300}, 10);
  EXPECT_EQ(Map().CalibData().CalLines[0].CalPoints[0], (TPoint{110, 100}));
  EXPECT_EQ(Map().CalibData().CalLines[1].CalPoints[0], (TPoint{300, 300}));
  EXPECT_EQ(Map().TopLeft(), (TPoint{0, 0}));

  // Without the button held the mouse only shows positions.
  const TPoint F = Map().ClientToForm({50, 60});
  // Shift 0 means no button is held.
  Form->HandleMouseMove(0, F.X, F.Y);
  EXPECT_EQ(Map().CalibData().CalLines[1].CalPoints[0], (TPoint{300, 300}));
  EXPECT_EQ(Form->NLabX->Value(), 50);
  EXPECT_EQ(Form->NLabY->Value(), 60);
}

TEST_F(MapStudioRulesOnMaps, OopsNeverBringsAPointIntoAnotherMap) {
  // A point removed from one calibration must not come back into the next one: the map
  // keeps its undo store when a calibration is loaded, cleared or replaced by an image.
  const std::pair<const char*, std::function<void()>> Replacements[] = {
      {"Load Map Image", [&] { ClickWithFile(*Form->BButLoadMapImg, BundledImage("europe.jpg")); }},
      {"Load Map", [&] { ClickWithFile(*Form->BButLoadMap, BundledWorldMap()); }},
      {"Clear Map", [&] { Click(*Form->BButClearMap); }},
  };
  for (const auto& [Name, Replace] : Replacements) {
    // Each replacement starts from the bundled world map with one quad removed and Oops lit.
    ClickWithFile(*Form->BButLoadMap, BundledWorldMap());
    const int Quads = Map().CalibData().NumCalQuads;
    ASSERT_GT(Quads, 0);
    if (!Form->SBRemoveCalib->Down()) Click(*Form->SBRemoveCalib);
    Click(Map(), {200, 200});
    ASSERT_EQ(Map().CalibData().NumCalQuads, Quads - 1) << Name;
    ASSERT_TRUE(Form->SBOops->Enabled()) << Name;

    Replace();
    EXPECT_FALSE(Form->SBOops->Enabled()) << Name;
    const TCalibData After = Map().CalibData();
    // Clicking Oops after the replacement must leave the new calibration as it was.
    Click(*Form->SBOops);
    EXPECT_TRUE(Map().CalibData() == After) << Name;
  }

  // On a fresh image a removal that finds nothing leaves nothing to undo.
  ClickWithFile(*Form->BButLoadMapImg, BundledImage("europe.jpg"));
  ASSERT_EQ(Map().CalibData().NumCalQuads, 0);
  if (!Form->SBRemoveCalib->Down()) Click(*Form->SBRemoveCalib);
  // Nothing is found to remove, so Oops stays grey and clicking it changes nothing.
  Click(Map(), {200, 200});
  EXPECT_FALSE(Form->SBOops->Enabled());
  Click(*Form->SBOops);
  EXPECT_EQ(Map().CalibData().NumCalQuads, 0);
  EXPECT_EQ(ShownCount(THeadlessBackend::TShown::skMessageBox), 0);
}

TEST_F(MapStudioRulesOnMaps, ClearMapReleasesTheCommandsItDisables) {
  // A button greyed out by "Clear Map" must not go on acting on clicks on the empty map.
  Click(*Form->SBAddCalib);
  Click(*Form->BButClearMap);
  for (TControl* C : std::initializer_list<TControl*>{Form->SBRemoveLM, Form->SBAddLandmark, Form->SBRemoveCalib,
                                                      Form->SBAddCalib, Form->BButStoreMap})
    EXPECT_FALSE(C->Enabled()) << C->Name();
  EXPECT_FALSE(Form->SBAddCalib->Down());
  EXPECT_NE(Map().Cursor(), crCross);
  // A click on the emptied map opens no calibration point dialog and adds no quad.
  Click(Map(), {200, 200});
  EXPECT_EQ(ShownCount(THeadlessBackend::TShown::skModalForm), 0);
  EXPECT_EQ(Map().CalibData().NumCalQuads, 0);

  // Loading an image enables calibration again.
  ClickWithFile(*Form->BButLoadMapImg, BundledImage("europe.jpg"));
  for (TControl* C : std::initializer_list<TControl*>{Form->SBAddCalib, Form->SBRemoveCalib, Form->SBMoveCalibPoint})
    EXPECT_TRUE(C->Enabled()) << C->Name();
  // The same for Remove: Clear releases it, and a later click leaves Store and Oops grey.
  Click(*Form->SBRemoveCalib);
  Click(*Form->BButClearMap);
  EXPECT_FALSE(Form->SBRemoveCalib->Down());
  Click(Map(), {200, 200});
  EXPECT_FALSE(Form->BButStoreMap->Enabled());
  EXPECT_FALSE(Form->SBOops->Enabled());
}

TEST_F(MapStudioRulesOnMaps, LandmarksNeedAValidPositionAndRemovalTakesAnyClass) {
  const int Capitals = Map().NumLandMarks();
  ASSERT_GT(Capitals, 0);
  // Paris, whichever class: the nearest landmark goes.
  int X = 0, Y = 0;
  // Paris must map to a pixel under the world map's calibration.
  ASSERT_TRUE(Map().CalcPixelCoords(48.86, 2.35, X, Y));
  // Class -1 finds the nearest landmark of any class; it must be the capital.
  const int Nearest = Map().FindLandMark(48.86, 2.35, -1);
  ASSERT_GT(Nearest, 0);
  const TLandMark Paris = Map().GetLandMarkData(Nearest);
  ASSERT_EQ(Paris.ClassFlag, CapitalClass);
  const TPoint C = Map().MapImageToControl({X, Y});
  const TPoint F = Map().ClientToForm(C);
  // The mouse moves over Paris first, because the landmark buttons come on only at a valid
  // position.
  Form->HandleMouseMove(0, F.X, F.Y);
  ASSERT_TRUE(Form->SBRemoveLM->Enabled());
  Click(*Form->SBRemoveLM);
  // Clicking on Paris removes one landmark, and no capital with Paris's tag is left.
  Click(Map(), C);
  EXPECT_EQ(Map().NumLandMarks(), Capitals - 1);
  for (int I = 1; I <= Map().NumLandMarks(); ++I)
    EXPECT_FALSE(Map().GetLandMarkData(I).Tag == Paris.Tag && Map().GetLandMarkData(I).ClassFlag == CapitalClass);

  // An image without calibration: no position, no landmark.
  Click(*Form->SBAddLandmark);
  // The new image has no fit, so the click finds no valid position.
  ClickWithFile(*Form->BButLoadMapImg, BundledImage("world.jpg"));
  Click(Map(), {200, 200});
  EXPECT_EQ(Map().NumLandMarks(), Capitals - 1);
  // The readouts go empty and the landmark commands go grey, while the pixel readout still shows
  // the image position.
  EXPECT_TRUE(Form->NLabLat->Empty());
  EXPECT_TRUE(Form->NLabLong->Empty());
  EXPECT_FALSE(Form->SBAddLandmark->Enabled());
  EXPECT_FALSE(Form->SBRemoveLM->Enabled());
  EXPECT_EQ(Form->NLabX->Value(), Map().ControlToMapImage({200, 200}).X);
  EXPECT_EQ(ShownCount(THeadlessBackend::TShown::skMessageBox), 0);
}

}  // namespace
}  // namespace zyl::mapstudio
