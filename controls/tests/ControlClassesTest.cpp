/*
 * Round-trips controls through the text form description. WriteComponentText turns a configured
 * control into text, and ReadComponentText loads that text into a fresh control built at run time.
 * Each test registers its control class first. The checks cover which properties are written,
 * which defaults are left out, and whether values that depend on one another come back intact
 * whatever their reading order.
 */
#include "controls/ZYL_Colsel.h"
#include "controls/ZYL_NumIO.h"
#include "controls/ZYL_NumLab.h"
#include "platform/core/FormDescription.h"

#include <gtest/gtest.h>

namespace zyl {
namespace {

TEST(ControlClasses, NumLabSurvivesAFormDescription) {
  RegisterNumLabClass();
  TNumLab Src(nullptr);
  Src.SetName("Lab");
  Src.SetDisplayType(dtEEngNoDP);
  Src.SetValue(4700);
  Src.SetColorLabBakG(clYellow);
  Src.SetLeftText("R");
  const std::string Text = WriteComponentText(Src);
  EXPECT_NE(Text.find("DisplayType = dtEEngNoDP"), std::string::npos) << Text;
  // Precision keeps its default, so no line is written for it.
  EXPECT_EQ(Text.find("Precision"), std::string::npos) << "defaults are not written";
  TNumLab Dst(nullptr);
  ReadComponentText(Text, Dst);
  EXPECT_EQ(Dst.DisplayType(), dtEEngNoDP);
  EXPECT_EQ(Dst.Value(), 4700);
  EXPECT_EQ(Dst.ColorLabBakG(), clYellow);
  EXPECT_EQ(Dst.LeftText(), "R");
}

// The text is stored before the range; the field checks it once everything is read.
TEST(ControlClasses, NumIOKeepsItsDesignedRangeAndText) {
  RegisterNumIOClass();
  // A field owned by a designing component starts with the widest range and checks nothing, so
  // text can be set before any range.
  TComponent Designer(nullptr);
  Designer.SetDesigning(true);
  TNumIO Src(&Designer);
  Src.SetName("Field");
  Src.SetInputFormat(itFloat);
  Src.SetText("12.5");
  // Designing is switched off before writing, so the written form is that of a finished field.
  Src.SetDesigning(false);
  const std::string Text = WriteComponentText(Src);
  EXPECT_NE(Text.find("RangeHigh = 1.7e+308"), std::string::npos) << Text;
  TNumIO Dst(nullptr);
  ReadComponentText(Text, Dst);
  EXPECT_EQ(Dst.RangeLow(), -1.7e308);
  EXPECT_EQ(Dst.RangeHigh(), 1.7e308);
  EXPECT_EQ(Dst.Text(), "12.5");
  EXPECT_EQ(Dst.Value(), 12.5);
}

// A field made at run time starts with 0..0; the stored bounds must not be swapped against
// that start one by one.
TEST(ControlClasses, NumIOReadsItsStoredRangeAsDesigned) {
  RegisterNumIOClass();
  struct {
    double Low, High;
  } const Ranges[] = {{5, 10}, {-10, -5}, {-3, 7}, {0, 4}, {-4, 0}, {20, 20}};
  for (const auto& R : Ranges) {
    TComponent Designer(nullptr);
    Designer.SetDesigning(true);
    TNumIO Src(&Designer);
    Src.SetName("Field");
    Src.SetRangeLow(R.Low);
    Src.SetRangeHigh(R.High);
    Src.SetDesigning(false);
    TNumIO Dst(nullptr);
    ReadComponentText(WriteComponentText(Src), Dst);
    EXPECT_EQ(Dst.RangeLow(), R.Low) << R.Low << ".." << R.High;
    EXPECT_EQ(Dst.RangeHigh(), R.High) << R.Low << ".." << R.High;
  }
  // Bounds stored the wrong way round are put in order once the field is read.
  TNumIO Dst(nullptr);
  ReadComponentText("object Field: TNumIO\n  RangeLow = 9\n  RangeHigh = 2\n  Text = '5'\nend\n", Dst);
  EXPECT_EQ(Dst.RangeLow(), 2);
  EXPECT_EQ(Dst.RangeHigh(), 9);
  EXPECT_EQ(Dst.Text(), "5");
}

TEST(ControlClasses, ColSelFindsItsStoredColourAmongTheStoredEntries) {
  RegisterColSelClass();
  TColSel Src(nullptr);
  Src.SetName("Sel");
  // The entry count is written and read back too, so the system colour clInfoBk, which is listed
  // only among 47 entries, can be found again.
  Src.SetNumColors(47);
  Src.SetSelColor(clInfoBk);
  const std::string Text = WriteComponentText(Src);
  TColSel Dst(nullptr);
  ReadComponentText(Text, Dst);
  EXPECT_EQ(Dst.NumColors(), 47);
  EXPECT_EQ(Dst.Items().Count(), 47);
  EXPECT_EQ(ColorToRGB(Dst.SelColor()), ColorToRGB(clInfoBk));
  // A found colour selects its entry, so the 0-based item index trails the 1-based entry number by
  // one.
  EXPECT_EQ(Dst.ItemIndex(), Dst.Selected() - 1);
}

}  // namespace
}  // namespace zyl
