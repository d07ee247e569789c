#include "platform/core/Exception.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TForm.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TPanel.h"

#include <gtest/gtest.h>

#include <memory>

namespace zyl {
namespace {

TEST(ControlTree, AlignedChildrenShareTheClientAreaInOrder) {
  TForm Form(nullptr);
  Form.SetBounds(0, 0, 400, 300);
  struct Case {
    TAlign Align;
    int Size;
    TRect Expected;
  };
  // Stacked in the order top, bottom, left, right, client, whatever the creation order.
  const Case Cases[] = {
      {alClient, 0, {60, 40, 330, 270}}, {alRight, 70, {330, 40, 400, 270}}, {alLeft, 60, {0, 40, 60, 270}},
      {alBottom, 30, {0, 270, 400, 300}}, {alTop, 40, {0, 0, 400, 40}},
  };
  std::vector<TPanel*> Panels;
  for (const Case& C : Cases) {
    auto* P = new TPanel(&Form);
    P->SetBounds(0, 0, C.Size, C.Size);
    P->SetParent(&Form);
    P->SetAlign(C.Align);
    Panels.push_back(P);
  }
  for (std::size_t I = 0; I < Panels.size(); ++I) EXPECT_EQ(Panels[I]->BoundsRect(), Cases[I].Expected) << I;

  // The client child follows every change of the form and of its siblings.
  Form.SetBounds(0, 0, 500, 400);
  EXPECT_EQ(Panels[0]->BoundsRect(), (TRect{60, 40, 430, 370}));
  Panels[4]->SetHeight(10);
  EXPECT_EQ(Panels[0]->BoundsRect(), (TRect{60, 10, 430, 370}));
  Panels[2]->Hide();
  EXPECT_EQ(Panels[0]->BoundsRect(), (TRect{0, 10, 430, 370}));
  delete Panels[1];
  EXPECT_EQ(Panels[0]->BoundsRect(), (TRect{0, 10, 500, 370}));
}

TEST(ControlTree, AnchoredChildrenFollowTheEdgesOfTheirParent) {
  constexpr TAnchors L = AnchorBit(akLeft), T = AnchorBit(akTop), R = AnchorBit(akRight),
                     B = AnchorBit(akBottom);
  struct Case {
    TAnchors Anchors;
    TRect Expected;  // after the form grows from 400 x 300 to 500 x 350
  };
  const Case Cases[] = {
      {L | T, {100, 50, 180, 90}},       // the default: stays
      {R | T, {200, 50, 280, 90}},       // keeps its distance to the right edge
      {L | R | T, {100, 50, 280, 90}},   // stretches
      {L | T | B, {100, 50, 180, 140}},
      {R | B, {200, 100, 280, 140}},
      {0, {150, 75, 230, 115}},          // keeps its place relative to the centre
  };
  TForm Form(nullptr);
  Form.SetBounds(0, 0, 400, 300);
  std::vector<TPanel*> Panels;
  for (const Case& C : Cases) {
    auto* P = new TPanel(&Form);
    P->SetParent(&Form);
    P->SetBounds(100, 50, 80, 40);
    P->SetAnchors(C.Anchors);
    Panels.push_back(P);
  }
  auto* Aligned = new TPanel(&Form);
  Aligned->SetParent(&Form);
  Aligned->SetAnchors(L | R | T | B);
  Aligned->SetBounds(0, 0, 10, 20);
  Aligned->SetAlign(alBottom);

  Form.SetBounds(0, 0, 500, 350);
  for (std::size_t I = 0; I < Panels.size(); ++I) EXPECT_EQ(Panels[I]->BoundsRect(), Cases[I].Expected) << I;
  EXPECT_EQ(Aligned->BoundsRect(), (TRect{0, 330, 500, 350}));  // its alignment rules
  // Shrinking back restores them.
  Form.SetBounds(0, 0, 400, 300);
  for (TPanel* P : Panels) EXPECT_EQ(P->BoundsRect(), (TRect{100, 50, 180, 90}));
}

TEST(ControlTree, ResizeEventReportsOnlySizeChanges) {
  TPanel P(nullptr);
  int Resized = 0;
  P.OnResize = [&](TObject*) { ++Resized; };
  P.SetBounds(5, 5, P.Width(), P.Height());
  EXPECT_EQ(Resized, 0);
  P.SetBounds(5, 5, 10, 20);
  EXPECT_EQ(Resized, 1);
  P.Repaint();
  EXPECT_EQ(P.Surface().Width(), 10);
  EXPECT_EQ(P.Surface().Height(), 20);
}

// Owned controls spread over several parents are all freed, in whatever order the owner
// frees them, and parents never keep pointers to freed children.
TEST(ControlTree, OwnerFreesControlsOnAnyParent) {
  auto Form = std::make_unique<TForm>(nullptr);
  auto* Outer = new TPanel(Form.get());
  Outer->SetParent(Form.get());
  auto* Inner = new TPanel(Form.get());
  Inner->SetParent(Outer);
  auto* Text = new TLabel(Form.get());
  Text->SetParent(Inner);
  // A control owned by the inner panel but placed on the form.
  auto* Stray = new TLabel(Inner);
  Stray->SetParent(Form.get());
  delete Outer;
  EXPECT_EQ(Inner->Parent(), nullptr);
  EXPECT_EQ(Form->ControlCount(), 1);
  Form.reset();
}

TEST(ControlTree, ParentFontIsFollowedUntilTheControlSetsItsOwn) {
  TForm Form(nullptr);
  TPanel Panel(nullptr);
  Panel.SetParent(&Form);
  TLabel Label(nullptr);
  Label.SetParent(&Panel);
  Form.Font().SetHeight(20);
  EXPECT_EQ(Label.Font().Height(), 20);
  EXPECT_TRUE(Label.ParentFont());
  Label.Font().SetHeight(9);
  EXPECT_FALSE(Label.ParentFont());
  Form.Font().SetHeight(30);
  EXPECT_EQ(Label.Font().Height(), 9);
  EXPECT_EQ(Panel.Font().Height(), 30);
  Label.SetParent(nullptr);
  Panel.SetParent(nullptr);
}

TEST(ControlTree, ControlCannotBecomeItsOwnAncestor) {
  TPanel A(nullptr), B(nullptr);
  B.SetParent(&A);
  EXPECT_THROW(A.SetParent(&B), Exception);
  B.SetParent(nullptr);
}

// A graphic control paints into its parent's surface, shifted to its position and
// clipped to its bounds; the parent's own paint comes first.
class Box : public TGraphicControl {
public:
  using TGraphicControl::TGraphicControl;

protected:
  void Paint() override {
    Canvas().Brush().SetColor(clRed);
    Canvas().FillRect({-100, -100, 100, 100});
  }
};

TEST(ControlTree, GraphicControlPaintsClippedIntoParentSurface) {
  TForm Form(nullptr);
  Form.SetBounds(0, 0, 40, 30);
  Form.SetColor(clWhite);
  Box B(nullptr);
  B.SetBounds(10, 5, 4, 3);
  B.SetParent(&Form);
  Form.Show();
  Application().ProcessMessages();
  const TCanvas& C = Form.Canvas();
  for (int Y = 0; Y < 30; ++Y)
    for (int X = 0; X < 40; ++X) {
      const bool Inside = X >= 10 && X < 14 && Y >= 5 && Y < 8;
      ASSERT_EQ(C.Pixel(X, Y), Inside ? clRed : clWhite) << X << "," << Y;
    }
  EXPECT_FALSE(Form.NeedsPaint());
  B.SetColor(clBlue);
  EXPECT_TRUE(Form.NeedsPaint());
  Form.Hide();
  B.SetParent(nullptr);
}

TEST(ControlTree, SnapshotComposesWindowedChildren) {
  TForm Form(nullptr);
  Form.SetBounds(0, 0, 50, 40);
  Form.SetColor(clWhite);
  TPanel Panel(nullptr);
  Panel.SetBounds(20, 10, 10, 10);
  Panel.SetBevelOuter(bvNone);
  Panel.SetColor(clLime);
  Panel.SetParent(&Form);
  TBitmap Shot;
  Form.Snapshot(Shot);
  ASSERT_EQ(Shot.Width(), 50);
  EXPECT_EQ(Shot.Canvas().Pixel(25, 15), clLime);
  EXPECT_EQ(Shot.Canvas().Pixel(5, 5), clWhite);
  Panel.SetParent(nullptr);
}

}  // namespace
}  // namespace zyl
