/*
 * Drives the map's blocking box selection through a scripted window system and checks what it
 * reports and what it leaves behind, then checks how mouse action and cursor properties are stored
 * and applied. The fixture installs TScriptedBackend as the application's backend, so each
 * ProcessMessages call made while MouseBox waits runs the next queued step. Down, Move and Up only
 * queue form mouse events, so a test queues its whole script first and then calls MouseBox, which
 * consumes the steps in order. TearDown frees the form before putting a plain headless backend
 * back.
 */
#include <gtest/gtest.h>

#include "geo/tests/GeoMapTestUtil.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/FormDescription.h"
#include "platform/core/Properties.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TForm.h"
#include "platform/ui/TScreen.h"

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace zyl {
namespace {

// A window system whose pending messages are the test's script: each ProcessMessages runs
// the next step. When the script runs out the map's box is aborted, so a test that forgot a
// step fails instead of waiting for ever.
class TScriptedBackend : public THeadlessBackend {
public:
  // Keeps the callback that runs whenever a ProcessMessages call finds no step left.
  explicit TScriptedBackend(std::function<void()> OutOfSteps) : FOutOfSteps(std::move(OutOfSteps)) {}
  // Steps run front first; tests expect the queue to be empty afterwards, which shows every queued
  // step was consumed.
  std::deque<std::function<void()>> Steps;
  // Counts every ProcessMessages call, including those that find the queue empty, so a test can
  // see how many calls a wait made.
  int Calls = 0;
  void ProcessMessages() override {
    ++Calls;
    if (Steps.empty()) {
      FOutOfSteps();
      return;
    }
    // The step is taken off the queue before it runs, so a step that queues more steps or calls
    // MouseBox again sees a queue without itself.
    auto Step = std::move(Steps.front());
    Steps.pop_front();
    Step();
  }

private:
  std::function<void()> FOutOfSteps;
};

class GeoMapMouseBox : public ::testing::Test {
protected:
  void SetUp() override {
    // The callback checks Map, which a test sets to null before freeing the form, so it never
    // reaches a freed map.
    auto B = std::make_unique<TScriptedBackend>([this] {
      if (Map != nullptr) Map->MouseBoxAbort();
    });
    Backend = B.get();
    // The application takes ownership; Backend stays a raw pointer that is valid until TearDown
    // installs another backend.
    Application().SetBackend(std::move(B));
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 500, 400);
    // The form owns the map, so resetting Form frees it too.
    Map = new TGeoMap(Form.get());
    Map->SetParent(Form.get());
    Map->SetBounds(0, 0, 500, 400);
    // Pixel values change with both x and y, so a drawn rectangle changes the surface and its
    // removal can be compared exactly.
    TBitmap Bmp(2000, 1000);
    for (int y = 0; y < 1000; ++y)
      for (int x = 0; x < 2000; ++x) Bmp.ScanLine(y)[x] = static_cast<std::uint32_t>(x * 7 + y * 131);
    Map->SetMapBitmap(Bmp);
    // Tests check that the top left is still (300, 200) after a box, proving the drag did not pan.
    Map->SetTopLeft(TPoint{300, 200});
  }
  void TearDown() override {
    // The form goes first, while the scripted backend is still installed.
    Form.reset();
    Application().SetBackend(std::make_unique<THeadlessBackend>());
  }
  std::vector<std::uint32_t> SurfacePixels() {
    const TBitmap& S = Map->Surface();
    return std::vector<std::uint32_t>(S.Bits(), S.Bits() + S.Width() * S.Height());
  }
  void Step(std::function<void()> F) { Backend->Steps.push_back(std::move(F)); }
  void Down(TMouseButton B, int X, int Y) {
    // Coordinates and button are captured by value, so the step stays valid after Down returns;
    // the held-button shift state follows the button.
    Step([=, this] { Form->HandleMouseDown(B, B == mbLeft ? ssLeft : ssRight, X, Y); });
  }
  void Move(TMouseButton B, int X, int Y) {
    Step([=, this] { Form->HandleMouseMove(B == mbLeft ? ssLeft : ssRight, X, Y); });
  }
  // A release reports an empty shift state, as no button remains held.
  void Up(TMouseButton B, int X, int Y) { Step([=, this] { Form->HandleMouseUp(B, 0, X, Y); }); }

  TScriptedBackend* Backend = nullptr;
  std::unique_ptr<TForm> Form;
  TGeoMap* Map = nullptr;
};

TEST_F(GeoMapMouseBox, DraggedBoxIsReportedOrderedAndLeavesNoTrace) {
  enum TEnd { Finish, CancelRight, Abort, Repaint };
  struct Case {
    TEnd End;
    TPoint From, To;
    bool Result;
    // Expected corners; -1 marks outputs that MouseBox must leave untouched.
    int xLo, yLo, xHi, yHi;
  };
  // Corners come back ordered whatever the drag direction: (300, 250) to (100, 50) gives low (100,
  // 50) and high (300, 250); in the third case 30 and -40 swap, and 700 lies past the 500-wide
  // control.
  const Case Cases[] = {
      {Finish, {300, 250}, {100, 50}, true, 100, 50, 300, 250},
      {Finish, {100, 50}, {300, 250}, true, 100, 50, 300, 250},
      {Finish, {20, 30}, {700, -40}, true, 20, -40, 700, 30},  // the second corner is not clamped
      {CancelRight, {100, 50}, {300, 250}, false, -1, -1, -1, -1},
      {Abort, {100, 50}, {300, 250}, false, -1, -1, -1, -1},
      {Repaint, {100, 50}, {300, 250}, true, 100, 50, 300, 250},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(static_cast<int>(&C - Cases));
    const std::vector<std::uint32_t> Before = SurfacePixels();
    TMouseBoxState During = msNormal;
    TMouseActMode ActionDuring = maPan;
    // MouseBox must go on waiting through a call that brings no input.
    Step([] {});  // nothing happens for a while
    Down(mbLeft, C.From.X, C.From.Y);
    Move(mbLeft, (C.From.X + C.To.X) / 2, (C.From.Y + C.To.Y) / 2);
    Move(mbLeft, C.To.X, C.To.Y);
    // Runs after the last move, while the box is still on screen.
    Step([&] {
      During = Map->MouseBoxState();
      ActionDuring = Map->MouseAction();
      EXPECT_NE(SurfacePixels(), Before) << "the rectangle is shown";
    });
    switch (C.End) {
      case Finish: Up(mbLeft, C.To.X, C.To.Y); break;
      case CancelRight: Up(mbRight, C.To.X, C.To.Y); break;
      case Abort: Step([this] { Map->MouseBoxAbort(); }); break;
      case Repaint:
        // A paint while the box is drawn must keep the next XOR a removal.
        Step([this] { Map->Repaint(); });
        Up(mbLeft, C.To.X, C.To.Y);
        break;
    }
    int xLo = -1, yLo = -1, xHi = -1, yHi = -1;
    // This call runs the whole queued script.
    EXPECT_EQ(Map->MouseBox(xLo, yLo, xHi, yHi), C.Result);
    EXPECT_EQ(std::vector<int>({xLo, yLo, xHi, yHi}), std::vector<int>({C.xLo, C.yLo, C.xHi, C.yHi}));
    EXPECT_EQ(During, msRectDraw);
    // The map's action is maNone while the box is drawn, so the left drag cannot pan, and maPan
    // again afterwards.
    EXPECT_EQ(ActionDuring, maNone);
    EXPECT_EQ(Map->MouseAction(), maPan);
    EXPECT_EQ(Map->MouseBoxState(), msNormal);
    EXPECT_EQ(Map->TopLeft(), (TPoint{300, 200})) << "no panning while the box is drawn";
    // The XOR rectangle is removed bit for bit, in every way of ending.
    EXPECT_EQ(SurfacePixels(), Before);
    EXPECT_TRUE(Backend->Steps.empty());
  }
}

TEST_F(GeoMapMouseBox, RightClickCancelsTheFirstCorner) {
  Map->SetMouseAction(maZoomWind);
  // A right press before any left press makes MouseBox return false and leaves the map's
  // zoom-window mode as it was, with no zoom window started.
  Down(mbRight, 10, 10);
  int x = 0, y = 0, X = 0, Y = 0;
  EXPECT_FALSE(Map->MouseBox(x, y, X, Y));
  EXPECT_EQ(Map->MouseAction(), maZoomWind);
  EXPECT_EQ(Map->ZoomState(), zsNormal);
}

TEST_F(GeoMapMouseBox, EventsReenteringTheMapDuringTheWait) {
  // A handler that asks for a second box while the first one waits gets false at once.
  bool Inner = true;
  int Dummy = 0;
  Down(mbLeft, 10, 10);
  // This step runs inside the outer wait, so the inner MouseBox call re-enters it.
  Step([&] { Inner = Map->MouseBox(Dummy, Dummy, Dummy, Dummy); });
  Up(mbLeft, 60, 70);
  int xLo = 0, yLo = 0, xHi = 0, yHi = 0;
  EXPECT_TRUE(Map->MouseBox(xLo, yLo, xHi, yHi));
  EXPECT_FALSE(Inner);
  // The high x comes from the release at x 60.
  EXPECT_EQ(xHi, 60);

  // The form, and with it the map, freed by an event handled during the wait.
  Down(mbLeft, 10, 10);
  // Map is cleared first, so the out-of-steps callback cannot reach the freed map.
  Step([this] {
    Map = nullptr;
    Form.reset();
  });
  // This line runs before any step, so Waiting still holds the live map; its own wait frees it,
  // and MouseBox must still return false.
  TGeoMap* Waiting = Map;
  EXPECT_FALSE(Waiting->MouseBox(xLo, yLo, xHi, yHi));
  EXPECT_EQ(Form, nullptr);
}

TEST_F(GeoMapMouseBox, TerminatingTheApplicationEndsTheWait) {
  Down(mbLeft, 10, 10);
  Move(mbLeft, 40, 40);
  const int Before = Backend->Calls;
  Step([] { Application().Terminate(); });
  Step([] { ADD_FAILURE() << "no more messages after Terminate"; });
  int x = 0, y = 0, X = 0, Y = 0;
  EXPECT_FALSE(Map->MouseBox(x, y, X, Y));
  // Only the Down, Move and Terminate steps ran; the failing step was never reached, so the wait
  // stopped right after Terminate.
  EXPECT_EQ(Backend->Calls - Before, 3);
  EXPECT_EQ(Map->MouseBoxState(), msNormal);
  // Drops the unrun step so no later ProcessMessages call can run it.
  Backend->Steps.clear();
  Form.reset();
  Application().Finish();  // clears the terminated state for the next tests
}

TEST(GeoMapPublished, MouseActionRoundTripsThroughTheFormDescription) {
  // Registers the map classes that FindClass below looks up.
  RegisterGeoMapClasses();
  struct Case {
    TMouseActMode Action;
    const char* Stored;  // the line in the description, or "" when nothing is stored
  };
  // maPan, the default, writes no MouseAction line; every other mode writes one.
  const Case Cases[] = {
      {maPan, ""}, {maZoomWind, "MouseAction = maZoomWind"}, {maNone, "MouseAction = maNone"},
      {maRubberBand, "MouseAction = maRubberBand"}};
  for (const Case& C : Cases) {
    TComponent Owner(nullptr);
    Owner.SetName("Form1");
    auto* Map = new TGeoMap(&Owner);
    Map->SetName("GM");
    Map->SetSuppressPaint(true);
    Map->SetMouseAction(C.Action);
    Map->SetCursor(crHandPoint);
    Map->SetShowGraticule(sgPointsAndLines);
    Map->SetFrameStyle(fsLowered);
    // A sibling component in the same owner must come back from the text as well.
    auto* Repo = new TSymbolRepository(&Owner);
    Repo->SetName("Symbols");
    Repo->SetNumEntries(3);
    const std::string Text = WriteComponentText(Owner);
    SCOPED_TRACE(Text);
    // AllowPan is never written; it is derived from MouseAction.
    EXPECT_EQ(Text.find("AllowPan"), std::string::npos);
    if (*C.Stored) {
      EXPECT_NE(Text.find(C.Stored), std::string::npos);
    } else {
      EXPECT_EQ(Text.find("MouseAction"), std::string::npos);
    }
    TComponent Copy(nullptr);
    ReadComponentText(Text, Copy);
    auto* Read = dynamic_cast<TGeoMap*>(Copy.FindComponent("GM"));
    ASSERT_NE(Read, nullptr);
    EXPECT_EQ(Read->MouseAction(), C.Action);
    // AllowPan reads true only for maPan.
    EXPECT_EQ(Read->AllowPan(), C.Action == maPan);
    EXPECT_EQ(Read->Cursor(), crHandPoint);
    EXPECT_EQ(Read->ShowGraticule(), sgPointsAndLines);
    EXPECT_EQ(Read->FrameStyle(), fsLowered);
    auto* ReadRepo = dynamic_cast<TSymbolRepository*>(Copy.FindComponent("Symbols"));
    ASSERT_NE(ReadRepo, nullptr);
    EXPECT_EQ(ReadRepo->NumEntries(), 3);
  }
  // Writing AllowPan goes through MouseAction.
  const TPropInfo* AllowPan = FindClass("TGeoMap")->FindProperty("AllowPan");
  ASSERT_NE(AllowPan, nullptr);
  TGeoMap Map(nullptr);
  // Setting AllowPan stores a mode: false gives maNone and true gives maPan.
  AllowPan->Set(Map, TPropValue(false));
  EXPECT_EQ(Map.MouseAction(), maNone);
  AllowPan->Set(Map, TPropValue(true));
  EXPECT_EQ(Map.MouseAction(), maPan);
}

TEST_F(GeoMapMouseBox, CursorByNumberReachesTheWindowSystem) {
  // A program cursor registered by number, as the atlas registers its own.
  TCursorImage Img;
  Img.Image = std::make_shared<TBitmap>(16, 16);
  // Registers an image under cursor number 1000.
  Screen().SetCursors(1000, Img);
  Form->Show();
  // Puts the mouse over the map, so the backend shows the map's cursor.
  Form->HandleMouseMove(0, 100, 100);  // the window system shows the cursor under the mouse
  Map->SetCursor(1000);
  EXPECT_EQ(Map->Cursor(), 1000);
  EXPECT_EQ(Backend->LastCursor(), 1000);
  Map->SetCursor(crHandPoint);
  EXPECT_EQ(Backend->LastCursor(), crHandPoint);
  // The form is hidden and freed before TearDown replaces the backend.
  Form->Hide();
  Form.reset();
}

}  // namespace
}  // namespace zyl
