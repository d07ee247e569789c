/*
 * Tests that a form description round-trips through text: a form built in code is written out,
 * compared with the expected text, read back into a new component tree, and written again to check
 * the output is identical. The probe panel records when Loaded runs and which parent it has then,
 * which shows that the reader links parents before calling Loaded. Every test calls RegisterProbe
 * first so the class name "TProbePanel" in the text can be resolved. Other tests check that
 * anchors survive reading and writing, and that out-of-range sizes from the text are clamped
 * without allocating a surface.
 */
#include "platform/core/FormDescription.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TButton.h"
#include "platform/ui/TForm.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TRadioGroup.h"
#include "platform/ui/TScrollBar.h"

#include <gtest/gtest.h>

namespace zyl {
namespace {

// Remembers what it saw when Loaded ran.
class TProbePanel : public TPanel {
public:
  using TPanel::TPanel;
  // Counts the calls to Loaded; after reading, the round-trip test expects exactly one.
  int LoadedCalls = 0;
  TWinControl* ParentAtLoaded = nullptr;

protected:
  // The base Loaded runs first and Parent() is captured afterwards, so ParentAtLoaded shows the
  // parent as it was when loading finished.
  void Loaded() override {
    TPanel::Loaded();
    ++LoadedCalls;
    ParentAtLoaded = Parent();
  }
};

// The static local runs the lambda once per process, however many tests call this; Application()
// comes before RegisterClass, and the probe is registered with "TPanel" as its base class name.
void RegisterProbe() {
  static const bool Done = [] {
    Application();  // registers the framework's classes
    RegisterClass<TProbePanel>("TProbePanel", "TPanel");
    return true;
  }();
  (void)Done;
}

// The expected text leaves out properties that stay at their defaults, such as the panel's
// caption, but lists Left, Top, Width and Height for each control, even SBarAngle's untouched 0,
// 0, 121, 17. Panel1's Width of 567 is not set in code; it follows from alTop.
TEST(FormStorage, FormRoundTripWritesOnlyChangedValues) {
  RegisterProbe();
  TForm Form(nullptr);
  Form.SetName("Form1");
  Form.SetCaption("Example");
  Form.SetBounds(373, 269, 567, 522);
  Form.Font().SetHeight(13);
  auto* Panel = new TProbePanel(&Form);
  Panel->SetName("Panel1");
  Panel->SetParent(&Form);
  Panel->SetHeight(57);
  Panel->SetAlign(alTop);
  auto* Exit = new TButton(&Form);
  Exit->SetName("BButExit");
  Exit->SetParent(Panel);
  Exit->SetBounds(8, 6, 75, 43);
  Exit->SetCaption("Exit");
  auto* Group = new TRadioGroup(&Form);
  Group->SetName("RadioGroup1");
  Group->SetParent(Panel);
  Group->SetBounds(96, 8, 185, 41);
  Group->SetColumns(2);
  // Items is assigned before ItemIndex. The expected text keeps that order, so on reading, index 0
  // names an item that already exists.
  Group->Items().Assign({"Pan", "Zoom"});
  Group->SetItemIndex(0);
  auto* Bar = new TScrollBar(&Form);
  Bar->SetName("SBarAngle");
  Bar->SetParent(&Form);
  // The arguments are position, minimum and maximum, which the text writes out as Position = 1000,
  // Min = -3142 and Max = 3142.
  Bar->SetParams(1000, -3142, 3142);

  const std::string Text = WriteComponentText(Form);
  EXPECT_EQ(Text,
            "object Form1: TForm\n"
            "  Left = 373\n"
            "  Top = 269\n"
            "  Width = 567\n"
            "  Height = 522\n"
            "  Caption = 'Example'\n"
            "  Font.Height = 13\n"
            "  object Panel1: TProbePanel\n"
            "    Left = 0\n"
            "    Top = 0\n"
            "    Width = 567\n"
            "    Height = 57\n"
            "    Align = alTop\n"
            "    object BButExit: TButton\n"
            "      Left = 8\n"
            "      Top = 6\n"
            "      Width = 75\n"
            "      Height = 43\n"
            "      Caption = 'Exit'\n"
            "    end\n"
            "    object RadioGroup1: TRadioGroup\n"
            "      Left = 96\n"
            "      Top = 8\n"
            "      Width = 185\n"
            "      Height = 41\n"
            "      Items = (\n"
            "        'Pan'\n"
            "        'Zoom')\n"
            "      ItemIndex = 0\n"
            "      Columns = 2\n"
            "    end\n"
            "  end\n"
            "  object SBarAngle: TScrollBar\n"
            "    Left = 0\n"
            "    Top = 0\n"
            "    Width = 121\n"
            "    Height = 17\n"
            "    Min = -3142\n"
            "    Max = 3142\n"
            "    Position = 1000\n"
            "  end\n"
            "end\n");

  // Writing the copy must reproduce the text exactly; the checks below then confirm that names,
  // parents, list items and the scroll position were rebuilt.
  const auto Copy = CreateComponentFromText(Text);
  EXPECT_EQ(WriteComponentText(*Copy), Text);
  auto* CopyPanel = dynamic_cast<TProbePanel*>(Copy->FindComponent("Panel1"));
  ASSERT_NE(CopyPanel, nullptr);
  EXPECT_EQ(CopyPanel->LoadedCalls, 1);
  // The parent at Loaded is the root form, so the reader set the panel's parent before calling
  // Loaded.
  EXPECT_EQ(CopyPanel->ParentAtLoaded, Copy.get());
  auto* CopyGroup = dynamic_cast<TRadioGroup*>(Copy->FindComponent("RadioGroup1"));
  ASSERT_NE(CopyGroup, nullptr);
  EXPECT_EQ(CopyGroup->Parent(), CopyPanel);
  EXPECT_EQ(CopyGroup->Items().Strings(1), "Zoom");
  EXPECT_EQ(dynamic_cast<TScrollBar*>(Copy->FindComponent("SBarAngle"))->Position(), 1000);
}

// The panel sits 10 pixels in from the right and bottom edges of a 300 × 200 form (right 290,
// bottom 190). Growing the form by 50 × 60 must move the panel by the same amounts, from 200,150
// to 250,210, without changing its 90 × 40 size.
TEST(FormStorage, AnchorsAreStoredAndReadBack) {
  RegisterProbe();
  const std::string Text =
      "object Form1: TForm\n"
      "  Left = 0\n"
      "  Top = 0\n"
      "  Width = 300\n"
      "  Height = 200\n"
      "  object Panel1: TPanel\n"
      "    Left = 200\n"
      "    Top = 150\n"
      "    Width = 90\n"
      "    Height = 40\n"
      "    Anchors = [akRight, akBottom]\n"
      "  end\n"
      "end\n";
  const auto Form = CreateComponentFromText(Text);
  auto* Panel = dynamic_cast<TPanel*>(Form->FindComponent("Panel1"));
  ASSERT_NE(Panel, nullptr);
  EXPECT_EQ(Panel->Anchors(), AnchorBit(akRight) | AnchorBit(akBottom));
  // Reading placed it as written; resizing afterwards moves it with the corner.
  EXPECT_EQ(Panel->BoundsRect(), (TRect{200, 150, 290, 190}));
  // The anchor set is written back in the same bracket syntax it was read from.
  EXPECT_EQ(WriteComponentText(*Form), Text);
  dynamic_cast<TForm&>(*Form).SetBounds(0, 0, 350, 260);
  EXPECT_EQ(Panel->BoundsRect(), (TRect{250, 210, 340, 250}));
}

// Sizes come from outside input: a hostile description must not make the reader allocate
// pixels (surfaces are sized when painted) nor exceed the window systems' limit.
TEST(FormStorage, HugeSizesAreClampedAndAllocateNothingWhileReading) {
  // A Width of 2147483647 is cut down to MaxControlSize and a Height of -5 becomes 0. The panel's
  // surface stays empty because reading alone does not paint.
  RegisterProbe();
  const auto Panel = CreateComponentFromText("object P: TPanel\n  Width = 2147483647\n  Height = -5\nend\n");
  auto& P = dynamic_cast<TPanel&>(*Panel);
  EXPECT_EQ(P.Width(), MaxControlSize);
  EXPECT_EQ(P.Height(), 0);
  EXPECT_TRUE(P.Surface().Empty());
}

}  // namespace
}  // namespace zyl
