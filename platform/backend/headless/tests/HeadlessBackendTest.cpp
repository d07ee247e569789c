/*
 * Drives the headless backend through the public UI services: message boxes and dialogs answered
 * from queues the test fills, the in-memory clipboard, the beep counter, cursor registration and
 * the printer. Each test reaches the backend by casting the application's backend, so the answers
 * it queues are consumed one per dialog shown, in order.
 */
#include "platform/backend/headless/HeadlessBackend.h"

#include "platform/core/Exception.h"
#include "platform/graphics/PngCodec.h"
#include "platform/rtl/Beep.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TClipboard.h"
#include "platform/ui/TPrinter.h"
#include "platform/ui/TScreen.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace zyl {
namespace {

// A reference dynamic_cast throws std::bad_cast when the application runs another backend, so
// these tests fail at once there.
THeadlessBackend& Headless() { return dynamic_cast<THeadlessBackend&>(Application().Backend()); }

class HeadlessServices : public ::testing::Test {
protected:
  // Only the record is cleared; queued answers carry over, so each test must use up every answer
  // it queues.
  void SetUp() override { Headless().ClearShown(); }
};

TEST_F(HeadlessServices, MessageBoxesAnswerFromTheQueueAndAreRecorded) {
  Headless().QueueMessageBoxAnswer(mrNo);
  // The queued mrNo is used here. The next call finds the queue empty and answers with the first
  // button in TMsgDlgBtn order, so {mbCancel, mbNo} gives mrNo.
  EXPECT_EQ(MessageDlg("Save changes?", mtConfirmation, MsgButtons({mbYes, mbNo, mbCancel})), mrNo);
  // Unscripted: the first button in button order.
  EXPECT_EQ(MessageDlg("Really?", mtWarning, MsgButtons({mbCancel, mbNo})), mrNo);
  // ShowMessage takes its caption from the application title, so the title is set first; the third
  // record then shows "Gallery" with OK alone.
  Application().SetTitle("Gallery");
  ShowMessage("done");
  ASSERT_EQ(Headless().Shown().size(), 3u);
  const auto& First = Headless().Shown()[0];
  EXPECT_EQ(First.Caption, "Confirm");
  EXPECT_EQ(First.Text, "Save changes?");
  EXPECT_EQ(First.Buttons, MsgButtons({mbYes, mbNo, mbCancel}));
  EXPECT_EQ(Headless().Shown()[2].Caption, "Gallery");
  EXPECT_EQ(Headless().Shown()[2].Buttons, MsgButtons({mbOK}));
}

// The first Execute takes "/maps/alps.jpg" in place of "old.bmp". The second takes nullopt, which
// cancels and keeps the name. The headless backend records the filter in Text.
TEST_F(HeadlessServices, DialogsReturnTheScriptedChoiceOrCancel) {
  TOpenDialog Open(nullptr);
  Open.SetFilter("Map Images|*.bmp;*.jpg");
  Open.SetFileName("old.bmp");
  Headless().QueueFileDialogAnswer("/maps/alps.jpg");
  Headless().QueueFileDialogAnswer(std::nullopt);
  EXPECT_TRUE(Open.Execute());
  EXPECT_EQ(Open.FileName(), "/maps/alps.jpg");
  EXPECT_FALSE(Open.Execute());
  EXPECT_EQ(Open.FileName(), "/maps/alps.jpg");
  EXPECT_EQ(Headless().Shown()[0].Text, "Map Images|*.bmp;*.jpg");
  TColorDialog Colour(nullptr);
  Colour.SetColor(clRed);
  Headless().QueueColorDialogAnswer(clTeal);
  EXPECT_TRUE(Colour.Execute());
  EXPECT_EQ(Colour.Color(), clTeal);
  // No colour is queued now, so the dialog cancels and clTeal stays.
  EXPECT_FALSE(Colour.Execute());
  EXPECT_EQ(Colour.Color(), clTeal);
}

TEST_F(HeadlessServices, ClipboardHoldsACopyOfTheBitmap) {
  // Clears any bitmap left by an earlier test, so the first GetBitmap must fail.
  Clipboard().Clear();
  TBitmap Out;
  EXPECT_FALSE(Clipboard().GetBitmap(Out));
  TBitmap In(3, 2);
  In.Canvas().SetPixel(1, 1, clRed);
  Clipboard().Assign(In);
  // Painting In after Assign must not reach the clipboard's copy.
  In.Canvas().SetPixel(1, 1, clBlue);
  ASSERT_TRUE(Clipboard().HasBitmap());
  ASSERT_TRUE(Clipboard().GetBitmap(Out));
  EXPECT_EQ(Out.Width(), 3);
  EXPECT_EQ(Out.Canvas().Pixel(1, 1), clRed);
}

TEST_F(HeadlessServices, BeepReachesTheBackend) {
  // The counter is never reset, so only the difference is checked.
  const int Before = Headless().BeepCount();
  Beep();
  EXPECT_EQ(Headless().BeepCount(), Before + 1);
}

TEST_F(HeadlessServices, ProgramCursorsAreRegisteredByNumber) {
  TCursorImage Hand;
  Hand.Image = std::make_shared<TBitmap>(16, 16);
  Hand.HotSpot = {3, 1};
  Screen().SetCursors(1, Hand);
  Screen().SetCursors(0, Hand);  // ignored: 0 and below are the standard shapes
  ASSERT_NE(Screen().Cursors(1), nullptr);
  EXPECT_EQ(Screen().Cursors(1)->HotSpot, (TPoint{3, 1}));
  EXPECT_EQ(Screen().Cursors(0), nullptr);
  // 96 is the headless default unless SetPixelsPerInch changed it.
  EXPECT_EQ(Screen().PixelsPerInch(), 96);
}

TEST_F(HeadlessServices, PrinterKeepsPagesAndWritesThemAsPng) {
  TPrinter& P = Printer();
  P.SetResolution(40);
  // NewPage outside a document throws, and so does SetResolution inside one.
  EXPECT_THROW(P.NewPage(), Exception);
  P.BeginDoc();
  EXPECT_THROW(P.SetResolution(300), Exception);
  EXPECT_TRUE(P.Canvas().IsPrinter());
  EXPECT_EQ(P.Canvas().PixelsPerInch(), 40);
  P.Canvas().Brush().SetColor(clRed);
  P.Canvas().FillRect({0, 0, 10, 10});
  P.NewPage();
  EXPECT_EQ(P.PageNumber(), 2);
  P.Canvas().FillRect({5, 5, 6, 6});  // the brush carries over
  P.EndDoc();
  ASSERT_EQ(P.PageCount(), 2);
  EXPECT_EQ(P.Pages(0).Width(), P.PageWidth());
  // 210 / 25.4 * 40 = 330.7, rounded to 331; 297 mm gives 467.7, rounded to 468.
  EXPECT_EQ(P.PageWidth(), 331);  // 210 mm at 40 dpi
  EXPECT_EQ(P.PageHeight(), 468);
  const auto File = std::filesystem::temp_directory_path() / "zyl_printer_page.png";
  // Index 1 is the second page: its (5,5) pixel comes from the second fill, and (0,0) stays white
  // because the first page's fill does not carry over.
  P.SavePageAsPNG(1, File.string());
  TBitmap Back;
  LoadPngFromFile(Back, File.string());
  std::filesystem::remove(File);
  EXPECT_EQ(Back.Canvas().Pixel(5, 5), clRed);
  EXPECT_EQ(Back.Canvas().Pixel(0, 0), clWhite);
  EXPECT_THROW(P.Pages(2), Exception);
  // An aborted document keeps no pages.
  P.BeginDoc();
  P.Abort();
  EXPECT_EQ(P.PageCount(), 0);
  EXPECT_TRUE(P.Aborted());
}

}  // namespace
}  // namespace zyl
