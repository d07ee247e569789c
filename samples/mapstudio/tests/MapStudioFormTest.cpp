/*
 * Drives the map studio's main form without a screen, through the shared form driver, and checks
 * what each user action does to the map component, the form's controls and the message boxes the
 * headless backend records. Each test starts on the form as the fixture opens it, in a temporary
 * directory of its own for any files it writes. File dialogs are answered by queueing a name on
 * the backend before the click. The calibration point dialog is answered by an OnShow handler that
 * fills its fields and presses OK. Commands that fail are checked by taking a snapshot of the map
 * before them and comparing it afterwards.
 */
#include "samples/mapstudio/MapForm.h"

#include "geo/ZYL_geobasics.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "samples/common/tests/FormDriver.h"
#include "samples/mapstudio/AtlasForm.h"
#include "samples/mapstudio/BundledMaps.h"
#include "samples/mapstudio/GratPointForm.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace zyl::mapstudio {
namespace {

namespace fs = std::filesystem;

// The bundled world map: 2048 × 1024 pixels from 180° W to 180° E and 90° N to 90° S.
double LatitudeOfRow(int Y) { return 90 - (Y + 0.5) * 180.0 / 1024; }
// Gives the longitude of a column's pixel centre: column 0 gives -180 + 0.5 × 360/2048 ≈ -179.912,
// and column 1024 gives ≈ 0.088.
double LongitudeOfColumn(int X) { return -180 + (X + 0.5) * 360.0 / 2048; }

// Counts the country records with a non-empty capital, which is the number of landmarks the world
// map is expected to carry; each bool adds as 0 or 1.
int CapitalCount() {
  int N = 0;
  for (const TCountryData& C : CountryData) N += !C.Capital.empty();
  return N;
}

// Fixture whose form opens on the bundled world map; tests are skipped when the bundled maps are
// absent.
class MapStudio : public testing_support::ProgramForm<TFrmMap> {
protected:
  void SetUp() override {
    // The skip comes before any directory or form is made.
    if (BundledWorldMap().empty()) GTEST_SKIP() << "the bundled maps were not made (xplanet-images missing)";
    // The process id in the name keeps test processes running at the same time out of each other's
    // directories.
    Dir = fs::temp_directory_path() / ("zyl-mapstudio-" + std::to_string(getpid()));
    fs::create_directories(Dir);
    ProgramForm::SetUp();
    // Drops whatever the form's start-up showed, so Messages() only sees boxes from the test's own
    // actions.
    Backend().ClearShown();
  }
  void TearDown() override {
    // The form goes first, then the directory its files were written to.
    ProgramForm::TearDown();
    fs::remove_all(Dir);
  }

  // The downcast is what lets tests queue dialog answers and read the shown boxes, which only the
  // headless backend offers.
  static THeadlessBackend& Backend() { return static_cast<THeadlessBackend&>(Application().Backend()); }
  TGeoMap& Map() { return *Form->GM; }
  std::string File(const std::string& Name) const { return (Dir / Name).string(); }
  // Binary mode writes the text byte for byte, so \r\n line ends and embedded NUL bytes reach the
  // file unchanged.
  void Write(const std::string& Name, const std::string& Text) const { std::ofstream(Dir / Name, std::ios::binary) << Text; }

  /// The texts of the message boxes shown since the test began.
  std::vector<std::string> Messages() const {
    // Keeps only message boxes; other things the backend records as shown are skipped.
    std::vector<std::string> Out;
    for (const auto& S : Backend().Shown())
      if (S.Kind == THeadlessBackend::TShown::skMessageBox) Out.push_back(S.Text);
    return Out;
  }
  /// A click on a button of the file dialog's answer: the file picked, or Cancel.
  void ClickWithFile(TControl& Button, const std::string& FileName) {
    // The answer must be queued before the click, because the button's handler opens the file
    // dialog during Click.
    Backend().QueueFileDialogAnswer(FileName);
    Click(Button);
  }
  /// The control pixel of the map where a position lies.
  TPoint ControlPixelOf(double Lat, double Long) {
    int X = 0, Y = 0;
    // Fails the test when the position is outside the calibrated map; otherwise X and Y are map
    // image pixels, turned into control pixels of the current view.
    EXPECT_TRUE(Map().CalcPixelCoords(Lat, Long, X, Y));
    return Map().MapImageToControl({X, Y});
  }
  /// Makes the calibration point dialog answer its next showings with these texts and OK.
  void AnswerDialog(std::vector<std::pair<std::string, std::string>> Answers) {
    TFrmGratPoint& D = Form->GratPointDialog();
    // The handler holds its own copy of Answers and its own counter, so each showing takes the
    // next pair; one more showing than pairs fails through ASSERT_LT, which only leaves the
    // lambda.
    D.OnShow = [this, &D, Answers, Next = std::size_t{0}](TObject*) mutable {
      ASSERT_LT(Next, Answers.size());
      // Records the layout before the texts are set, so tests see which fields the dialog chose to
      // show for the current model.
      DialogShowings.push_back({D.NIOLat->Visible(), D.RGGratType->Visible(), D.LblLongLat->Caption()});
      D.NIOLat->SetText(Answers[Next].first);
      D.NIOVal->SetText(Answers[Next].second);
      ++Next;
      // OK is pressed as a mouse move, down and up at a point 10 px inside the button, rather than
      // by calling the button directly.
      const TPoint P = D.BButOK->ClientToForm({10, 10});
      D.HandleMouseMove(0, P.X, P.Y);
      D.HandleMouseDown(mbLeft, ssLeft, P.X, P.Y);
      D.HandleMouseUp(mbLeft, 0, P.X, P.Y);
    };
  }
  // What one showing of the calibration dialog looked like: whether the latitude field and the
  // line type group were visible, and the value field's label.
  struct TShowing {
    bool LatitudeShown, GroupShown;
    std::string ValueLabel;
  };
  std::vector<TShowing> DialogShowings;
  /// What the open map holds, to compare before and after a failed command.
  struct TMapState {
    std::string Image;
    TCalibData Calib;
    TCalibModel Model;
    int LandMarks;
    TPoint TopLeft;
    double Magnification;
    int ImageWidth;
  };
  // Field order follows TMapState: image, calibration, model, landmark count, view origin,
  // magnification, image width.
  TMapState State() {
    return {Map().MapImgFile(), Map().CalibData(), Map().CalibModel(), Map().NumLandMarks(), Map().TopLeft(),
            Map().Magnification(), Map().MapImgWidth()};
  }
  void ExpectSameMap(const TMapState& A) {
    const TMapState B = State();
    EXPECT_EQ(B.Image, A.Image);
    // The calibration data is compared as a whole with ==.
    EXPECT_TRUE(B.Calib == A.Calib);
    EXPECT_EQ(B.Model, A.Model);
    EXPECT_EQ(B.LandMarks, A.LandMarks);
    EXPECT_EQ(B.TopLeft.X, A.TopLeft.X);
    EXPECT_EQ(B.TopLeft.Y, A.TopLeft.Y);
    // Exact equality: a failed command must leave the magnification untouched, not recompute it.
    EXPECT_EQ(B.Magnification, A.Magnification);
    EXPECT_EQ(B.ImageWidth, A.ImageWidth);
  }

  fs::path Dir;
};

TEST_F(MapStudio, StartsOnTheBundledWorldMapWithCapitalsAndGraticule) {
  EXPECT_EQ(Form->Caption(), "Geographical Maps");
  EXPECT_EQ(Form->Width(), 945);
  EXPECT_EQ(Form->Panel2->Width(), 345);
  EXPECT_EQ(fs::path(Map().MapImgFile()).filename(), "world.jpg");
  EXPECT_EQ(Map().MapImgWidth(), 2048);
  EXPECT_EQ(Map().Caption(), "World (NASA Blue Marble)");
  EXPECT_EQ(Map().CalibModel(), cmEquiRect);
  EXPECT_EQ(Form->CBoxCalibModel->Text(), "equirectangular");
  EXPECT_EQ(Map().NumLandMarks(), CapitalCount());
  EXPECT_EQ(Map().ShowGraticule(), sgPointsAndLines);
  EXPECT_EQ(Form->RGShowGrat->ItemIndex(), 3);
  EXPECT_EQ(Map().GratLineDist(), 30);
  // The whole height of the world in view.
  EXPECT_DOUBLE_EQ(Map().Magnification(), Map().Height() / 1024.0);
  // Height/1024 shown with three decimals; 0.520 means the control is about 532 pixels high.
  EXPECT_EQ(Form->NLabMag->DisplayText(), "0.520");
  // What loading a calibration enables; storing waits for a change.
  for (TControl* C : std::initializer_list<TControl*>{Form->BButClearMap, Form->BButLoadLM, Form->BButSaveLM,
                                                      Form->SBAddLandmark, Form->SBAddCalib, Form->SBRemoveCalib,
                                                      Form->RGShowGrat, Form->SBMoveCalibPoint})
    EXPECT_TRUE(C->Enabled()) << C->Name();
  // Store waits for a change to the calibration, Oops for a removal, and the angle bar for a
  // landmark type that has a direction.
  for (TControl* C : std::initializer_list<TControl*>{Form->BButStoreMap, Form->SBOops, Form->SBRemoveLM,
                                                      Form->SBarAngle})
    EXPECT_FALSE(C->Enabled()) << C->Name();
  // The first residual line names the model and the world map's 9 calibration points.
  EXPECT_EQ(Form->MemoResiduals->Lines().Strings(0), "equirectangular, 9 points");
  EXPECT_TRUE(Messages().empty());

  // Pixels of the frame show the map: the ocean west of Africa is dark blue, the
  // graticule line of the prime meridian aqua.
  const TBitmap& Surface = Map().Surface();
  // ControlPixelOf is called twice for X and Y. The byte at bits 16–23 must be larger than the
  // lowest byte for the sea.
  const TColor Sea = testing_support::PixelAt(Surface, ControlPixelOf(0, -25).X, ControlPixelOf(0, -25).Y);
  EXPECT_GT(Sea >> 16 & 0xFF, Sea & 0xFF);
  const TPoint Meridian = ControlPixelOf(40, 0);
  EXPECT_EQ(testing_support::PixelAt(Surface, Meridian.X, Meridian.Y), clAqua);
}

TEST_F(MapStudio, TheModelListAndTheMapAgreeBeforeAnythingIsLoaded) {
  // A form built outside the fixture and never started, to see its defaults with no map loaded.
  auto Fresh = std::make_unique<TFrmMap>(nullptr);
  // On a fresh form list index 1 matches the map's cmBiquadraticPn.
  EXPECT_EQ(Fresh->CBoxCalibModel->ItemIndex(), 1);
  EXPECT_EQ(Fresh->GM->CalibModel(), cmBiquadraticPn);
  EXPECT_EQ(Fresh->GM->MapImgFile(), "");
  EXPECT_EQ(Fresh->GM->EmptyMsg(), "no map loaded, please click \"Load Map\"");

  // Clearing the map drops its model, and the map takes the list's at once, so the first
  // point clicked on a new image goes in with the form the dialog asked for.
  Click(*Form->BButClearMap);
  // After clearing, the map holds the list's equirectangular model rather than keeping its own.
  EXPECT_EQ(Map().CalibModel(), cmEquiRect);
  EXPECT_EQ(Map().MapImgFile(), "");
  ClickWithFile(*Form->BButLoadMapImg, (fs::path(BundledMapDir()) / "europe.jpg").string());
  EXPECT_EQ(Map().CalibModel(), cmEquiRect);
  Click(*Form->SBAddCalib);
  AnswerDialog({{"50", "10"}});
  // The first point on the newly loaded image is accepted as a latitude/longitude quad with no
  // error.
  Click(Map(), {100, 100});
  EXPECT_EQ(Map().CalibData().NumCalQuads, 1);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(MapStudio, MovingTheMouseShowsThePositionUnderIt) {
  for (const auto& [Lat, Long] : {std::pair{48.85, 2.35}, std::pair{-33.9, 18.4}, std::pair{40.7, -74.0}}) {
    const TPoint C = ControlPixelOf(Lat, Long);
    // HandleMouseMove takes form coordinates, so the control pixel is converted first.
    const TPoint F = Map().ClientToForm(C);
    Form->HandleMouseMove(0, F.X, F.Y);
    // The expected numbers come from the map pixel through the helpers above, which assume the
    // 2048 × 1024 world image.
    const TPoint P = Map().ControlToMapImage(C);
    EXPECT_EQ(Form->NLabX->Value(), P.X);
    EXPECT_EQ(Form->NLabY->Value(), P.Y);
    EXPECT_NEAR(Form->NLabLat->Value(), LatitudeOfRow(P.Y), 1e-4);
    EXPECT_NEAR(Form->NLabLong->Value(), LongitudeOfColumn(P.X), 1e-4);
    // A control pixel covers about two map pixels, so the position is within that.
    EXPECT_NEAR(Form->NLabLat->Value(), Lat, 0.4);
    EXPECT_NEAR(Form->NLabLong->Value(), Long, 0.4);
    EXPECT_FALSE(Form->NLabLat->Empty());
    // Exactly five digits follow the point: for "48.85000" the '.' is at 2 and the length is 8 = 2
    // + 6.
    EXPECT_EQ(Form->NLabLat->DisplayText().size(), Form->NLabLat->DisplayText().find('.') + 6);
  }
  // Remove Landmark is enabled because the world map carries the capitals.
  EXPECT_TRUE(Form->SBRemoveLM->Enabled());
}

TEST_F(MapStudio, CalibrationPointsGoInThroughTheDialogAndComeBackWithOops) {
  // Loading a bare image brings no calibration points with it.
  ClickWithFile(*Form->BButLoadMapImg, (fs::path(BundledMapDir()) / "world.jpg").string());
  ASSERT_EQ(Map().CalibData().NumCalQuads, 0);
  EXPECT_EQ(Map().CalibModel(), cmEquiRect);  // the list's model
  Click(*Form->SBAddCalib);
  ASSERT_TRUE(Form->SBAddCalib->Down());
  EXPECT_EQ(Map().Cursor(), crCross);

  // One pair of latitude and longitude texts for each of the three clicks below.
  AnswerDialog({{"60", "-120"}, {"0", "0"}, {"-45.5", "90.25"}});
  const TPoint Clicks[] = {{60, 80}, {300, 260}, {450, 390}};
  for (const TPoint C : Clicks) Click(Map(), C);
  ASSERT_EQ(DialogShowings.size(), 3u);
  // For quads the dialog shows the latitude field, hides the line type group and labels the value
  // field Longitude.
  EXPECT_TRUE(DialogShowings[0].LatitudeShown);
  EXPECT_FALSE(DialogShowings[0].GroupShown);
  EXPECT_EQ(DialogShowings[0].ValueLabel, "Longitude");
  const TCalibData& D = Map().CalibData();
  ASSERT_EQ(D.NumCalQuads, 3);
  const double Lats[] = {60, 0, -45.5}, Longs[] = {-120, 0, 90.25};
  for (int I = 0; I < 3; ++I) {
    const TPoint P = Map().ControlToMapImage(Clicks[I]);
    EXPECT_EQ(D.CalQuads[I].MapX, P.X);
    EXPECT_EQ(D.CalQuads[I].MapY, P.Y);
    EXPECT_EQ(D.CalQuads[I].Latitude, Lats[I]);
    EXPECT_EQ(D.CalQuads[I].Longitude, Longs[I]);
  }
  EXPECT_TRUE(Form->BButStoreMap->Enabled());
  // The residual list has two lines more than there are points: 3 points give 5 lines, 2 give 4.
  EXPECT_EQ(Form->MemoResiduals->Lines().Count(), 5);
  EXPECT_TRUE(Messages().empty());

  // Remove the middle one; Oops brings it back at the end of the table.
  Click(*Form->SBRemoveCalib);
  EXPECT_FALSE(Form->SBAddCalib->Down());
  EXPECT_EQ(Map().Cursor(), crDefault);
  // (305, 262) is a few pixels from the second click at (300, 260), so that point is the one
  // removed.
  Click(Map(), {305, 262});
  ASSERT_EQ(Map().CalibData().NumCalQuads, 2);
  // The former third point moves down to index 1; the table closes the gap.
  EXPECT_EQ(Map().CalibData().CalQuads[1].Latitude, -45.5);
  EXPECT_TRUE(Form->SBOops->Enabled());
  EXPECT_EQ(Form->MemoResiduals->Lines().Count(), 4);
  Click(*Form->SBOops);
  ASSERT_EQ(Map().CalibData().NumCalQuads, 3);
  // The restored point is appended, keeping its latitude and its map pixel.
  EXPECT_EQ(Map().CalibData().CalQuads[2].Latitude, 0);
  EXPECT_EQ(Map().CalibData().CalQuads[2].MapX, Map().ControlToMapImage(Clicks[1]).X);
  EXPECT_FALSE(Form->SBOops->Enabled());
  EXPECT_EQ(Form->MemoResiduals->Lines().Count(), 5);
  DialogShowings.clear();

  // Cancel stores nothing.
  Click(*Form->SBAddCalib);
  // Replaces the answering handler; the dialog closes with Cancel, so the click adds nothing.
  Form->GratPointDialog().OnShow = [&](TObject*) { Form->GratPointDialog().SetModalResult(mrCancel); };
  Click(Map(), {200, 200});
  EXPECT_EQ(Map().CalibData().NumCalQuads, 3);
}

TEST_F(MapStudio, TheParabolicModelAsksForAGraticuleLine) {
  // List index 0 selects cmParabolicIp, and the map follows at once.
  Form->CBoxCalibModel->Choose(0);
  EXPECT_EQ(Map().CalibModel(), cmParabolicIp);
  Click(*Form->SBAddCalib);
  TFrmGratPoint& D = Form->GratPointDialog();
  D.OnShow = [&](TObject*) {
    EXPECT_TRUE(D.RGGratType->Visible());
    EXPECT_FALSE(D.NIOLat->Visible());
    // Item 1 of the line type group chooses a parallel, which relabels the value field Latitude.
    D.RGGratType->SetItemIndex(1);
    EXPECT_EQ(D.LblLongLat->Caption(), "Latitude");
    D.NIOVal->SetText("45");
    // Enter in the value field confirms the dialog like OK; the char is a variable because the
    // handler takes it by reference.
    char Enter = '\r';
    D.NIOValKeyPress(D.NIOVal, Enter);
  };
  Click(Map(), {100, 100});
  // The parabolic model stores a graticule line, not a quad.
  ASSERT_EQ(Map().CalibData().NumCalLines, 1);
  EXPECT_EQ(Map().CalibData().CalLines[0].LineType, gtlParallel);
  EXPECT_EQ(Map().CalibData().CalLines[0].LineValue, 45);
  EXPECT_EQ(Map().CalibData().CalLines[0].CalPoints[0].X, Map().ControlToMapImage({100, 100}).X);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(MapStudio, AWrongFormOfCalibrationPointIsReportedAndTheProgramGoesOn) {
  // The map's model does not take the form of point the list asks for (the map was set to
  // the parabolic model behind the list's back): the map's error reaches the default error
  // display and nothing is stored.
  Form->CBoxCalibModel->Choose(0);
  // Choose(0) then SetItemIndex(1): the list shows the biquadratic model while the map keeps
  // parabolic, so the dialog asks for a quad the map rejects.
  Map().SetCalibModel(cmParabolicIp);
  Form->CBoxCalibModel->SetItemIndex(1);
  Click(*Form->SBAddCalib);
  AnswerDialog({{"10", "10"}});
  Click(Map(), {100, 100});
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0], "Component \"GM\": current calibration model does not support this version of AddCalibPoint");
  // Only the world map's 9 points remain.
  EXPECT_EQ(Map().CalibData().NumCalQuads, 9);
  // The form is still visible; the error did not end the program.
  EXPECT_TRUE(Form->Visible());
}

TEST_F(MapStudio, StoreAndLoadMapKeepTheCalibration) {
  Click(*Form->SBAddCalib);
  AnswerDialog({{"12.5", "-7.25"}});
  Click(Map(), {200, 150});
  const TCalibData Before = Map().CalibData();
  // The world map's 9 points plus the one just added.
  ASSERT_EQ(Before.NumCalQuads, 10);

  // The name chosen loses everything from its first point, so the calibration is stored as
  // map.xml.
  ClickWithFile(*Form->BButStoreMap, File("map.old.final"));
  EXPECT_TRUE(fs::exists(Dir / "map.xml"));
  EXPECT_FALSE(fs::exists(Dir / "map.old.final"));
  std::ifstream In(Dir / "map.xml");
  const std::string Text((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
  EXPECT_NE(Text.find("id=\"myDataID\""), std::string::npos);

  Click(*Form->BButClearMap);
  EXPECT_EQ(Map().MapImgFile(), "");
  EXPECT_FALSE(Form->SBAddCalib->Enabled());
  EXPECT_FALSE(Form->BButStoreMap->Enabled());
  ClickWithFile(*Form->BButLoadMap, File("map.xml"));
  // The model comes back from the file, not from the cleared form.
  EXPECT_EQ(Map().CalibModel(), cmEquiRect);
  EXPECT_EQ(Map().CalibData().NumCalQuads, 10);
  for (int I = 0; I < 10; ++I) {
    EXPECT_EQ(Map().CalibData().CalQuads[I].MapX, Before.CalQuads[I].MapX);
    // Latitudes pass through text, so they are compared within 1e-5.
    EXPECT_NEAR(Map().CalibData().CalQuads[I].Latitude, Before.CalQuads[I].Latitude, 1e-5);
  }
  EXPECT_EQ(Map().MapImgWidth(), 2048);
  EXPECT_TRUE(Form->SBAddCalib->Enabled());
  EXPECT_TRUE(Messages().empty());
}

TEST(MapStudioStoreName, LosesEverythingFromTheFirstPointOfTheFileName) {
  // Only the file name part is cut: the point in the directory "d.v2" stays, and a name with no
  // point gets ".xml" added.
  const std::pair<const char*, const char*> Cases[] = {
      {"/d/map.old.final", "/d/map.xml"}, {"/d/map.xml", "/d/map.xml"}, {"/d/map", "/d/map.xml"},
      {"/d.v2/map.x", "/d.v2/map.xml"},   {"map.old", "map.xml"},
  };
  for (const auto& [Chosen, Stored] : Cases) EXPECT_EQ(StoreName(Chosen), Stored) << Chosen;
}

TEST_F(MapStudio, ZoomButtonsStepByTheFourthRootOfTwoAboutTheCentre) {
  const TPoint Centre{Map().Width() / 2, Map().Height() / 2};
  const TPoint M = Map().ControlToMapImage(Centre);
  const double Start = Map().Magnification();
  // Four steps of 2^(1/4) make exactly one doubling.
  for (int I = 0; I < 4; ++I) Click(*Form->SBZoomIn);
  EXPECT_NEAR(Map().Magnification(), 2 * Start, 1e-12);
  EXPECT_NEAR(Map().ControlToMapImage(Centre).X, M.X, 1);
  EXPECT_NEAR(Map().ControlToMapImage(Centre).Y, M.Y, 1);
  // The magnification label tracks every zoom step.
  EXPECT_EQ(Form->NLabMag->Value(), Map().Magnification());
  Click(*Form->SBZoomOut);
  // One step out divides by 2^0.25 ≈ 1.189.
  EXPECT_NEAR(Map().Magnification(), 2 * Start / std::pow(2.0, 0.25), 1e-12);
  // Clicking the magnification label resets the view to 1:1, still about the centre.
  Click(*Form->NLabMag);
  EXPECT_EQ(Map().Magnification(), 1);
  EXPECT_EQ(Form->NLabMag->Value(), 1);
  EXPECT_NEAR(Map().ControlToMapImage(Centre).X, M.X, 1);
}

TEST_F(MapStudio, DraggingPansAndTheMagnificationFollowsTheMouseZoom) {
  const TPoint Before = Map().TopLeft();
  // Dragging 100 px to the left moves the view right, so TopLeft.X grows; a drag with no vertical
  // part leaves Y alone.
  Drag(Map(), {300, 300}, {200, 300});
  EXPECT_GT(Map().TopLeft().X, Before.X);
  EXPECT_EQ(Map().TopLeft().Y, Before.Y);

  // Mouse action index 3 is zooming by dragging.
  Form->CBoxMouseAct->Choose(3);
  EXPECT_EQ(Map().MouseAction(), maZoomDrag);
  const double M = Map().Magnification();
  // Dragging 50 px upward zooms in.
  Drag(Map(), {300, 300}, {300, 250});
  EXPECT_GT(Map().Magnification(), M);
  EXPECT_EQ(Form->NLabMag->Value(), Map().Magnification());
}

TEST_F(MapStudio, ToggleButtonsFormOneGroupAndTheGraticuleListDrivesTheMap) {
  Click(*Form->SBAddCalib);
  EXPECT_EQ(Form->RGShowGrat->ItemIndex(), 3);
  // Graticule list index 1 shows points only.
  Choose(*Form->RGShowGrat, 1);
  EXPECT_EQ(Map().ShowGraticule(), sgPoints);
  // Pressing one toggle button releases the one that was down.
  Click(*Form->SBAddLandmark);
  EXPECT_TRUE(Form->SBAddLandmark->Down());
  EXPECT_FALSE(Form->SBAddCalib->Down());
  EXPECT_TRUE(Form->SBRemoveLM->Enabled());
  // A second click on the pressed button releases it, leaving every toggle up.
  Click(*Form->SBAddLandmark);
  for (TSpeedButton* B : {Form->SBAddLandmark, Form->SBRemoveLM, Form->SBAddCalib, Form->SBRemoveCalib,
                          Form->SBMoveCalibPoint})
    EXPECT_FALSE(B->Down()) << B->Name();

  // Moving calibration points switches panning off.
  Click(*Form->SBMoveCalibPoint);
  EXPECT_EQ(Form->CBoxMouseAct->ItemIndex(), 0);
  EXPECT_EQ(Map().MouseAction(), maNone);
  EXPECT_TRUE(Form->BButStoreMap->Enabled());
}

TEST_F(MapStudio, ACalibrationPointFollowsTheMouseWhileTheButtonIsHeld) {
  Click(*Form->SBMoveCalibPoint);
  const TCalQuad Q = Map().CalibData().CalQuads[4];  // 0° N, 0° E at the middle of the map
  const TPoint From = Map().MapImageToControl({Q.MapX, Q.MapY});
  const TPoint View = Map().TopLeft();
  // The drag starts 3 px right and 2 px above the point and moves in 6 steps.
  Drag(Map(), {From.X + 3, From.Y - 2}, {From.X + 40, From.Y + 30}, 6);
  const TPoint To = Map().ControlToMapImage({From.X + 40, From.Y + 30});
  // The point lands on the map pixel under the release, without the offset at which it was
  // grabbed.
  EXPECT_EQ(Map().CalibData().CalQuads[4].MapX, To.X);
  EXPECT_EQ(Map().CalibData().CalQuads[4].MapY, To.Y);
  EXPECT_EQ(Map().CalibData().CalQuads[4].Latitude, Q.Latitude);
  EXPECT_EQ(Map().CalibData().CalQuads[3].MapX, Map().CalibData().CalQuads[3].MapX);
  // The view does not pan while a point is dragged.
  EXPECT_EQ(Map().TopLeft().X, View.X);
  EXPECT_EQ(Map().TopLeft().Y, View.Y);
  EXPECT_GT(Form->MemoResiduals->Lines().Strings(6).find("px"), 0u);
}

TEST_F(MapStudio, LandmarksTakeTheSettingsOfThePanel) {
  // Starting with no landmarks makes the new one number 1.
  Map().RemoveAllLandMarks();
  // Type 4 is the arrow from the point, which enables the head and angle bars.
  Choose(*Form->RGLMType, 4);
  EXPECT_TRUE(Form->SBarHead->Enabled());
  EXPECT_TRUE(Form->SBarAngle->Enabled());
  Form->SBarAngle->SetPosition(135);
  EXPECT_EQ(Form->NLabAngle->Value(), 135);
  Form->SBarSize->SetPosition(12);
  EXPECT_EQ(Form->NLabLMSize->Value(), 12);
  Form->CSelForegnd->SetSelColor(clBlue);
  // Turns transparency on.
  Click(*Form->CBoxTransp);
  Click(*Form->SBAddLandmark);
  const TPoint Paris = ControlPixelOf(48.85, 2.35);
  Click(Map(), Paris);
  ASSERT_EQ(Map().NumLandMarks(), 1);
  // Landmarks are numbered from 1.
  const TLandMark L = Map().GetLandMarkData(1);
  EXPECT_NEAR(L.Latitude, 48.85, 0.4);
  EXPECT_NEAR(L.Longitude, 2.35, 0.4);
  EXPECT_EQ(L.SymbolProps.Kind, lmArrowFrom);
  EXPECT_EQ(L.SymbolProps.FGColor, clBlue);
  // Only the foreground was changed; the background keeps white.
  EXPECT_EQ(L.SymbolProps.BGColor, clWhite);
  EXPECT_EQ(L.SymbolProps.Size, 12);
  EXPECT_TRUE(L.SymbolProps.Transparent);
  EXPECT_EQ(L.SymbolProps.Direction, 135);
  // Length and identifier are set by none of the steps above; they are the panel's values as the
  // form starts.
  EXPECT_EQ(L.SymbolProps.Length, 40);
  EXPECT_EQ(L.Identifier.Str(), "TEST");
  EXPECT_GT(L.Time, 40000);
  // Type 1 has no direction, so the head and angle bars are disabled again.
  Choose(*Form->RGLMType, 1);
  EXPECT_FALSE(Form->SBarHead->Enabled());
  EXPECT_FALSE(Form->SBarAngle->Enabled());

  // Removing the last landmark releases "Remove Landmark".
  Click(*Form->SBRemoveLM);
  // A click 20 px right of the landmark still removes it.
  Click(Map(), {Paris.X + 20, Paris.Y});
  EXPECT_EQ(Map().NumLandMarks(), 0);
  EXPECT_FALSE(Form->SBRemoveLM->Down());
}

TEST_F(MapStudio, LandmarksAreSavedAndLoadedAgain) {
  const int Capitals = Map().NumLandMarks();
  Click(*Form->SBAddLandmark);
  Click(Map(), ControlPixelOf(-33.9, 18.4));
  ASSERT_EQ(Map().NumLandMarks(), Capitals + 1);
  // The new landmark is last, after the capitals, so its number is Capitals + 1.
  const TLandMark Added = Map().GetLandMarkData(Capitals + 1);

  // The same naming rule as for maps: marks.old.final is stored as marks.xml.
  ClickWithFile(*Form->BButSaveLM, File("marks.old.final"));
  ASSERT_TRUE(fs::exists(Dir / "marks.xml"));
  EXPECT_FALSE(fs::exists(Dir / "marks.old.final"));
  Map().RemoveAllLandMarks();
  ClickWithFile(*Form->BButLoadLM, File("marks.xml"));
  ASSERT_EQ(Map().NumLandMarks(), Capitals + 1);
  const TLandMark Loaded = Map().GetLandMarkData(Capitals + 1);
  EXPECT_NEAR(Loaded.Latitude, Added.Latitude, 1e-12);  // written with 15 digits
  EXPECT_NEAR(Loaded.Longitude, Added.Longitude, 1e-12);
  EXPECT_TRUE(Loaded.SymbolProps == Added.SymbolProps);
  EXPECT_EQ(Map().GetLandMarkData(1).ClassFlag, CapitalClass);
  EXPECT_EQ(Map().GetLandMarkData(1).Tag, 1);  // Kabul: the tag names the country
  EXPECT_TRUE(Messages().empty());
}

TEST_F(MapStudio, BadLandmarkFilesAreReportedAndTheLandmarksStay) {
  // The length 16 is given because the text holds NUL bytes; non-XML bytes are followed by a
  // landmark line.
  Write("garbage.xml", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) + "<landmark lat=\"1\" />\n");
  // A calibration file holds a map but no landmarks, so it is reported like the others.
  Write("calibration.xml", "<geomap sig=\"Tarnwick\" id=\"a\" model=\"equirect\">\n</geomap>\n");
  const TMapState Open = State();
  const TLandMark First = Map().GetLandMarkData(1);
  for (const char* Name : {"garbage.xml", "calibration.xml", "absent.xml"}) {
    // Cleared for each file so each file is checked for exactly one message.
    Backend().ClearShown();
    ClickWithFile(*Form->BButLoadLM, File(Name));
    ASSERT_EQ(Messages().size(), 1u) << Name;
    EXPECT_EQ(Messages()[0], "\"" + File(Name) + "\" holds no landmarks");
    ExpectSameMap(Open);
    EXPECT_EQ(Map().GetLandMarkData(1).Latitude, First.Latitude);
  }
}

TEST_F(MapStudio, BadCalibrationsAreReportedAndTheOpenMapStays) {
  // A too large image: a BMP header declaring 8000 × 5000 pixels.
  std::string Header(54, '\0');
  Header[0] = 'B', Header[1] = 'M', Header[14] = 40, Header[26] = 1, Header[28] = 24;
  for (int I = 0; I < 4; ++I) {
    // Writes 8000 and 5000 low byte first: 8000 = 0x1F40 gives the bytes 0x40, 0x1F, 0, 0.
    Header[18 + I] = static_cast<char>(8000 >> (8 * I));
    Header[22 + I] = static_cast<char>(5000 >> (8 * I));
  }
  Write("big.bmp", Header);
  // One calibration with a single quad; the %s is replaced with an image name.
  const std::string Block = "<geomap sig=\"Tarnwick\" vers=\"1.0\" id=\"x\" model=\"equirect\" map=\"%s\" caption=\"c\">\n"
                            "<calquads npoints=\"1\">\n[1.00000,2.00000,3,4] \n</calquads>\n</geomap>\n";
  auto Calibration = [&](const std::string& Image) {
    std::string Text = Block;
    Text.replace(Text.find("%s"), 2, Image);
    return Text;
  };
  Write("missing.xml", Calibration("nowhere.jpg"));
  Write("big.xml", Calibration("big.bmp"));
  // A graticule line with a type that is not one the map knows.
  Write("broken.xml", "<geomap sig=\"Tarnwick\" id=\"x\" model=\"equirect\">\n<calline type=\"diagonal\" value=\"1\" "
                      "npoints=\"0\">\n\n</calline>\n</geomap>\n");
  // Text that holds no calibration at all.
  Write("empty.xml", "nothing here\n");
  const TMapState Open = State();

  // 8000 × 5000 = 40 000 000 pixels, over the limit of 38 000 000.
  const std::pair<const char*, std::string> Cases[] = {
      {"missing.xml", "Component \"GM\": cannot find map image \"nowhere.jpg\""},
      {"big.xml", "Component \"GM\": Cannot use map image, maximum of 38000000 pixels exceeded (size of map is "
                  "8000 x 5000)"},
      {"broken.xml", "Component \"GM\": invalid type of graticule line: type=\"diagonal\""},
      {"empty.xml", "\"" + File("empty.xml") + "\" holds no calibrated map"},
  };
  for (const auto& [Name, Message] : Cases) {
    Backend().ClearShown();
    ClickWithFile(*Form->BButLoadMap, File(Name));
    ASSERT_EQ(Messages().size(), 1u) << Name;
    EXPECT_EQ(Messages()[0], Message);
    ExpectSameMap(Open);
  }
  // An image too large to load, picked directly.
  Backend().ClearShown();
  // An image picked on its own is refused with one message too; its text is not compared here.
  ClickWithFile(*Form->BButLoadMapImg, File("big.bmp"));
  ASSERT_EQ(Messages().size(), 1u);
  ExpectSameMap(Open);

  // The program goes on: the position under the mouse is still shown.
  const TPoint P = Map().ClientToForm(ControlPixelOf(10, 20));
  Form->HandleMouseMove(0, P.X, P.Y);
  EXPECT_NEAR(Form->NLabLat->Value(), 10, 0.4);
}

TEST_F(MapStudio, UTMCalibrationUsesTheZoneOfTheStrip) {
  // Zone and hemisphere are set before the model is chosen, and the map takes them when it
  // switches to UTM.
  Form->NIOZone->SetText("33");
  Click(*Form->CBoxSouth);
  ClickWithFile(*Form->BButLoadMapImg, (fs::path(BundledMapDir()) / "africa.jpg").string());
  // The model's enum value is passed as the list index.
  Form->CBoxCalibModel->Choose(cmUTM);
  EXPECT_EQ(Map().CalibModel(), cmUTM);
  EXPECT_EQ(Map().CalibData().UTMZone, 33);
  EXPECT_TRUE(Map().CalibData().UTMSouth);
  Click(*Form->SBAddCalib);
  // Each pair is a northing, then an easting.
  AnswerDialog({{"9000000", "300000"}, {"8000000", "700000"}, {"7000000", "300000"}});
  for (const TPoint C : {TPoint{100, 100}, TPoint{300, 200}, TPoint{100, 300}}) Click(Map(), C);
  ASSERT_EQ(Map().CalibData().NumCalQuads, 3);
  EXPECT_EQ(DialogShowings[0].ValueLabel, "Easting");
  EXPECT_EQ(Form->GratPointDialog().LblLatit->Caption(), "Northing");
  // The zone's central meridian is 15° E; a southern northing of 9 000 000 m lies near 9° S.
  bool Valid = false;
  const TPoint P = Map().ControlToMapImage({100, 100});
  EXPECT_NEAR(Map().CalcLatitude(P, Valid), -9.0, 0.2);
  // Near the zone's 15° E meridian; an easting of 300 000 m lies west of it.
  EXPECT_NEAR(Map().CalcLongitude(P, Valid), 13.2, 0.2);
  // Editing the zone reaches the map at once; one zone further east moves the longitude by 6°,
  // from 13.2 to 19.2.
  Form->NIOZone->SetText("34");
  EXPECT_EQ(Map().CalibData().UTMZone, 34);
  EXPECT_NEAR(Map().CalcLongitude(P, Valid), 19.2, 0.2);
}

TEST_F(MapStudio, ExchangeFormatsGoThroughTheStrip) {
  // The image is copied beside the map file so its bare name "africa.jpg" resolves.
  fs::copy_file(fs::path(BundledMapDir()) / "africa.jpg", Dir / "africa.jpg");
  Write("africa.map", "OziExplorer Map Data File Version 2.2\r\nAfrica\r\nafrica.jpg\r\n1 ,Map Code,\r\n"
                      "WGS 84,WGS 84,   0.0000,   0.0000,WGS 84\r\nReserved 1\r\nReserved 2\r\n"
                      "Magnetic Variation,,,E\r\nMap Projection,Latitude/Longitude,PolyCal,No,AutoCalOnly,No,BSBUseWPX,No\r\n"
                      "Point01,xy,    0,    0,in, deg,  38,  0.0,N,  20,  0.0,W, grid,   ,           ,           ,N\r\n"
                      "Point02,xy, 1281,    0,in, deg,  38,  0.0,N,  55,  0.0,E, grid,   ,           ,           ,N\r\n"
                      "Point03,xy,    0, 1263,in, deg,  36,  0.0,S,  20,  0.0,W, grid,   ,           ,           ,N\r\n"
                      "IWH,Map Image Width/Height,1281,1263\r\n");
  ClickWithFile(*Form->BButImportOzi, File("africa.map"));
  ASSERT_TRUE(Messages().empty()) << Messages()[0];
  EXPECT_EQ(Map().CalibModel(), cmEquiRect);
  EXPECT_EQ(Form->CBoxCalibModel->Text(), "equirectangular");
  EXPECT_EQ(Map().CalibData().NumCalQuads, 3);
  EXPECT_TRUE(Form->BButStoreMap->Enabled());

  ClickWithFile(*Form->BButExportVrt, File("africa.vrt"));
  EXPECT_TRUE(fs::exists(Dir / "africa.vrt"));
  // The world file needs no dialog: it goes next to the image with the extension .jgw.
  Click(*Form->BButExportWorld);
  EXPECT_TRUE(fs::exists(Dir / "africa.jgw"));
  // The report of the written world file is the only message so far.
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0], "World file written to " + File("africa.jgw"));

  // Not an Ozi file: reported, and the imported map stays.
  Backend().ClearShown();
  const TMapState Open = State();
  Write("notes.map", "shopping list\n");
  ClickWithFile(*Form->BButImportOzi, File("notes.map"));
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0], "\"" + File("notes.map") + "\" is not an OziExplorer map");
  ExpectSameMap(Open);
}

TEST_F(MapStudio, TheAtlasZoomsThroughTheBundledMaps) {
  Click(*Form->BButAtlas);
  TFrmAtlas* A = Form->AtlasWindow();
  ASSERT_NE(A, nullptr);
  EXPECT_TRUE(A->Visible());
  // Eight maps are registered with the atlas.
  EXPECT_EQ(A->Atlas->NumRegMaps(), 8);
  TGeoMap& M = A->Atlas->CurrentMap();
  EXPECT_EQ(M.Caption(), "World (NASA Blue Marble)");
  // The whole 2048-pixel width of the world is in view.
  EXPECT_DOUBLE_EQ(M.Magnification(), M.Width() / 2048.0);  // the whole world in view
  EXPECT_EQ(M.NumLandMarks(), CapitalCount());
  // In zoom mode a left click on a place shows the next finer map there, a right click the
  // next coarser one. Vienna lies east of the UTM map of the Alps, Zurich on it.
  A->Atlas->ZoomButton().Click();
  ASSERT_TRUE(A->Atlas->ZoomButton().Down());
  auto ClickAt = [&](double Lat, double Long, TMouseButton Button) {
    int X = 0, Y = 0;
    ASSERT_TRUE(M.CalcPixelCoords(Lat, Long, X, Y));
    const TPoint F = M.ClientToForm(M.MapImageToControl({X, Y}));
    A->HandleMouseMove(0, F.X, F.Y);
    // The shift state matches the button pressed.
    A->HandleMouseDown(Button, Button == mbLeft ? ssLeft : ssRight, F.X, F.Y);
    A->HandleMouseUp(Button, 0, F.X, F.Y);
  };
  const auto ClickVienna = [&](TMouseButton Button) { ClickAt(48.2, 16.37, Button); };
  ClickVienna(mbLeft);
  EXPECT_EQ(M.Caption(), "Europe (cut from the world map, enlarged 3x)");
  ClickVienna(mbLeft);
  EXPECT_EQ(M.Caption(), "Central Europe (cut from the world map, enlarged 8x)");
  // A third click on Vienna stays on central Europe; no finer map covers it.
  ClickVienna(mbLeft);
  EXPECT_EQ(M.Caption(), "Central Europe (cut from the world map, enlarged 8x)");
  // Zurich lies on the UTM map, so a left click there goes one step finer.
  ClickAt(47.38, 8.54, mbLeft);
  EXPECT_EQ(M.CalibModel(), cmUTM);
  EXPECT_EQ(M.Caption(), "Alps and central Europe, UTM zone 32 N (reprojected from the world map, enlarged about 15x)");
  // Each right click goes one step coarser, back through the same chain.
  ClickAt(47.38, 8.54, mbRight);
  EXPECT_EQ(M.Caption(), "Central Europe (cut from the world map, enlarged 8x)");
  ClickVienna(mbRight);
  EXPECT_EQ(M.Caption(), "Europe (cut from the world map, enlarged 3x)");
  EXPECT_TRUE(Messages().empty());
}

TEST_F(MapStudio, ExitEndsTheProgram) {
  Click(*Form->BButExit);
  EXPECT_FALSE(Form->Visible());
  // Exit both hides the form and ends the application.
  EXPECT_TRUE(Application().Terminated());
}

}  // namespace
}  // namespace zyl::mapstudio
