/*
 * Writes a form owning a TVector, a TMatrix, a TCurveFit and a TBitFld to component text, reads
 * the text into a second form, and checks the children's classes, their sizes and the matrix
 * DataID. The four Register calls run before any text is written or read.
 */
#include "base/ZYL_dstruct.h"
#include "base/ZYL_math2.h"
#include "platform/core/FormDescription.h"

#include <gtest/gtest.h>

namespace zyl {
namespace {

TEST(NumericComponentForms, SizesAndDataIDRoundTrip) {
  RegisterVectorClasses();
  RegisterMatrixClasses();
  RegisterMath2Classes();
  RegisterDstructClasses();
  TComponent Form(nullptr);
  Form.SetName("Form1");
  auto* V = new TVector(&Form);
  V->SetName("Vec");
  V->SetNrOfElem(12);
  auto* M = new TMatrix(&Form);
  M->SetName("Mat");
  M->Resize(3, 1);
  M->SetDataID("calib");
  (new TCurveFit(&Form))->SetName("Fit");
  (new TBitFld(&Form))->SetName("Bits");
  const std::string Text = WriteComponentText(Form);
  EXPECT_EQ(Text.find("NrOfRows"), std::string::npos) << Text;  // default 1

  TComponent Copy(nullptr);
  ReadComponentText(Text, Copy);
  // Children are looked up by name; a null cast means that the class did not come back.
  const auto* V2 = dynamic_cast<TVector*>(Copy.FindComponent("Vec"));
  const auto* M2 = dynamic_cast<TMatrix*>(Copy.FindComponent("Mat"));
  ASSERT_NE(V2, nullptr);
  ASSERT_NE(M2, nullptr);
  EXPECT_EQ(V2->NrOfElem(), 12);
  EXPECT_EQ(M2->NrOfColumns(), 3);
  EXPECT_EQ(M2->NrOfRows(), 1);
  EXPECT_EQ(M2->DataID(), "calib");
  EXPECT_NE(dynamic_cast<TCurveFit*>(Copy.FindComponent("Fit")), nullptr);
  EXPECT_NE(dynamic_cast<TBitFld*>(Copy.FindComponent("Bits")), nullptr);
}

}  // namespace
}  // namespace zyl
