/*
 * Tests TCrossHair and TCustomTextLabel: their creation values and how each handles layers out of
 * range. They also check that every setter fires OnChange even when the value is unchanged, and
 * that Assign copies all values with a single notification. The label tests cover how captions are
 * cleaned and that the label keeps its own copy of a font.
 */
#include "base/ZYL_annotations.h"

#include <gtest/gtest.h>

namespace zyl {
namespace {

// Counts OnChange calls and checks their sender.
template <class T>
struct ChangeCounter {
  // Replaces any OnChange handler the object had. The lambda captures this, so the counter must
  // stay alive and in place while the object can still notify.
  explicit ChangeCounter(T& Obj) : Obj(Obj) {
    Obj.OnChange = [this](TObject* Sender) {
      // Every notification must name the watched object as sender.
      EXPECT_EQ(Sender, &this->Obj);
      ++Count;
    };
  }
  T& Obj;
  int Count = 0;
};

TEST(TCrossHair, NewObjectIsAllZero) {
  TCrossHair C;
  EXPECT_EQ(C.PosX(), 0);
  EXPECT_EQ(C.PosY(), 0);
  EXPECT_EQ(C.Color(), clBlack);
  EXPECT_EQ(C.Layer(), 0);
  EXPECT_EQ(C.Mode(), chOff);
  EXPECT_EQ(C.LineType(), psSolid);
  EXPECT_EQ(C.LineWid(), 0);
}

// Layer is clamped to 1..16: 0 and -5 become 1, and 99 becomes 16.
TEST(TCrossHair, LayerIsClampedAndEverySetterNotifies) {
  TCrossHair C;
  ChangeCounter N(C);
  struct Case { int Set, Stored; };
  for (Case K : {Case{0, 1}, Case{-5, 1}, Case{99, 16}, Case{7, 7}}) {
    C.SetLayer(K.Set);
    EXPECT_EQ(C.Layer(), K.Stored) << K.Set;
  }
  C.SetPosX(0);  // unchanged value still notifies
  C.SetPosY(1);
  C.SetColor(clRed);
  C.SetMode(chBoth);
  C.SetLineType(psDash);
  C.SetLineWid(2);
  // Four SetLayer calls plus six other setters give 10.
  EXPECT_EQ(N.Count, 10);
}

TEST(TCrossHair, AssignCopiesTheSevenValuesAndNotifiesOnce) {
  TCrossHair A, B;
  A.SetPosX(1.5);
  A.SetPosY(-2);
  A.SetColor(clBlue);
  A.SetLayer(3);
  A.SetMode(chVert);
  A.SetLineType(psDot);
  A.SetLineWid(4);
  ChangeCounter N(B);
  // Assign takes a pointer to the source and fires one OnChange for the whole copy, not one per
  // value.
  B.Assign(&A);
  EXPECT_EQ(N.Count, 1);
  EXPECT_EQ(B.PosX(), 1.5);
  EXPECT_EQ(B.PosY(), -2);
  EXPECT_EQ(B.Color(), clBlue);
  EXPECT_EQ(B.Layer(), 3);
  EXPECT_EQ(B.Mode(), chVert);
  EXPECT_EQ(B.LineType(), psDot);
  EXPECT_EQ(B.LineWid(), 4);
}

TEST(TCustomTextLabel, CreationValues) {
  TCustomTextLabel L;
  EXPECT_EQ(L.PosX(), 100);
  EXPECT_EQ(L.PosY(), 10);
  EXPECT_EQ(L.Layer(), 1);
  EXPECT_EQ(L.ShadowDx(), 0);
  EXPECT_EQ(L.ShadowDy(), 0);
  EXPECT_EQ(L.ColorShadow(), clGray);
  EXPECT_EQ(L.Alignment(), taCenter);
  EXPECT_EQ(L.VerticalAlignment(), vaBottom);
  EXPECT_EQ(L.AttachToData(), tlamNone);
  EXPECT_EQ(L.ColorBkg(), clSilver);
  EXPECT_EQ(L.ColorBorder(), clBlack);
  EXPECT_FALSE(L.Transparent());
  EXPECT_EQ(L.Caption(), "");
  EXPECT_EQ(L.Mode(), tlsimple);
  EXPECT_TRUE(L.Visible());
}

// Unlike TCrossHair, the label drops layers outside 1..16 without clamping and without notifying;
// 16 itself is accepted.
TEST(TCustomTextLabel, LayerOutsideTheLayersIsIgnoredSilently) {
  TCustomTextLabel L;
  L.SetLayer(5);
  ChangeCounter N(L);
  L.SetLayer(0);
  L.SetLayer(17);
  EXPECT_EQ(L.Layer(), 5);
  EXPECT_EQ(N.Count, 0);
  L.SetLayer(16);
  EXPECT_EQ(L.Layer(), 16);
  EXPECT_EQ(N.Count, 1);
}

TEST(TCustomTextLabel, CaptionControlCharactersBecomeBlanksExceptLineFeeds) {
  TCustomTextLabel L;
  L.SetCaption("a\tb\r\nc\x01");
  // Tab, CR and 0x01 each become one blank, so CRLF turns into a blank followed by LF.
  EXPECT_EQ(L.Caption(), "a b \nc ");
  L.SetCaption("Gr\xC3\xBC\xC3\x9F" "e");  // UTF-8 bytes above 127 stay
  EXPECT_EQ(L.Caption(), "Gr\xC3\xBC\xC3\x9F" "e");
}

TEST(TCustomTextLabel, EverySetterNotifiesEvenWithoutChange) {
  TCustomTextLabel L;
  ChangeCounter N(L);
  L.SetPosX(L.PosX());
  L.SetPosY(1);
  L.SetShadowDx(3);
  L.SetShadowDy(3);
  L.SetColorShadow(clGray);
  L.SetAlignment(taLeftJustify);
  L.SetVerticalAlignment(vaTop);
  L.SetAttachToData(tlamBoth);
  L.SetColorBkg(clWhite);
  L.SetColorBorder(clRed);
  L.SetTransparent(true);
  L.SetCaption("x");
  L.SetMode(tlBox);
  L.SetVisible(false);
  // Fourteen setters give fourteen notifications, though several values were already set.
  EXPECT_EQ(N.Count, 14);
}

TEST(TCustomTextLabel, FontIsCopiedAndItsChangesNotify) {
  TCustomTextLabel L;
  TFont F;
  F.SetName("DejaVu Serif");
  F.SetSize(14);
  F.SetColor(clRed);
  F.SetStyle({fsBold});
  ChangeCounter N(L);
  // SetFont copies into the label's own font, which stays hooked to OnChange, so changing that
  // font later notifies again.
  L.SetFont(F);
  EXPECT_EQ(N.Count, 1);
  EXPECT_NE(&L.Font(), &F);
  EXPECT_EQ(L.Font().Name(), "DejaVu Serif");
  EXPECT_EQ(L.Font().Size(), 14);
  EXPECT_EQ(L.Font().Color(), clRed);
  EXPECT_TRUE(L.Font().Style().Contains(fsBold));
  L.Font().SetSize(20);
  EXPECT_EQ(N.Count, 2);
}

}  // namespace
}  // namespace zyl
