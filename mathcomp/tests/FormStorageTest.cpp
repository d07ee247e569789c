/*
 * Checks that a form holding a line component and a wavelet component writes only the properties
 * changed from their defaults into its text form. It then checks that reading that text into a
 * fresh owner rebuilds both components, found by name, with the same values.
 */
#include "mathcomp/ZYL_strake.h"
#include "mathcomp/ZYL_wavelet.h"
#include "platform/core/FormDescription.h"

#include <gtest/gtest.h>

namespace zyl {
namespace {

TEST(MathComponentForms, OnlyChangedPropertiesAreStoredAndReadBack) {
  RegisterStrakeClasses();
  RegisterWaveletClasses();
  TComponent Form(nullptr);
  Form.SetName("Form1");
  auto* S = new TStrake(&Form);
  S->SetName("Line");
  // ParA is made nonzero before ParB is zeroed, because the line rejects A and B being zero
  // together.
  S->SetParA(2);
  S->SetParB(0);
  auto* W = new TWavelet1D(&Form);
  W->SetName("Wave");
  W->SetOrder(7);
  W->SetSignalExtMode(wseSymmetric);
  const std::string Text = WriteComponentText(Form);
  EXPECT_NE(Text.find("ParA = 2"), std::string::npos) << Text;
  // ParC and Size keep their defaults, so neither may appear in the text.
  EXPECT_EQ(Text.find("ParC"), std::string::npos) << Text;
  EXPECT_EQ(Text.find("Size"), std::string::npos) << Text;
  EXPECT_NE(Text.find("SignalExtMode = wseSymmetric"), std::string::npos) << Text;

  TComponent Copy(nullptr);
  ReadComponentText(Text, Copy);
  const auto* S2 = dynamic_cast<TStrake*>(Copy.FindComponent("Line"));
  const auto* W2 = dynamic_cast<TWavelet1D*>(Copy.FindComponent("Wave"));
  ASSERT_NE(S2, nullptr);
  ASSERT_NE(W2, nullptr);
  EXPECT_EQ(S2->ParA(), 2.0);
  EXPECT_EQ(S2->ParB(), 0.0);
  EXPECT_EQ(W2->Order(), 7);
  // Size was not written, so the component read back keeps its default length of 256.
  EXPECT_EQ(W2->Size(), 256);
  EXPECT_EQ(W2->SignalExtMode(), wseSymmetric);
}

}  // namespace
}  // namespace zyl
