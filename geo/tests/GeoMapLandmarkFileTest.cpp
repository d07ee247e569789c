/*
 * Tests landmark files (gmlandmarks blocks) written and read by TGeoMap, and the lmsymbols files
 * of TSymbolRepository. Make and Add build and insert landmarks through AddLandMark's parameters.
 * ExpectSame compares only the fields that are stored, since identifier and time are not written.
 * Blocks are found by id without regard to case, from files or memory streams. A load replaces the
 * landmark list only when it finds a block. The repository tests cover entry count, capacity, the
 * default record, backup and restore, and the round trip.
 */
#include <gtest/gtest.h>

#include "geo/tests/GeoMapTestUtil.h"
#include "platform/rtl/TMemoryStream.h"
#include "platform/rtl/TTextFile.h"

#include <string>
#include <vector>

namespace zyl {
namespace {

using testutil::ReadAll;
using testutil::TTempDir;
using testutil::WriteAll;

// Identifier and Time stay at their defaults; Class fits in the 8-bit ClassFlag.
TLandMark Make(double Lat, double Long, double Height, TLandMarkElement Kind, std::uint8_t Class,
               int Tag, TColor FG, TColor BG, int Size, bool Transp, int Dir, int Len) {
  TLandMark LM;
  LM.Latitude = Lat;
  LM.Longitude = Long;
  LM.Height = Height;
  LM.ClassFlag = Class;
  LM.Tag = Tag;
  LM.SymbolProps = TSymbolProperties{Kind, Size, FG, BG, Transp, Dir, Len};
  return LM;
}

// Adds an identifier and a time that the files do not keep.
void Add(TGeoMap& Map, const TLandMark& LM, const std::string& Id = "", double Time = 0) {
  const TSymbolProperties& S = LM.SymbolProps;
  Map.AddLandMark(LM.Latitude, LM.Longitude, LM.Height, S.Kind, LM.ClassFlag, TLMIdentifier(Id), Time,
                  LM.Tag, S.FGColor, S.BGColor, S.Size, S.Transparent, S.Direction, S.Length);
}

void ExpectSame(const TLandMark& A, const TLandMark& B) {
  EXPECT_EQ(A.Latitude, B.Latitude);
  EXPECT_EQ(A.Longitude, B.Longitude);
  EXPECT_EQ(A.Height, B.Height);
  EXPECT_EQ(A.ClassFlag, B.ClassFlag);
  EXPECT_EQ(A.Tag, B.Tag);
  EXPECT_EQ(A.SymbolProps, B.SymbolProps);
}

class GeoMapLandmarkFiles : public ::testing::Test {
protected:
  GeoMapLandmarkFiles() { Map.SetSuppressPaint(true); }
  TTempDir Dir;
  TGeoMap Map{nullptr};
};

TEST_F(GeoMapLandmarkFiles, RoundTripThroughFileAndStream) {
  // What goes in, and what comes back: lmUserDef and an unknown kind come back as crosses,
  // identifier and time are not stored.
  struct Case {
    TLandMark In;
    TLandMarkElement KindBack;
  };
  // Values that must come back exactly: nine significant digits, 1e20, -1e-7, class 255, the
  // largest int tag, direction 720, a negative length and a colour with its top byte set.
  const Case Cases[] = {
      {Make(47.123456789, 11.5, 612.25, lmCross, 0, 0, clBlue, clWhite, 7, false, 0, 10), lmCross},
      {Make(-33.9, -70.65, -1e-7, lmSquare, 255, -5, 0x00123456, clYellow, 12, true, 45, 3), lmSquare},
      {Make(0, 180, 1e20, lmTriangle, 1, 2147483647, clRed, clBlack, 1, false, -90, 0), lmTriangle},
      {Make(89.99999, -179.99999, 0, lmCircle, 7, 0, clFuchsia, clAqua, 30, true, 0, 0), lmCircle},
      {Make(1, 2, 3, lmArrowFrom, 8, 0, clGreen, clWhite, 9, false, 359, 40), lmArrowFrom},
      {Make(1, 2, 3, lmArrowTo, 9, 0, clGreen, clWhite, 9, true, 720, -40), lmArrowTo},
      {Make(1, 2, 3, lmCrossBox, 10, 0, static_cast<TColor>(0xFF000000), clWhite, 9, false, 0, 0), lmCrossBox},
      {Make(1, 2, 3, lmSpade, 11, 0, clNavy, clWhite, 9, false, 0, 0), lmSpade},
      {Make(1, 2, 3, lmUserDef, 12, 0, clNavy, clWhite, 9, false, 0, 0), lmCross},
      {Make(1, 2, 3, static_cast<TLandMarkElement>(42), 12, 0, clNavy, clWhite, 9, false, 0, 0), lmCross},
  };
  for (const Case& C : Cases) Add(Map, C.In, "SOMEWHERE", 45000.25);

  const std::string File = Dir.File("lm.xml");
  Map.SaveLandmarks(File, "Trip");
  TMemoryStream S;
  Map.SaveLandmarks(S, "Trip");
  // The file writer and the stream writer produce identical bytes.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(S.Memory()), static_cast<std::size_t>(S.Size())),
            ReadAll(File));

  for (bool FromStream : {false, true}) {
    SCOPED_TRACE(FromStream ? "stream" : "file");
    TGeoMap Back(nullptr);
    Back.SetSuppressPaint(true);
    Back.AddLandMark(5, 5, 5);  // replaced by what is read
    // Rewound on each pass, although only the stream pass reads from it.
    S.SetPosition(0);
    // "trip" and "TRIP" both find block "Trip".
    ASSERT_TRUE(FromStream ? Back.LoadLandMarks(S, "trip") : Back.LoadLandMarks(File, "TRIP"));
    ASSERT_EQ(Back.NumLandMarks(), static_cast<int>(std::size(Cases)));
    for (int i = 0; i < Back.NumLandMarks(); ++i) {
      TLandMark Want = Cases[i].In;
      Want.SymbolProps.Kind = Cases[i].KindBack;
      // Landmarks are numbered from 1.
      const TLandMark Got = Back.GetLandMarkData(i + 1);
      ExpectSame(Got, Want);
      EXPECT_TRUE(Got.Identifier.Empty());
      EXPECT_EQ(Got.Time, 0);
    }
  }
}

TEST_F(GeoMapLandmarkFiles, WritesTheBlockLineByLine) {
  Add(Map, Make(47.5, -11.25, 0, lmArrowTo, 3, -7, 0x00FF8000, clWhite, 7, true, 90, 25));
  TTextFile F;
  F.Assign(Dir.File("two.xml"));
  F.Rewrite();
  Map.WriteLandMarksToOpenXMLFile(F, false, "First");
  F.Close();
  // Without the declaration the block starts with a blank line. Colours are written as eight hex
  // digits (clWhite gives 00FFFFFF), numbers in shortest form and the kind by its name.
  EXPECT_EQ(ReadAll(Dir.File("two.xml")),
            "\r\n<!-- TGeoMap Landmarks / Tarnwick -->\r\n"
            "<gmlandmarks sig=\"Tarnwick\" vers=\"1.0\" id=\"First\">\r\n"
            "<landmark lat=\"47.5\" long=\"-11.25\" height=\"0\" class=\"3\" usertag=\"-7\" "
            "colorfg=\"00FF8000\" colorbg=\"00FFFFFF\" size=\"7\" transp=\"TRUE\" "
            "element=\"ArrowTo\" dir=\"90\" leng=\"25\" />\r\n"
            "</gmlandmarks>\r\n");
}

TEST_F(GeoMapLandmarkFiles, FindsTheBlockByIdAndReadsOnlyIt) {
  // Two blocks in one open file, the second written without its leading comment line by
  // hand: reading the first must stop at its own end tag.
  const std::string Text =
      "<?xml version=\"1.0\"?>\n<gmlandmarks sig=\"Tarnwick\" vers=\"1.0\" id=\"a\">\n"
      "<landmark lat=\"1\" long=\"1\" element=\"square\" />\n</gmlandmarks>\n"
      "<gmlandmarks sig=\"Tarnwick\" vers=\"1.0\" id=\"B\">\n"
      "<landmark lat=\"2\" long=\"2\" />\n<landmark lat=\"3\" long=\"3\" />\n</gmlandmarks>\n";
  // LF endings throughout, and block B has no comment line before it; reading block a must give
  // only latitude 1.
  WriteAll(Dir.File("ab.xml"), Text);
  struct Case {
    const char* Id;
    bool Found;
    std::vector<double> Lats;
  };
  // The empty id takes the first block; an unknown id returns false and keeps the landmark at
  // latitude 9.
  const Case Cases[] = {{"", true, {1}}, {"A", true, {1}}, {"b", true, {2, 3}}, {"c", false, {9}}};
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Id);
    Map.RemoveAllLandMarks();
    Map.AddLandMark(9, 9, 9);
    EXPECT_EQ(Map.LoadLandMarks(Dir.File("ab.xml"), C.Id), C.Found);
    std::vector<double> Lats;
    for (int i = 1; i <= Map.NumLandMarks(); ++i) Lats.push_back(Map.GetLandMarkData(i).Latitude);
    EXPECT_EQ(Lats, C.Lats);
  }
}

TEST_F(GeoMapLandmarkFiles, MissingAttributesAndBadInput) {
  // A lower-case signature with no vers, a decimal comma, the attribute name LONG in upper case
  // with the value 1e1, class 300, SPADE in upper case and a $-prefixed hex colour.
  WriteAll(Dir.File("sparse.xml"),
           "<gmlandmarks sig=\"tarnwick\" id=\"\">\r\n<landmark lat=\"4,5\" LONG=\"1e1\" />\r\n"
           "<landmark class=\"300\" transp=\"not true\" element=\"SPADE\" colorfg=\"$ff\" />\r\n"
           "</gmlandmarks>\r\n");
  ASSERT_TRUE(Map.LoadLandMarks(Dir.File("sparse.xml"), ""));
  ASSERT_EQ(Map.NumLandMarks(), 2);
  ExpectSame(Map.GetLandMarkData(1), Make(4.5, 10, 0, lmCross, 0, 0, 0, 0, 0, false, 0, 0));
  // Absent attributes read as zero and lmCross; class 300 is kept modulo 256 as 44, and "$ff"
  // gives 255.
  ExpectSame(Map.GetLandMarkData(2), Make(0, 0, 0, lmSpade, 300 % 256, 0, 255, 0, 0, true, 0, 0));

  // Whatever is wrong with the input, what is stored stays.
  const std::string Bad[] = {"", "<landmark lat=\"1\" />", "<gmlandmarks id=\"x\">",
                             "\xff\xfe<gmlandmarks"};
  for (const std::string& B : Bad) {
    WriteAll(Dir.File("bad.xml"), B);
    EXPECT_FALSE(Map.LoadLandMarks(Dir.File("bad.xml"), ""));
    EXPECT_EQ(Map.NumLandMarks(), 2);
  }
  EXPECT_FALSE(Map.LoadLandMarks(Dir.File("missing.xml"), ""));
  EXPECT_EQ(Map.NumLandMarks(), 2);
  // A block cut off after its header gives an empty list, as the block says.
  WriteAll(Dir.File("cut.xml"), "<gmlandmarks sig=\"Tarnwick\" id=\"\">\n<landm");
  EXPECT_TRUE(Map.LoadLandMarks(Dir.File("cut.xml"), ""));
  EXPECT_EQ(Map.NumLandMarks(), 0);
}

TEST_F(GeoMapLandmarkFiles, LoadingIgnoresTheVetoAndSetsTheCapacity) {
  // The handler vetoes every action, but loading never asks it.
  Map.OnLandMarkAction = [](TObject*, bool& Allowed, TLandMarkAction, const TLandMark&) { Allowed = false; };
  std::string Text = "<gmlandmarks sig=\"Tarnwick\" id=\"big\">\n";
  for (int i = 0; i < 1001; ++i) Text += "<landmark lat=\"" + std::to_string(i) + "\" />\n";
  WriteAll(Dir.File("big.xml"), Text + "</gmlandmarks>\n");
  Map.AddLandMark(1, 1, 1);
  EXPECT_EQ(Map.NumLandMarks(), 0);  // vetoed
  ASSERT_TRUE(Map.LoadLandMarks(Dir.File("big.xml"), "big"));
  EXPECT_EQ(Map.NumLandMarks(), 1001);
  // 1001 landmarks raise the capacity to 2000, and the empty load below brings it back to 1000.
  EXPECT_EQ(Map.LandMarkCapacity(), 2000);
  Map.SetHighLightLandMark(1001);
  EXPECT_EQ(Map.HighLightLandMark(), 1001);
  WriteAll(Dir.File("none.xml"), "<gmlandmarks sig=\"Tarnwick\" id=\"big\">\n</gmlandmarks>\n");
  ASSERT_TRUE(Map.LoadLandMarks(Dir.File("none.xml"), "big"));
  EXPECT_EQ(Map.NumLandMarks(), 0);
  EXPECT_EQ(Map.LandMarkCapacity(), 1000);
  EXPECT_EQ(Map.HighLightLandMark(), 0);  // no longer points past the list
}

TEST_F(GeoMapLandmarkFiles, WritingToAnUnwritablePlaceRaises) {
  // The directory does not exist, so opening the file for writing raises.
  EXPECT_THROW(Map.SaveLandmarks(Dir.File("no/such/dir.xml"), ""), Exception);
  TSymbolRepository R(nullptr);
  EXPECT_THROW(R.StoreOnFile(Dir.File("no/such/dir.xml"), ""), Exception);
}

// ---- Symbol repository ----

TSymbol Sym(const std::string& Name, int Cat, TLandMarkElement Kind, int Size, TColor FG, TColor BG,
            bool Transp, int Dir, int Len) {
  TSymbol S;
  S.Name = Name;
  S.Category = Cat;
  S.Properties = TSymbolProperties{Kind, Size, FG, BG, Transp, Dir, Len};
  return S;
}

TEST(SymbolRepository, DefaultRecordAndEntries) {
  const TSymbol D = DefaultSymbolRecord();
  // The default record is a cross of size 8, black on red, with direction 90 and length 40.
  EXPECT_EQ(D.Properties, (TSymbolProperties{lmCross, 8, clBlack, clRed, false, 90, 40}));
  EXPECT_TRUE(D.Name.Empty());
  EXPECT_EQ(D.Category, 0);

  TSymbolRepository R(nullptr);
  EXPECT_EQ(R.NumEntries(), 0);
  EXPECT_EQ(R.Capacity(), 1000);
  // Setting the count also sets the capacity to it; the negative count below is ignored.
  R.SetNumEntries(3);
  EXPECT_EQ(R.Capacity(), 3);
  R.SetNumEntries(-1);
  EXPECT_EQ(R.NumEntries(), 3);
  const TSymbol A = Sym("Church", 2, lmSquare, 5, clBlue, clWhite, true, 0, 0);
  // Indices run from 1 to NumEntries, so 0 and 4 are ignored, and a read outside that range gives
  // the default record.
  R.SetValues(2, A);
  R.SetValues(0, A);
  R.SetValues(4, A);
  EXPECT_EQ(R.GetValues(2), A);
  EXPECT_EQ(R.GetValues(1), D);
  EXPECT_EQ(R.GetValues(4), D);

  R.Backup();
  // Clear resets each value to the default but keeps the count; Restore brings back both count and
  // values from the backup.
  R.Clear();
  EXPECT_EQ(R.NumEntries(), 3);
  EXPECT_EQ(R.GetValues(2), D);
  R.SetNumEntries(1);
  R.Restore();
  EXPECT_EQ(R.NumEntries(), 3);
  EXPECT_EQ(R.GetValues(2), A);

  TSymbolRepository Copy(nullptr);
  // Assign copies the entries and the backup.
  Copy.Assign(&R);
  R.SetNumEntries(0);
  R.Restore();  // the backup is still there
  EXPECT_EQ(Copy.NumEntries(), 3);
  EXPECT_EQ(Copy.GetValues(2), A);
  Copy.SetNumEntries(0);
  Copy.Restore();
  EXPECT_EQ(Copy.GetValues(2), A);  // the backup came along
}

TEST(SymbolRepository, RoundTripAndReading) {
  TTempDir Dir;
  TSymbolRepository R(nullptr);
  const TSymbol In[] = {
      Sym("Church", 2, lmSquare, 5, clBlue, clWhite, true, 0, 0),
      Sym("Wind from north-west", -1, lmArrowTo, 9, 0x00ABCDEF, clBlack, false, 315, 40),
      Sym("Own drawing", 7, lmUserDef, 1, clRed, clRed, false, 0, 0),
      Sym("A name that is much longer than forty characters", 0, lmSpade, 3, clRed, clRed, false, 0, 0),
  };
  R.SetNumEntries(4);
  for (int i = 0; i < 4; ++i) R.SetValues(i + 1, In[i]);
  R.StoreOnFile(Dir.File("sym.xml"), "Set1");
  // Written with the element first, colours as eight hex digits and the flag as FALSE.
  EXPECT_NE(ReadAll(Dir.File("sym.xml"))
                .find("<symbol element=\"ArrowTo\" name=\"Wind from north-west\" category=\"-1\" "
                      "colorfg=\"00ABCDEF\" colorbg=\"00000000\" size=\"9\" transp=\"FALSE\" dir=\"315\" "
                      "leng=\"40\" />\r\n"),
            std::string::npos);
  TMemoryStream S;
  R.StoreOnStream(S, "Set1");

  for (bool FromStream : {false, true}) {
    TSymbolRepository Back(nullptr);
    S.SetPosition(0);
    // Ids match without regard to case, from the stream and from the file alike.
    ASSERT_TRUE(FromStream ? Back.LoadFromStream(S, "SET1") : Back.LoadFromFile(Dir.File("sym.xml"), "set1"));
    ASSERT_EQ(Back.NumEntries(), 4);
    // Four entries still leave the capacity at 1000.
    EXPECT_EQ(Back.Capacity(), 1000);
    EXPECT_EQ(Back.GetValues(1), In[0]);
    EXPECT_EQ(Back.GetValues(2), In[1]);
    TSymbol UserDef = In[2];
    UserDef.Properties.Kind = lmCross;
    EXPECT_EQ(Back.GetValues(3), UserDef);
    // Names are cut to 40 characters.
    EXPECT_EQ(Back.GetValues(4).Name.Str(), "A name that is much longer than forty ch");
  }

  // Missing attributes override the default; a wrong id or file keeps the entries.
  testutil::WriteAll(Dir.File("sparse.xml"),
                     "<lmsymbols sig=\"Tarnwick\" id=\"\">\n<symbol name=\"x\" />\n</lmsymbols>\n");
  TSymbolRepository Sparse(nullptr);
  ASSERT_TRUE(Sparse.LoadFromFile(Dir.File("sparse.xml"), ""));
  EXPECT_EQ(Sparse.GetValues(1), Sym("x", 0, lmCross, 0, 0, 0, false, 0, 0));
  EXPECT_FALSE(Sparse.LoadFromFile(Dir.File("sym.xml"), "other"));
  EXPECT_FALSE(Sparse.LoadFromFile(Dir.File("none.xml"), ""));
  EXPECT_EQ(Sparse.NumEntries(), 1);

  std::string Big = "<lmsymbols sig=\"Tarnwick\" id=\"\">\n";
  for (int i = 0; i < 1001; ++i) Big += "<symbol name=\"s\" />\n";
  // 1001 entries raise the capacity to 2000; this block has no end tag and still loads.
  testutil::WriteAll(Dir.File("big.xml"), Big);
  ASSERT_TRUE(Sparse.LoadFromFile(Dir.File("big.xml"), ""));
  EXPECT_EQ(Sparse.NumEntries(), 1001);
  EXPECT_EQ(Sparse.Capacity(), 2000);
}

}  // namespace
}  // namespace zyl
