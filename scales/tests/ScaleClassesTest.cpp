/*
 * Checks that the registered scale classes survive a form description. A TScale written with
 * WriteComponentText and read back with ReadComponentText keeps its properties and its nested date
 * format. The class info registered for TTextLabel finds each published property by name and can
 * set it. Each test registers the classes itself, because a repeated call is harmless.
 */
#include "platform/core/FormDescription.h"
#include "scales/ZYL_Scale.h"
#include "scales/ZYL_TextLabel.h"

#include <gtest/gtest.h>

namespace zyl {
namespace {

TEST(ScaleClasses, AScaleSurvivesAFormDescription) {
  RegisterScaleClasses();
  RegisterScaleClasses();  // a second call does nothing
  TScale Src(nullptr);
  Src.SetName("Scale1");
  Src.SetRangeLow(1);
  Src.SetRangeHigh(1000);
  Src.SetLogarithmic(true);
  Src.SetScaleType(sctYR);
  Src.SetCaption("Hz");
  Src.SetLabelType(ftUserText);
  Src.SetUserTickText("a|b");
  Src.DateFormat().SetTimeFormat(tfAMPM);
  const std::string Text = WriteComponentText(Src);
  EXPECT_NE(Text.find("Logarithmic = True"), std::string::npos) << Text;
  EXPECT_EQ(Text.find("MinTicks"), std::string::npos) << "defaults are not written";

  TScale Dst(nullptr);
  // Reading ends the scale's loading state. Dst then recomputes its mapping and from then on
  // applies the range check to Logarithmic.
  ReadComponentText(Text, Dst);
  EXPECT_EQ(Dst.RangeLow(), 1);
  EXPECT_EQ(Dst.RangeHigh(), 1000);
  EXPECT_TRUE(Dst.Logarithmic());
  EXPECT_EQ(Dst.ScaleType(), sctYR);
  EXPECT_EQ(Dst.Caption(), "Hz");
  EXPECT_EQ(Dst.UserTickText(), "a|b");
  EXPECT_EQ(Dst.DateFormat().TimeFormat(), tfAMPM);
  EXPECT_EQ(Dst.DateFormat().DateSeparator(), '-');
  // The mapping was computed after loading: 1000 at the top margin.
  EXPECT_EQ(Dst.ValueToPixel(1000), 20);
  // Loaded from a form, the scale now checks the range before going logarithmic.
  Dst.SetLogarithmic(false);
  Dst.SetRangeLow(-1);
  Dst.SetLogarithmic(true);
  EXPECT_FALSE(Dst.Logarithmic());
}

TEST(ScaleClasses, TextLabelPropertiesArePublished) {
  RegisterScaleClasses();
  const TClassInfo* Info = FindClass("TTextLabel");
  ASSERT_NE(Info, nullptr);
  for (const char* Name : {"PosX", "PosY", "Layer", "ShadowDx", "ShadowDy", "ColorShadow", "Alignment",
                           "VerticalAlignment", "AttachToData", "ColorBkg", "ColorBorder", "Transparent",
                           "Font", "Caption", "Mode", "Visible"})
    EXPECT_NE(Info->FindProperty(Name), nullptr) << Name;
  TTextLabel L;
  // Set takes an enum property's value as a 64-bit integer.
  Info->FindProperty("Mode")->Set(L, std::int64_t{tlShadow});
  EXPECT_EQ(L.Mode(), tlShadow);
}

}  // namespace
}  // namespace zyl
