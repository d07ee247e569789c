/*
 * Tests numeric input in two parts. Parameterised cases run ParseNumIOText on single texts for
 * each notation and separator mode and check whether each text is accepted and the number it
 * gives. The fixture tests type, paste and delete through a form that has the field focused. They
 * record the text after each key, so a refused key shows as an unchanged text. They also check the
 * value, the caret, beeps and how often OnChange ran. Each edit is checked as a whole against the
 * notation and the range.
 */
#include "controls/ZYL_NumIO.h"

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TForm.h"

#include <gtest/gtest.h>

#include <memory>

namespace zyl {
namespace {

THeadlessBackend& Headless() { return dynamic_cast<THeadlessBackend&>(Application().Backend()); }

struct TParseCase {
  const char* Text;
  TInFormat Format;
  TDecPSep Sep;
  bool Valid;
  // Number is only compared when Valid is true.
  double Number;
};

// gtest prints each case by its text, notation and separator names.
void PrintTo(const TParseCase& C, std::ostream* Os) {
  *Os << "\"" << C.Text << "\" " << InFormatNames[C.Format] << " " << DecPSepNames[C.Sep];
}

class ParseText : public ::testing::TestWithParam<TParseCase> {};

TEST_P(ParseText, AcceptsOnlyWholeNumbersOfTheNotation) {
  const TParseCase& C = GetParam();
  // The preset -99 makes a valid parse that leaves Number unchanged fail.
  double Number = -99;
  EXPECT_EQ(ParseNumIOText(C.Text, C.Format, C.Sep, Number), C.Valid);
  if (C.Valid) {
    EXPECT_EQ(Number, C.Number);
  }
}

INSTANTIATE_TEST_SUITE_P(Decimal, ParseText, ::testing::Values(
    TParseCase{"", itExp, dsDot, false, 0}, TParseCase{"   ", itExp, dsDot, true, 0},
    TParseCase{"  -1.5", itFloat, dsDot, true, -1.5}, TParseCase{"1 2", itFloat, dsDot, false, 0},
    TParseCase{"1 ", itFloat, dsDot, false, 0}, TParseCase{"-", itFloat, dsDot, true, 0},
    TParseCase{".", itFloat, dsDot, true, 0}, TParseCase{"7.", itFloat, dsDot, true, 7},
    TParseCase{"2,5", itFloat, dsComma, true, 2.5}, TParseCase{"2,5", itFloat, dsDot, false, 0},
    TParseCase{"2.5", itFloat, dsComma, false, 0}, TParseCase{"2,5", itFloat, dsBoth, true, 2.5},
    TParseCase{"1e5", itFloat, dsDot, false, 0}, TParseCase{"1E5", itExp, dsDot, true, 100000},
    TParseCase{"1e", itExp, dsDot, true, 1}, TParseCase{"1e-", itExp, dsDot, true, 1},
    TParseCase{"1e+", itExp, dsDot, true, 1}, TParseCase{"1e5e", itExp, dsDot, false, 0},
    TParseCase{"1e-3", itExp, dsDot, true, 0.001}, TParseCase{"e", itExp, dsDot, true, 0},
    TParseCase{"1e99999", itExp, dsDot, true, 1.7e308}, TParseCase{"1x", itExp, dsDot, false, 0},
    TParseCase{"12", itInt, dsDot, true, 12}, TParseCase{"+12", itInt, dsDot, true, 12},
    TParseCase{"-", itInt, dsDot, true, 0}, TParseCase{"1.0", itInt, dsDot, false, 0},
    TParseCase{"-2147483648", itInt, dsDot, true, -2147483648.0},
    TParseCase{"2147483648", itInt, dsDot, false, 0}, TParseCase{"99999999999999999999", itInt, dsDot, false, 0}));

INSTANTIATE_TEST_SUITE_P(Words, ParseText, ::testing::Values(
    TParseCase{"$", itHex, dsDot, true, 0}, TParseCase{"$1aF", itHex, dsDot, true, 431},
    TParseCase{"1A", itHex, dsDot, true, 26}, TParseCase{"$$1", itHex, dsDot, false, 0},
    TParseCase{"1g", itHex, dsDot, false, 0}, TParseCase{"FFFFFFFF", itHex, dsDot, true, -1},
    TParseCase{"0000000FF", itHex, dsDot, true, 255}, TParseCase{"100000000", itHex, dsDot, false, 0},
    TParseCase{"&17", itOct, dsDot, true, 15}, TParseCase{"18", itOct, dsDot, false, 0},
    TParseCase{"37777777777", itOct, dsDot, true, -1}, TParseCase{"40000000000", itOct, dsDot, false, 0},
    TParseCase{"%101", itBin, dsDot, true, 5}, TParseCase{"102", itBin, dsDot, false, 0},
    TParseCase{"$ff", itDynamic, dsDot, true, 255}, TParseCase{"%11", itDynamic, dsDot, true, 3},
    TParseCase{"&10", itDynamic, dsDot, true, 8}, TParseCase{"-2.5e1", itDynamic, dsDot, true, -25},
    TParseCase{"ff", itDynamic, dsDot, false, 0}));

// A field on a form with the keyboard focus; keys go through the form as the window
// system delivers them.
class NumIO : public ::testing::Test {
protected:
  void SetUp() override {
    Form = std::make_unique<TForm>(nullptr);
    Field = new TNumIO(Form.get());
    Field->SetParent(Form.get());
    // The field must be the form's active control for the form's key handlers to reach it.
    Form->SetActiveControl(Field);
    Field->OnChange = [this](TObject*) { ++Changes; };
  }
  /// Types Keys one by one and returns the text after each.
  std::vector<std::string> Type(std::string_view Keys) {
    std::vector<std::string> Texts;
    for (const char K : Keys) {
      // Each key goes through the form's key-press handler, so the field applies the same check as
      // to a real key.
      Form->HandleKeyPress(K);
      Texts.push_back(Field->Text());
    }
    return Texts;
  }
  // Backspace arrives as a character, while Delete arrives as a key-down.
  void Backspace() { Form->HandleKeyPress('\b'); }
  void Delete() { Form->HandleKeyDown(vkDelete, 0); }
  void Paste(const std::string& Text) { Form->HandleTextInput(Text); }
  void SelectAll() { Form->HandleKeyDown('A', ssCtrl); }

  std::unique_ptr<TForm> Form;
  TNumIO* Field = nullptr;
  int Changes = 0;
};

using Texts = std::vector<std::string>;

TEST_F(NumIO, RefusesTypingBeyondTheRangeAndBeeps) {
  Field->SetInputFormat(itFloat);
  Field->SetDecPlaceSep(dsDot);
  Field->SetRangeLow(-10);
  Field->SetRangeHigh(10);
  Field->SetBeep(true);
  const int Beeps = Headless().BeepCount();
  // "12" would exceed the high bound 10, so the "2" is refused with one beep. "1", "1." and "1.5"
  // are accepted, which makes three changes.
  EXPECT_EQ(Type("12.5"), (Texts{"1", "1", "1.", "1.5"}));
  EXPECT_EQ(Headless().BeepCount(), Beeps + 1);
  EXPECT_EQ(Changes, 3);
  EXPECT_EQ(Field->Value(), 1.5);
  // The caret went back to where it stood before the refused character.
  Field->SetText("1");
  Field->SetSelStart(1);
  Type("2");
  EXPECT_EQ(Field->SelStart(), 1);
}

TEST_F(NumIO, DynamicNotationFollowsTheFirstCharacter) {
  Field->SetRangeHigh(1000);
  EXPECT_EQ(Type("$FF"), (Texts{"$", "$F", "$FF"}));
  EXPECT_EQ(Field->Value(), 255);
  SelectAll();
  // "2" is not a binary digit, and "8" below is not an octal one.
  EXPECT_EQ(Type("%102"), (Texts{"%", "%1", "%10", "%10"}));
  EXPECT_EQ(Field->Value(), 2);
  SelectAll();
  EXPECT_EQ(Type("&78"), (Texts{"&", "&7", "&7"}));
  SelectAll();
  EXPECT_EQ(Type("1e2"), (Texts{"1", "1e", "1e2"}));
  EXPECT_EQ(Field->Value(), 100);
  // A second exponent marker is refused.
  EXPECT_EQ(Type("e"), (Texts{"1e2"}));
}

TEST_F(NumIO, ExponentMayBeTypedStepByStep) {
  Field->SetInputFormat(itExp);
  Field->SetRangeHigh(1e6);
  EXPECT_EQ(Type("1e-"), (Texts{"1", "1e", "1e-"}));
  EXPECT_EQ(Field->Value(), 1);
  // Backspace removes the "-", leaving "1e".
  Backspace();
  EXPECT_EQ(Type("5"), (Texts{"1e5"}));
  EXPECT_EQ(Field->Value(), 100000);
  // "1e50" would exceed the high bound 1e6.
  EXPECT_EQ(Type("0"), (Texts{"1e5"}));
}

TEST_F(NumIO, SeparatorModes) {
  Field->SetInputFormat(itFloat);
  Field->SetRangeHigh(10);
  Field->SetDecPlaceSep(dsComma);
  EXPECT_EQ(Type("2,5"), (Texts{"2", "2,", "2,5"}));
  EXPECT_EQ(Field->Value(), 2.5);
  Field->SetDecPlaceSep(dsDot);
  // The comma text is not valid with a dot separator, so switching empties the field.
  EXPECT_EQ(Field->Text(), "");
  EXPECT_EQ(Type("2,."), (Texts{"2", "2", "2."}));
  EXPECT_EQ(Field->Value(), 2);
  Field->SetDecPlaceSep(dsBoth);
  SelectAll();
  EXPECT_EQ(Type("3,"), (Texts{"3", "3,"}));
  // FormatSettings is global, so the test puts the dot back at the end.
  FormatSettings.DecimalSeparator = ',';
  Field->SetDecPlaceSep(dsSystem);
  SelectAll();
  EXPECT_EQ(Type("4.,5"), (Texts{"4", "4", "4,", "4,5"}));
  FormatSettings.DecimalSeparator = '.';
}

TEST_F(NumIO, InnerBlanksAreRefusedLeadingOnesKept) {
  Field->SetRangeHigh(100);
  // A blank after a digit cannot be completed into a number, so it is refused.
  EXPECT_EQ(Type("1 2"), (Texts{"1", "1", "12"}));
  SelectAll();
  Paste(" 42");
  EXPECT_EQ(Field->Text(), " 42");
  EXPECT_EQ(Field->Value(), 42);
}

TEST_F(NumIO, FixPointKeepsItsDecimalsAndSeparator) {
  Field->SetInputFormat(itFixPoint);
  Field->SetRangeHigh(100);
  // A fixed-point text must hold its point, so a lone digit is refused, while a point alone
  // becomes 0 with two decimals.
  EXPECT_EQ(Type("5"), (Texts{""}));
  EXPECT_EQ(Type("."), (Texts{"0.00"}));
  Field->SetText("1.5");
  EXPECT_EQ(Field->Text(), "1.50");
  Field->SetSelStart(4);
  // All decimal places are filled, so an appended digit is refused and the caret stays put.
  EXPECT_EQ(Type("7"), (Texts{"1.50"}));
  EXPECT_EQ(Field->SelStart(), 4);
  // Typing a decimal in the middle replaces the one after it.
  Field->SetSelStart(2);
  EXPECT_EQ(Type("9"), (Texts{"1.95"}));
  EXPECT_EQ(Field->SelStart(), 3);
  // Without its point the text returns, the caret before the point.
  Field->SetSelStart(2);
  Backspace();
  EXPECT_EQ(Field->Text(), "1.95");
  EXPECT_EQ(Field->SelStart(), 1);
  Field->SetSelStart(0);
  EXPECT_EQ(Type("."), (Texts{"1.95"}));
  // Decimal places are kept within 1..8.
  Field->SetFixPointDecPlaces(12);
  EXPECT_EQ(Field->FixPointDecPlaces(), 8);
  Field->SetFixPointDecPlaces(0);
  EXPECT_EQ(Field->FixPointDecPlaces(), 1);
  Field->SetDecPlaceSep(dsComma);
  Field->SetText("2,25");
  // With one decimal place now set, the second decimal is cut off rather than rounded.
  EXPECT_EQ(Field->Text(), "2,2");
}

TEST_F(NumIO, WordNotationsWithAndWithoutPrefix) {
  Field->SetRangeLow(-1e10);
  Field->SetRangeHigh(1e10);
  Field->SetInputFormat(itHex);
  EXPECT_EQ(Type("$1fg"), (Texts{"$", "$1", "$1f", "$1f"}));
  EXPECT_EQ(Field->Value(), 31);
  // The pasted digits would make nine hex digits, so the paste is refused.
  Paste("FFFFFFF");
  EXPECT_EQ(Field->Text(), "$1f");
  // Each notation change checks the text again, so the next typing starts from an empty field.
  Field->SetInputFormat(itOct);
  EXPECT_EQ(Type("178"), (Texts{"1", "17", "17"}));
  Field->SetInputFormat(itBin);
  EXPECT_EQ(Type("%12"), (Texts{"%", "%1", "%1"}));
  Field->SetInputFormat(itInt);
  // The point is refused in integer notation, and the following "5" joins the digits.
  EXPECT_EQ(Type("-12.5"), (Texts{"-", "-1", "-12", "-12", "-125"}));
}

TEST_F(NumIO, RunTimeFieldAcceptsOnlyZeroUntilItsRangeIsSet) {
  EXPECT_EQ(Field->RangeLow(), 0);
  EXPECT_EQ(Field->RangeHigh(), 0);
  // The run-time range is 0..0, so "5" is refused and only "0" fits.
  EXPECT_EQ(Type("50"), (Texts{"", "0"}));
  Field->SetRangeHigh(100);
  SelectAll();
  EXPECT_EQ(Type("50"), (Texts{"5", "50"}));
}

TEST_F(NumIO, BoundsSwapWhenTheyCross) {
  Field->SetRangeHigh(10);
  // A low bound above the high one swaps the two, and so does a high bound below the low one;
  // equal bounds stay.
  Field->SetRangeLow(20);
  EXPECT_EQ(Field->RangeLow(), 10);
  EXPECT_EQ(Field->RangeHigh(), 20);
  Field->SetRangeHigh(5);
  EXPECT_EQ(Field->RangeLow(), 5);
  EXPECT_EQ(Field->RangeHigh(), 10);
  Field->SetRangeLow(7);
  Field->SetRangeHigh(7);
  EXPECT_EQ(Field->RangeLow(), 7);
  EXPECT_EQ(Field->RangeHigh(), 7);
}

TEST_F(NumIO, EveryKindOfEditGoesThroughTheCheck) {
  Field->SetInputFormat(itFloat);
  Field->SetRangeLow(-100);
  Field->SetRangeHigh(100);
  Type("12.5");
  // Deleting.
  Field->SetSelStart(0);
  Delete();
  EXPECT_EQ(Field->Text(), "2.5");
  // Replacing a selection by typing and by pasting.
  Field->SetSelStart(0);
  Field->SetSelLength(1);
  EXPECT_EQ(Type("9"), (Texts{"9.5"}));
  Field->SetSelStart(0);
  Field->SetSelLength(1);
  // "250.5" would exceed 100, so the paste is refused.
  Paste("250");
  EXPECT_EQ(Field->Text(), "9.5");
  Field->SetSelStart(0);
  Paste("-4");
  EXPECT_EQ(Field->Text(), "-49.5");
  // Emptying the field is refused: an empty text is not a number.
  SelectAll();
  // The selected text would be deleted completely.
  Backspace();
  EXPECT_EQ(Field->Text(), "-49.5");
  // The window system's own edits (a paste in a native edit field).
  Field->UserEdit("-49.5abc", 8);
  EXPECT_EQ(Field->Text(), "-49.5");
  EXPECT_EQ(Field->SelStart(), 5);
  Field->UserEdit("-4.5", 2);
  EXPECT_EQ(Field->Text(), "-4.5");
  EXPECT_EQ(Field->SelStart(), 2);
}

TEST_F(NumIO, PastedTextOfAnyLengthFollowsTheSameRules) {
  Field->SetInputFormat(itFloat);
  Field->SetRangeLow(-1e300);
  Field->SetRangeHigh(1e300);
  // A hundred thousand nines far exceed 1e300, so the field stays empty.
  Paste(std::string(100000, '9'));
  EXPECT_EQ(Field->Text(), "");
  const std::string Long = "1." + std::string(5000, '5');
  Paste(Long);
  EXPECT_EQ(Field->Text(), Long);
  EXPECT_DOUBLE_EQ(Field->Value(), 1.5555555555555556);
  SelectAll();
  // A NUL byte and the two bytes after it in the next paste are characters outside every notation,
  // so both pastes are refused.
  Paste(std::string("1\0" "2", 3));
  EXPECT_EQ(Field->Text(), Long);
  Paste("\xC2\xB0");
  EXPECT_EQ(Field->Text(), Long);
}

TEST_F(NumIO, ChangingTheNotationChecksTheTextAgain) {
  Field->SetInputFormat(itFloat);
  Field->SetRangeHigh(10);
  Type("1.5");
  Field->SetInputFormat(itInt);
  EXPECT_EQ(Field->Text(), "");
  EXPECT_EQ(Field->Value(), 0);
}

TEST_F(NumIO, OnlyAcceptedEditsRaiseOnChange) {
  Field->SetInputFormat(itFloat);
  Field->SetRangeHigh(100);
  Field->SetText("1");
  // The counter is reset so that only the typed keys are counted.
  Changes = 0;
  Field->SetSelStart(1);
  Type("5");
  EXPECT_EQ(Changes, 1);
  Type("x");
  EXPECT_EQ(Changes, 1);
}

TEST_F(NumIO, AssignCopiesNotationRangeSeparatorAndBeep) {
  TNumIO Other(nullptr);
  Other.SetInputFormat(itHex);
  Other.SetRangeHigh(50);
  Other.SetDecPlaceSep(dsBoth);
  Other.SetBeep(true);
  // FixPointDecPlaces is not among the copied settings, so the field keeps its 2.
  Other.SetFixPointDecPlaces(5);
  Field->Assign(&Other);
  EXPECT_EQ(Field->InputFormat(), itHex);
  EXPECT_EQ(Field->RangeHigh(), 50);
  EXPECT_EQ(Field->DecPlaceSep(), dsBoth);
  EXPECT_TRUE(Field->Beep());
  EXPECT_EQ(Field->FixPointDecPlaces(), 2);
}

TEST(NumIODesigner, StartsWithTheWidestRangeAndChecksNothing) {
  TForm Designer(nullptr);
  Designer.SetDesigning(true);
  TNumIO Field(&Designer);
  EXPECT_EQ(Field.RangeLow(), -1.7e308);
  EXPECT_EQ(Field.RangeHigh(), 1.7e308);
  // While designing, any text is kept and the value stays 0.
  Field.SetText("abc");
  EXPECT_EQ(Field.Text(), "abc");
  EXPECT_EQ(Field.Value(), 0);
}

}  // namespace
}  // namespace zyl
