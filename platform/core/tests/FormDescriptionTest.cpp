/*
 * Tests the form-description reader and writer against a registered gadget class with one property
 * of each kind, a dotted sub-object, and custom Children and Adopt hooks. The checks cover several
 * things: only values that differ from their defaults are written, and text round-trips exactly.
 * Each component read gets one Loaded call, with setters running only under csLoading. Reading
 * into an existing root reuses its children by name, and special doubles survive. Malformed text
 * raises a line-numbered Exception and leaves the root's values, children and flags as they were,
 * and deep nesting is refused.
 */
#include "platform/core/FormDescription.h"

#include "platform/core/Exception.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace zyl {
namespace {

enum TMode { mdOff, mdSlow, mdFast };
inline constexpr std::array<std::string_view, 3> ModeNames{"mdOff", "mdSlow", "mdFast"};
inline constexpr std::array<std::string_view, 3> OptionNames{"opA", "opB", "opC"};
// Shade 0xFF is written as shRed. A value with no entry, like 0x123456, is written as its decimal
// number 1193046, and 0 (shBlack) equals the default so it is not written.
inline constexpr std::array<TIdentMapEntry, 2> ShadeIdents{{{0xFF, "shRed"}, {0, "shBlack"}}};

// A settings object owned by a gadget, stored as dotted sub-properties.
class TStyleBox : public TPersistent {
public:
  int Size() const { return FSize; }
  void SetSize(int V) { FSize = V; }
  const std::string& FaceName() const { return FName; }
  void SetFaceName(const std::string& V) { FName = V; }

private:
  int FSize = 10;
  std::string FName = "Sans";
};

// A component with one property of every kind. It records whether each setter ran while
// loading, and how often Loaded ran.
class TGadget : public TComponent {
public:
  explicit TGadget(TComponent* AOwner) : TComponent(AOwner) {}

  int Count() const { return FCount; }
  void SetCount(int V) { FCount = V; Touch(); }
  double Ratio() const { return FRatio; }
  void SetRatio(double V) { FRatio = V; Touch(); }
  bool Active() const { return FActive; }
  void SetActive(bool V) { FActive = V; Touch(); }
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& V) { FCaption = V; Touch(); }
  TMode Mode() const { return FMode; }
  void SetMode(TMode V) { FMode = V; Touch(); }
  std::uint64_t Options() const { return FOptions; }
  void SetOptions(std::uint64_t V) { FOptions = V; Touch(); }
  const std::vector<std::string>& Lines() const { return FLines; }
  void SetLines(const std::vector<std::string>& V) { FLines = V; Touch(); }
  TGadget* Partner() const { return FPartner; }
  void SetPartner(TGadget* V) { FPartner = V; Touch(); }
  std::int32_t Shade() const { return FShade; }
  void SetShade(std::int32_t V) { FShade = V; Touch(); }
  int Serial() const { return FSerial; }
  // SetSerial skips Touch. Serial is registered without a default, which is why every expected
  // text contains "Serial = 0".
  void SetSerial(int V) { FSerial = V; }
  // Derived is computed from Count, and its setter ignores the value. Like Serial it has no
  // default, yet it never appears in written text because it is registered NotStored.
  int Derived() const { return FCount * 2; }
  void SetDerived(int) {}
  TStyleBox& Style() { return FStyle; }

  // Children and Adopt use Host to decide which block a gadget is written in and to restore that
  // link when reading.
  TGadget* Host = nullptr;  // the gadget whose block this one was read in
  int LoadedCalls = 0;
  bool SetOutsideLoading = false;

protected:
  void Loaded() override { ++LoadedCalls; }

private:
  // Records any setter call made while csLoading is clear, so tests can require that the reader
  // sets every property only while loading.
  void Touch() {
    if (!HasState(csLoading)) SetOutsideLoading = true;
  }

  int FCount = 0;
  double FRatio = 1.5;
  bool FActive = true;
  std::string FCaption;
  TMode FMode = mdOff;
  std::uint64_t FOptions = 0;
  std::vector<std::string> FLines;
  TGadget* FPartner = nullptr;
  std::int32_t FShade = 0;
  int FSerial = 0;
  TStyleBox FStyle;
};

class TOtherGadget : public TComponent {
public:
  using TComponent::TComponent;
};

void RegisterTestClasses() {
  // The static initializer makes registration run once per process, however many tests call SetUp.
  static const bool Done = [] {
    RegisterComponentClass();
    RegisterClass<TStyleBox>("TStyleBox")
        .Integer("Size", &TStyleBox::Size, &TStyleBox::SetSize, 10)
        .String("Name", &TStyleBox::FaceName, &TStyleBox::SetFaceName, std::string("Sans"));
    RegisterClass<TGadget>("TGadget", "TComponent")
        .Integer("Count", &TGadget::Count, &TGadget::SetCount, 0)
        .Double("Ratio", &TGadget::Ratio, &TGadget::SetRatio, 1.5)
        .Boolean("Active", &TGadget::Active, &TGadget::SetActive, true)
        .String("Caption", &TGadget::Caption, &TGadget::SetCaption, std::string())
        .Enum("Mode", ModeNames, &TGadget::Mode, &TGadget::SetMode, mdOff)
        .Set("Options", OptionNames, &TGadget::Options, &TGadget::SetOptions, 0)
        .Strings("Lines", &TGadget::Lines, &TGadget::SetLines)
        .Reference<TGadget>("Partner", &TGadget::Partner, &TGadget::SetPartner)
        .Integer("Shade", &TGadget::Shade, &TGadget::SetShade, 0, ShadeIdents)
        .Integer("Serial", &TGadget::Serial, &TGadget::SetSerial)
        .Integer("Derived", &TGadget::Derived, &TGadget::SetDerived)
        .NotStored()
        .Object<TStyleBox>("Style", &TGadget::Style)
        .Children([](TComponent& Self, TComponent& Root) {
          // Every listed component is owned by Root; a gadget goes into the block of its Host, and
          // a null Host means the root's own block. So Nested, whose Host is Inner, is written
          // inside Inner although Root owns both.
          std::vector<TComponent*> Out;
          for (int I = 0; I < Root.ComponentCount(); ++I) {
            auto* G = dynamic_cast<TGadget*>(Root.Components(I));
            if (G != nullptr && G->Host == (&Self == &Root ? nullptr : &Self)) Out.push_back(G);
          }
          return Out;
        })
        .Adopt([](TComponent& Self, TComponent& Child) {
          // The Owner check leaves Host null for children read straight under a root created with
          // no owner, as every test root is. That matches the null Host that Children expects for
          // the root's block.
          if (auto* G = dynamic_cast<TGadget*>(&Child); G != nullptr && Self.Owner() != nullptr)
            G->Host = static_cast<TGadget*>(&Self);
        });
    RegisterClass<TOtherGadget>("TOtherGadget", "TComponent");
    return true;
  }();
  (void)Done;
}

class FormDescription : public ::testing::Test {
protected:
  void SetUp() override { RegisterTestClasses(); }
};

TEST_F(FormDescription, WritesOnlyValuesThatDifferFromTheirDefault) {
  // Only Serial appears: every other property, including the Style sub-properties, equals its
  // registered default, and Serial has none.
  TGadget Root(nullptr);
  Root.SetName("Root");
  EXPECT_EQ(WriteComponentText(Root),
            "object Root: TGadget\n"
            "  Serial = 0\n"
            "end\n");
}

TEST_F(FormDescription, RoundTripRestoresEveryKindAndCallsLoadedOnce) {
  TGadget Root(nullptr);
  Root.SetName("Root");
  Root.SetCount(-7);
  Root.SetRatio(0.1);
  Root.SetActive(false);
  // The caption mixes a quote, CR LF and UTF-8 bytes. The expected text doubles the quote, writes
  // the control characters as #13#10 outside the quotes, and keeps the UTF-8 bytes unchanged.
  Root.SetCaption("It's\r\nfine \xC3\xA9");
  Root.SetMode(mdFast);
  // 0b101 sets bits 0 and 2, which are written as [opA, opC] from OptionNames.
  Root.SetOptions(0b101);
  Root.SetShade(0xFF);
  Root.Style().SetSize(12);
  auto* Inner = new TGadget(&Root);
  Inner->SetName("Inner");
  Inner->SetLines({"one", "", "three"});
  Inner->SetShade(0x123456);
  auto* Nested = new TGadget(&Root);
  Nested->SetName("Nested");
  // Setting Host by hand makes Children place Nested inside Inner's block, and Adopt must rebuild
  // that link on the copy.
  Nested->Host = Inner;
  // Partner is written by component name and must resolve to the copy's Inner, not the original.
  Nested->SetPartner(Inner);

  const std::string Text = WriteComponentText(Root);
  EXPECT_EQ(Text,
            "object Root: TGadget\n"
            "  Count = -7\n"
            "  Ratio = 0.1\n"
            "  Active = False\n"
            "  Caption = 'It''s'#13#10'fine \xC3\xA9'\n"
            "  Mode = mdFast\n"
            "  Options = [opA, opC]\n"
            "  Shade = shRed\n"
            "  Serial = 0\n"
            "  Style.Size = 12\n"
            "  object Inner: TGadget\n"
            "    Lines = (\n"
            "      'one'\n"
            "      ''\n"
            "      'three')\n"
            "    Shade = 1193046\n"
            "    Serial = 0\n"
            "    object Nested: TGadget\n"
            "      Partner = Inner\n"
            "      Serial = 0\n"
            "    end\n"
            "  end\n"
            "end\n");

  std::unique_ptr<TComponent> Copy = CreateComponentFromText(Text);
  auto& R = dynamic_cast<TGadget&>(*Copy);
  EXPECT_EQ(WriteComponentText(R), Text);
  EXPECT_EQ(R.Caption(), Root.Caption());
  EXPECT_EQ(R.Style().Size(), 12);
  auto* CopyInner = dynamic_cast<TGadget*>(R.FindComponent("Inner"));
  auto* CopyNested = dynamic_cast<TGadget*>(R.FindComponent("Nested"));
  ASSERT_NE(CopyInner, nullptr);
  ASSERT_NE(CopyNested, nullptr);
  EXPECT_EQ(CopyNested->Host, CopyInner);
  EXPECT_EQ(CopyNested->Partner(), CopyInner);
  // Each component read, including the root, gets exactly one Loaded call and no setter call
  // outside loading, and its loading flag ends cleared.
  for (TGadget* G : {&R, CopyInner, CopyNested}) {
    EXPECT_EQ(G->LoadedCalls, 1) << G->Name();
    EXPECT_FALSE(G->SetOutsideLoading) << G->Name();
    EXPECT_FALSE(G->HasState(csLoading)) << G->Name();
  }
}

TEST_F(FormDescription, ReadsIntoAnExistingRootReusingItsComponents) {
  TGadget Root(nullptr);
  auto* Kept = new TGadget(&Root);
  Kept->SetName("Kept");
  // The root is renamed Main, and Kept is matched by name rather than created again. The unnamed
  // object adds a second child. $10 is hexadecimal and reads as 16, Mode = 1 is taken as an
  // ordinal giving mdSlow, and Partner = Main refers to the root itself.
  ReadComponentText("object Main: TGadget\n"
                    "  Count = $10\n"
                    "  Ratio = 2\n"
                    "  object Kept: TGadget\n"
                    "    Mode = 1\n"
                    "    Partner = Main\n"
                    "  end\n"
                    "  object TGadget\n"
                    "  end\n"
                    "end\n",
                    Root);
  EXPECT_EQ(Root.Name(), "Main");
  EXPECT_EQ(Root.Count(), 16);
  EXPECT_EQ(Root.Ratio(), 2.0);
  ASSERT_EQ(Root.ComponentCount(), 2);
  EXPECT_EQ(Root.Components(0), Kept);
  EXPECT_EQ(Kept->Mode(), mdSlow);
  EXPECT_EQ(Kept->Partner(), &Root);
  // A reused component still gets exactly one Loaded call.
  EXPECT_EQ(Kept->LoadedCalls, 1);
  EXPECT_EQ(Root.LoadedCalls, 1);
}

TEST_F(FormDescription, SpecialDoublesRoundTrip) {
  TGadget Root(nullptr);
  // The values are a double near the largest finite one, the negative smallest subnormal, one with
  // no short decimal form, and infinity; EXPECT_EQ demands an exact match after the round trip.
  for (double V : {1.7e308, -4.9e-324, 1.0 / 3.0, std::numeric_limits<double>::infinity()}) {
    Root.SetRatio(V);
    const auto Copy = CreateComponentFromText(WriteComponentText(Root));
    EXPECT_EQ(dynamic_cast<TGadget&>(*Copy).Ratio(), V);
  }
  // NaN never compares equal to itself, so it is checked with isnan instead.
  Root.SetRatio(std::nan(""));
  const auto Copy = CreateComponentFromText(WriteComponentText(Root));
  EXPECT_TRUE(std::isnan(dynamic_cast<TGadget&>(*Copy).Ratio()));
}

TEST_F(FormDescription, BadTextGivesLineNumberAndChangesNothing) {
  struct Case {
    const char* Text;
    const char* Message;
  };
  const Case Cases[] = {
      {"", "Line 1: 'object' expected but end of text found"},
      {"object A: TGadget\n  Count = 1\n", "Line 3: property name, 'object' or 'end' expected but end of text found"},
      {"object A: TNoSuch\nend", "Line 1: class TNoSuch is not registered"},
      {"object A: TOtherGadget\nend", "Line 1: class TOtherGadget does not match the component read into (TGadget)"},
      {"object A: TGadget\n  Nope = 1\nend", "Line 2: unknown property Nope of TGadget"},
      {"object A: TGadget\n  Style.Nope = 1\nend", "Line 2: unknown property Nope of TStyleBox"},
      {"object A: TGadget\n  Count.X = 1\nend", "Line 2: property Count has no sub-properties"},
      {"object A: TGadget\n  Style = 1\nend", "Line 2: property Style is an object; set its properties"},
      {"object A: TGadget\n  Count = 'x'\nend", "Line 2: property Count: integer expected"},
      {"object A: TGadget\n  Count = 2147483648\nend", "Line 2: property Count: value 2147483648 out of range"},
      {"object A: TGadget\n  Count = 99999999999999999999\nend", "Line 2: number out of range 99999999999999999999"},
      {"object A: TGadget\n  Shade = shBlue\nend", "Line 2: property Shade: unknown identifier shBlue"},
      {"object A: TGadget\n  Active = 1\nend", "Line 2: property Active: True or False expected"},
      {"object A: TGadget\n  Mode = mdWarp\nend", "Line 2: property Mode: unknown value mdWarp"},
      {"object A: TGadget\n  Mode = 3\nend", "Line 2: property Mode: one of its value names expected"},
      {"object A: TGadget\n  Options = [opA, opZ]\nend", "Line 2: property Options: unknown set element opZ"},
      {"object A: TGadget\n  Caption = 'open\nend", "Line 2: unterminated string"},
      {"object A: TGadget\n  Ratio = 1.2.3\nend", "Line 2: invalid number 1.2.3"},
      {"object A: TGadget\n  Caption = #9999999\nend", "Line 2: character code out of range"},
      {"object A: TGadget\n  Partner = Ghost\nend", "Line 2: property Partner: unknown component Ghost"},
      {"object A: TGadget\n  Partner = O\n  object O: TOtherGadget\n  end\nend",
       "Line 2: property Partner: O is not a TGadget"},
      {"object A: TGadget\n  object B: TGadget\n  end\n  object b: TGadget\n  end\nend",
       "Line 4: duplicate component name b"},
      {"object A: TGadget\n  object B: TGadget\n  end\n  Count = 1\nend", "Line 4: property Count after a nested object"},
      {"object A: TGadget\nend\nend", "Line 3: text after the final 'end'"},
      {"object A: TGadget\n  Count = ?\nend", "Line 2: unexpected character '?'"},
      {"object A: TGadget\n  object Nil: TGadget\n  end\nend", "Line 2: nil cannot name a component"},
      {"object A: TGadget\n  Partner = B\n  object B: TNoSuch\n  end\nend", "Line 3: class TNoSuch is not registered"},
  };
  for (const Case& C : Cases) {
    TGadget Root(nullptr);
    // The root starts with Count 5 and one child. Each case then checks that neither changed, the
    // loading flag is cleared and Loaded never ran, even when the error follows valid property
    // lines.
    Root.SetCount(5);
    auto* Child = new TGadget(&Root);
    Child->SetName("Child");
    try {
      ReadComponentText(std::string(C.Text) + "", Root);
      ADD_FAILURE() << "no error for: " << C.Text;
    } catch (const Exception& E) {
      EXPECT_EQ(E.Message(), C.Message) << C.Text;
    }
    EXPECT_EQ(Root.Count(), 5) << C.Text;
    EXPECT_EQ(Root.ComponentCount(), 1) << C.Text;
    EXPECT_FALSE(Root.HasState(csLoading)) << C.Text;
    EXPECT_EQ(Root.LoadedCalls, 0) << C.Text;
  }
}

TEST_F(FormDescription, DeepNestingIsRefused) {
  std::string Text;
  // Nesting 100 unnamed objects must make the reader throw; only the exception type is checked.
  for (int I = 0; I < 100; ++I) Text += "object TGadget\n";
  for (int I = 0; I < 100; ++I) Text += "end\n";
  EXPECT_THROW(CreateComponentFromText(Text), Exception);
}

TEST_F(FormDescription, UnregisteredClassIsWrittenAsItsRegisteredBase) {
  struct TUnregistered : TGadget {
    using TGadget::TGadget;
  };
  TGadget Root(nullptr);
  auto* Odd = new TUnregistered(&Root);
  Odd->SetName("Odd");
  // The most derived registered base describes it.
  EXPECT_NE(WriteComponentText(Root).find("object Odd: TGadget"), std::string::npos);
  // A name containing a space cannot be written as an identifier, so writing throws.
  Odd->SetName("two words");
  EXPECT_THROW(WriteComponentText(Root), Exception);
  TStyleBox Box;
  // ClassInfoOf also works for a plain TPersistent, not only for components.
  EXPECT_EQ(ClassInfoOf(Box)->ClassName(), "TStyleBox");
}

}  // namespace
}  // namespace zyl
