// Second look at the landmark and symbol blocks and the printed exports: the rules
// of the text format that are easy to get slightly wrong (exact lines, number formats,
// header matching, attribute scanning, storage counts), what a reader keeps when the input
// is bad, and arguments the exports must survive.

#include <gtest/gtest.h>

#include "geo/tests/GeoMapTestUtil.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/RtlErrors.h"
#include "platform/rtl/TMemoryStream.h"
#include "platform/rtl/TTextFile.h"
#include "platform/ui/TForm.h"
#include "platform/ui/TPrinter.h"

#include <climits>
#include <fstream>
#include <sys/resource.h>
#include <string>
#include <vector>

namespace zyl {
namespace {

using testutil::ReadAll;
using testutil::TTempDir;
using testutil::WriteAll;

// Copies all bytes written so far, whatever the stream position, so the result is the full output.
std::string StreamText(TMemoryStream& S) {
  return std::string(reinterpret_cast<const char*>(S.Memory()), static_cast<std::size_t>(S.Size()));
}

// Rewinds after writing so a reader starts at the first byte and not at the end.
void Fill(TMemoryStream& S, const std::string& Text) {
  S.WriteBuffer(Text.data(), static_cast<std::int64_t>(Text.size()));
  S.SetPosition(0);
}

class GeoMapBlockAudit : public ::testing::Test {
protected:
  // Painting is suppressed, so loading and adding landmarks in these tests draw nothing.
  GeoMapBlockAudit() { Map.SetSuppressPaint(true); }
  // FormatSettings is global. One test switches it to a comma, and restoring it here keeps later
  // tests from reading numbers with the wrong separator.
  ~GeoMapBlockAudit() override { FormatSettings.DecimalSeparator = '.'; }
  // The landmark read from one <landmark .../> line in a block of its own.
  TLandMark ReadOne(const std::string& Attributes) {
    TMemoryStream S;
    Fill(S, "<gmlandmarks sig=\"Tarnwick\" id=\"\">\n<landmark " + Attributes +
                               " />\n</gmlandmarks>\n");
    EXPECT_TRUE(Map.LoadLandMarks(S, ""));
    EXPECT_EQ(Map.NumLandMarks(), 1);
    return Map.GetLandMarkData(1);
  }
  TTempDir Dir;
  TGeoMap Map{nullptr};
};

// The cases show the written form: up to 15 significant digits (47.123456789012345 becomes
// 47.1234567890123), a capital E for exponents, colours as eight hex digits and TRUE/FALSE.
// Neither the identifier nor the 3.5 argument appears in the line.
TEST_F(GeoMapBlockAudit, LandmarkLinesInTheGeneralAndHexFormats) {
  struct Case {
    double Lat, Long, Height;
    TColor FG;
    const char* Line;
  };
  const Case Cases[] = {
      {47.123456789012345, -0.0001, 1e20, static_cast<TColor>(0x80000005),
       "<landmark lat=\"47.1234567890123\" long=\"-0.0001\" height=\"1E20\" class=\"200\" "
       "usertag=\"-2147483648\" colorfg=\"80000005\" colorbg=\"000000FF\" size=\"-3\" "
       "transp=\"FALSE\" element=\"User-Defined\" dir=\"-45\" leng=\"0\" />"},
      {1.5e-7, 180, -2.5, 0,
       "<landmark lat=\"1.5E-7\" long=\"180\" height=\"-2.5\" class=\"200\" "
       "usertag=\"-2147483648\" colorfg=\"00000000\" colorbg=\"000000FF\" size=\"-3\" "
       "transp=\"FALSE\" element=\"User-Defined\" dir=\"-45\" leng=\"0\" />"},
  };
  for (const Case& C : Cases) {
    Map.RemoveAllLandMarks();
    Map.AddLandMark(C.Lat, C.Long, C.Height, lmUserDef, 200, TLMIdentifier("ignored"), 3.5,
                    INT_MIN, C.FG, clRed, -3, false, -45, 0);
    TMemoryStream S;
    Map.SaveLandmarks(S, "Id 1");
    // Every line ends in CR LF, and the header carries the id given to the save.
    EXPECT_EQ(StreamText(S), std::string("<?xml version=\"1.0\"?>\r\n\r\n"
                                         "<!-- TGeoMap Landmarks / Tarnwick -->\r\n"
                                         "<gmlandmarks sig=\"Tarnwick\" vers=\"1.0\" id=\"Id 1\">\r\n") +
                                 C.Line + "\r\n</gmlandmarks>\r\n");
  }
  // The general format follows the locale's decimal separator, and reads back.
  FormatSettings.DecimalSeparator = ',';
  Map.RemoveAllLandMarks();
  // With only three arguments, the landmark takes default values for everything else.
  Map.AddLandMark(-12.75, 3.5e-9, 0.5);
  TMemoryStream S;
  Map.SaveLandmarks(S, "");
  // The comma written here is read back because the same separator is still set when loading.
  EXPECT_NE(StreamText(S).find("lat=\"-12,75\" long=\"3,5E-9\" height=\"0,5\""), std::string::npos);
  Map.RemoveAllLandMarks();
  S.SetPosition(0);
  ASSERT_TRUE(Map.LoadLandMarks(S, ""));
  EXPECT_EQ(Map.GetLandMarkData(1).Latitude, -12.75);
  EXPECT_EQ(Map.GetLandMarkData(1).Longitude, 3.5e-9);
}

TEST_F(GeoMapBlockAudit, SymbolFileLineByLine) {
  TSymbolRepository R(nullptr);
  // SetNumEntries fills entry 1 with a record that is never changed, and it is written with the
  // values shown for the first symbol line.
  R.SetNumEntries(2);
  TSymbol S;
  S.Name = "Pass";
  S.Category = -7;
  S.Properties = TSymbolProperties{lmCrossBox, 11, static_cast<TColor>(0xFF00000F), 0x00ABCDEF, true, 270, -5};
  R.SetValues(2, S);
  R.StoreOnFile(Dir.File("s.xml"), "Alpine");
  EXPECT_EQ(ReadAll(Dir.File("s.xml")),
            "<?xml version=\"1.0\"?>\r\n\r\n<!-- TGeoMap Landmark Repository / Tarnwick -->\r\n"
            "<lmsymbols sig=\"Tarnwick\" vers=\"1.0\" id=\"Alpine\">\r\n"
            "<symbol element=\"Cross\" name=\"\" category=\"0\" colorfg=\"00000000\" "
            "colorbg=\"000000FF\" size=\"8\" transp=\"FALSE\" dir=\"90\" leng=\"40\" />\r\n"
            "<symbol element=\"CrossBox\" name=\"Pass\" category=\"-7\" colorfg=\"FF00000F\" "
            "colorbg=\"00ABCDEF\" size=\"11\" transp=\"TRUE\" dir=\"270\" leng=\"-5\" />\r\n"
            "</lmsymbols>\r\n");
  TMemoryStream M;
  R.StoreOnStream(M, "Alpine");
  // The stream and file writers must produce identical bytes.
  EXPECT_EQ(StreamText(M), ReadAll(Dir.File("s.xml")));
}

// Headers are matched ignoring case. An empty id accepts any header, including one without id. A
// different signature, a missing opening bracket or blanks around = reject the header. The first
// id=" on the line is used even when it ends another attribute name, as with xid. The signature
// may sit anywhere on the line, even inside a comment.
TEST_F(GeoMapBlockAudit, HeaderLinesAreMatchedInLowerCaseById) {
  struct Case {
    const char* Header;
    const char* Wanted;
    bool Found;
  };
  const Case Cases[] = {
      {"<GMLANDMARKS SIG=\"TARNWICK\" ID=\"Mine\">", "mINE", true},
      {"<gmlandmarks sig=\"Tarnwick\" id=\"mine\">", "", true},
      {"<gmlandmarks sig=\"Tarnwick\">", "", true},
      {"<gmlandmarks sig=\"Tarnwick\">", "mine", false},
      {"<gmlandmarks sig=\"Other\" id=\"mine\">", "mine", false},
      {"<gmlandmarks id=\"mine\"> <!-- tarnwick -->", "mine", true},
      {"gmlandmarks sig=\"Tarnwick\" id=\"mine\">", "mine", false},
      {"<gmlandmarks sig=\"Tarnwick\" id = \"mine\">", "mine", false},  // no blanks around =
      {"<gmlandmarks sig=\"Tarnwick\" xid=\"mine\" id=\"b\">", "mine", true},  // first id="
      {"<gmlandmarks sig=\"Tarnwick\" id=\" mine \">", "mine", true},
      // An id with blanks is written as it is and must be found by the same id.
      {"<gmlandmarks sig=\"Tarnwick\" vers=\"1.0\" id=\" mine \">", " Mine ", true},
      {"<gmlandmarks sig=\"Tarnwick\" id=\"mine\">", " ", false},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(std::string(C.Header) + " / " + C.Wanted);
    Map.RemoveAllLandMarks();
    Map.AddLandMark(9, 9, 9);
    TMemoryStream S;
    // The leading blank line shows the header need not be the first line.
    Fill(S, std::string("\n") + C.Header + "\n<landmark lat=\"5\" />\n</gmlandmarks>\n");
    EXPECT_EQ(Map.LoadLandMarks(S, C.Wanted), C.Found);
    // A failed read leaves the earlier landmark at latitude 9 in place.
    EXPECT_EQ(Map.GetLandMarkData(1).Latitude, C.Found ? 5 : 9);
    // The repository finds its header by the same rules.
    std::string Sym = std::string("\n") + C.Header + "\n<symbol name=\"s\" />\n</gmlandmarks>\n";
    for (auto [From, To] : {std::pair{"gmlandmarks", "lmsymbols"}, std::pair{"GMLANDMARKS", "LMSYMBOLS"}})
      for (std::size_t p; (p = Sym.find(From)) != std::string::npos;) Sym.replace(p, 11, To);
    TSymbolRepository R(nullptr);
    // Three entries beforehand tell a failed read (3 kept) apart from a successful one (1 entry).
    R.SetNumEntries(3);
    TMemoryStream SS;
    Fill(SS, Sym);
    EXPECT_EQ(R.LoadFromStream(SS, C.Wanted), C.Found);
    EXPECT_EQ(R.NumEntries(), C.Found ? 1 : 3);
  }
  // A block saved under an id with blanks is found again by that id.
  Map.RemoveAllLandMarks();
  Map.AddLandMark(1, 2, 3);
  Map.SaveLandmarks(Dir.File("blanks.xml"), " Trip ");
  Map.RemoveAllLandMarks();
  EXPECT_TRUE(Map.LoadLandMarks(Dir.File("blanks.xml"), " Trip "));
  EXPECT_EQ(Map.NumLandMarks(), 1);
  // The calibration block keeps to the same rule.
  Map.SaveCalDataAsXML(Dir.File("cal.xml"), " Trip ");
  TCalibData Cal;
  TCalibModel Model = cmUndefined;
  // The calibration reader matches " TRIP " to " Trip " ignoring case but rejects a single blank.
  EXPECT_TRUE(ParseCalibData(Dir.File("cal.xml"), " TRIP ", Cal, Model));
  EXPECT_FALSE(ParseCalibData(Dir.File("cal.xml"), " ", Cal, Model));
  EXPECT_TRUE(Map.LoadCalDataFromXML(Dir.File("cal.xml"), " Trip "));
}

// A host keeps a calibration and its landmarks in one open file and reads them in turn.
TEST_F(GeoMapBlockAudit, CalibrationAndLandmarksShareAnOpenFile) {
  Map.AddLandMark(47.5, 11.25, 600);
  Map.AddLandMark(-1, -2, -3);
  TTextFile F;
  F.Assign(Dir.File("both.xml"));
  F.Rewrite();
  // Three blocks go into one file in order: the calibration, then landmarks under Alps, then under
  // Other.
  Map.WriteCalDataToOpenXMLFile(F, true, "Alps");
  Map.WriteLandMarksToOpenXMLFile(F, false, "Alps");
  Map.WriteLandMarksToOpenXMLFile(F, false, "Other");
  F.Close();
  TGeoMap Back(nullptr);
  Back.SetSuppressPaint(true);
  F.Reset();
  // Each read consumes blocks from the current file position, and ids match ignoring case.
  EXPECT_TRUE(Back.ReadCalDataFromOpenXMLFile(F, "alps"));
  EXPECT_TRUE(Back.ReadLandMarksFromOpenXMLFile(F, "ALPS"));
  ASSERT_EQ(Back.NumLandMarks(), 2);
  EXPECT_EQ(Back.GetLandMarkData(2).Height, -3);
  // An empty id accepts the next block, the Other one, which holds the same two landmarks.
  EXPECT_TRUE(Back.ReadLandMarksFromOpenXMLFile(F, ""));  // the next block
  // Nothing is left to read, so the call fails and the count stays at 2.
  EXPECT_FALSE(Back.ReadLandMarksFromOpenXMLFile(F, ""));  // no more
  EXPECT_EQ(Back.NumLandMarks(), 2);
  F.Close();
}

// The cases show each number read from its longest valid prefix: "  -12.5e3x" gives -12500, "1e"
// gives 1, and "x5" or "- 4" give 0. usertag saturates at 2147483647, and colours are hex with an
// optional leading $, so $1aF is 431. Only the last eight of nine hex digits remain. Element names
// match ignoring case, an unknown name keeps lmCross, and for a repeated attribute the first one
// counts.
TEST_F(GeoMapBlockAudit, AttributesAreScannedFromTheirFirstCharacter) {
  struct Case {
    const char* Attributes;
    double Lat, Long, Height;
    int Class, Tag;
    TColor FG, BG;
    int Size, Dir, Len;
    bool Transp;
    TLandMarkElement Kind;
  };
  const Case Cases[] = {
      // Names in any case and order, blanks around "=" inside the attribute text.
      {"LEng=\"3\" Lat=\"  -12.5e3x\" LONG = \"3,25\" hEiGhT=\"7.\"", -12500, 3.25, 7, 0, 0, 0, 0, 0, 0, 3, false, lmCross},
      {"lat=\"x1\" long=\"-\" height=\"1e\"", 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, false, lmCross},
      {"lat=\"1e400\" long=\"-1e400\"", 1.7e308, -1.7e308, 0, 0, 0, 0, 0, 0, 0, 0, false, lmCross},
      {"class=\" +42,\" usertag=\"-17abc\" size=\"12px\" dir=\"x5\" leng=\"- 4\"", 0, 0, 0, 42, -17, 0, 0, 12, 0, 0, false, lmCross},
      {"class=\"-1\" usertag=\"4294967297\"", 0, 0, 0, 255, 2147483647, 0, 0, 0, 0, 0, false, lmCross},
      {"colorfg=\"$1aF\" colorbg=\"ffffffff\"", 0, 0, 0, 0, 0, 431, -1, 0, 0, 0, false, lmCross},
      {"colorfg=\" $ff\" colorbg=\"  0A\"", 0, 0, 0, 0, 0, 0, 10, 0, 0, 0, false, lmCross},
      {"colorfg=\"123456789\"", 0, 0, 0, 0, 0, 0x23456789, 0, 0, 0, 0, false, lmCross},
      {"transp=\"TRUE\" element=\"CROSSBOX\"", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, true, lmCrossBox},
      {"transp=\"untrue\" element=\"arrowFrom\"", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, true, lmArrowFrom},
      {"transp=\"yes\" element=\" spade\"", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, false, lmCross},
      {"transp=\"T\" element=\"User-Defined\"", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, false, lmCross},
      {"element=\"ArrowTo\" element=\"square\"", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, false, lmArrowTo},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Attributes);
    const TLandMark LM = ReadOne(C.Attributes);
    EXPECT_EQ(LM.Latitude, C.Lat);
    EXPECT_EQ(LM.Longitude, C.Long);
    EXPECT_EQ(LM.Height, C.Height);
    EXPECT_EQ(LM.ClassFlag, C.Class);
    EXPECT_EQ(LM.Tag, C.Tag);
    EXPECT_EQ(LM.SymbolProps,
              (TSymbolProperties{C.Kind, C.Size, C.FG, C.BG, C.Transp, C.Dir, C.Len}));
    // A landmark line carries no identifier or time, so both stay empty or zero.
    EXPECT_TRUE(LM.Identifier.Empty());
    EXPECT_EQ(LM.Time, 0);
  }
}

TEST_F(GeoMapBlockAudit, StorageCountsOnReading) {
  struct Case {
    int Count, Capacity;
  };
  // Capacity after reading rounds the count up to whole thousands, with 1000 as the minimum even
  // for 0: 1001 gives 2000 and 2001 gives 3000.
  const Case Cases[] = {{0, 1000}, {1, 1000}, {1000, 1000}, {1001, 2000}, {2000, 2000}, {2001, 3000}};
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Count);
    std::string Lm = "<gmlandmarks sig=\"Tarnwick\" id=\"\">\n";
    std::string Sy = "<lmsymbols sig=\"Tarnwick\" id=\"\">\n";
    for (int i = 0; i < C.Count; ++i) {
      Lm += "<landmark lat=\"1\" />\n";
      Sy += "<symbol name=\"n\" />\n";
    }
    // Adding 2500 landmarks first makes each load start from a larger store, so the capacity shown
    // is the one the read sets.
    for (int i = 0; i < 2500; ++i) Map.AddLandMark(0, 0, 0);
    TMemoryStream S;
    Fill(S, Lm);
    ASSERT_TRUE(Map.LoadLandMarks(S, ""));
    EXPECT_EQ(Map.NumLandMarks(), C.Count);
    EXPECT_EQ(Map.LandMarkCapacity(), C.Capacity);
    TSymbolRepository R(nullptr);
    R.SetNumEntries(2500);
    TMemoryStream SS;
    Fill(SS, Sy);
    ASSERT_TRUE(R.LoadFromStream(SS, ""));
    EXPECT_EQ(R.NumEntries(), C.Count);
    EXPECT_EQ(R.Capacity(), C.Capacity);
  }
}

// Attributes missing from a symbol line leave lmCross with zero fields. The name is cut to 40
// characters (41 digits keep the first 40), category " 9x" reads as 9, and a multi-byte UTF-8 name
// comes back unchanged.
TEST_F(GeoMapBlockAudit, SymbolAttributesOverrideTheDefaultRecord) {
  struct Case {
    const char* Attributes;
    TSymbol Want;
  };
  auto Sym = [](const std::string& Name, int Cat, TSymbolProperties P) {
    TSymbol S;
    S.Name = Name;
    S.Category = Cat;
    S.Properties = P;
    return S;
  };
  const Case Cases[] = {
      {"", Sym("", 0, {lmCross, 0, 0, 0, false, 0, 0})},
      {"NAME=\"12345678901234567890123456789012345678901\" CATEGORY=\" 9x\"",
       Sym("1234567890123456789012345678901234567890", 9, {lmCross, 0, 0, 0, false, 0, 0})},
      {"name=\"\xC3\xA9t\xC3\xA9 \xC3\xA0 la montagne, vingt-neuf lettres\"",
       Sym("\xC3\xA9t\xC3\xA9 \xC3\xA0 la montagne, vingt-neuf lettres", 0, {lmCross, 0, 0, 0, false, 0, 0})},
      {"element=\"TRIANGLE\" size=\"8\" colorbg=\"FF\" dir=\"90\" leng=\"40\" transp=\"true\"",
       Sym("", 0, {lmTriangle, 8, 0, 255, true, 90, 40})},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Attributes);
    TSymbolRepository R(nullptr);
    TMemoryStream S;
    Fill(S, std::string("<lmsymbols sig=\"Tarnwick\" id=\"\">\n<symbol ") +
                               C.Attributes + " />\n</lmsymbols>\n");
    ASSERT_TRUE(R.LoadFromStream(S, ""));
    ASSERT_EQ(R.NumEntries(), 1);
    EXPECT_EQ(R.GetValues(1), C.Want);
  }
}

// A name with a double quote or an angle bracket must not take the symbols after it along.
TEST_F(GeoMapBlockAudit, NamesWithQuotesAndBracketsReadBack) {
  const std::string Names[] = {"Pub \"The Crown\"", "<unnamed>", "a > b", "Bed & Breakfast",
                               "plain", "&lt; as typed"};
  TSymbolRepository R(nullptr);
  R.SetNumEntries(static_cast<int>(std::size(Names)));
  for (int i = 0; i < R.NumEntries(); ++i) {
    TSymbol S = DefaultSymbolRecord();
    S.Name = Names[i];
    S.Category = i;
    R.SetValues(i + 1, S);
  }
  TMemoryStream M;
  R.StoreOnStream(M, "");
  // Names without those characters are written as they are.
  EXPECT_NE(StreamText(M).find("name=\"Bed & Breakfast\""), std::string::npos);
  EXPECT_NE(StreamText(M).find("name=\"plain\""), std::string::npos);
  M.SetPosition(0);
  TSymbolRepository Back(nullptr);
  ASSERT_TRUE(Back.LoadFromStream(M, ""));
  ASSERT_EQ(Back.NumEntries(), R.NumEntries());
  // Every entry, name and category included, must survive the round trip.
  for (int i = 1; i <= R.NumEntries(); ++i) EXPECT_EQ(Back.GetValues(i), R.GetValues(i));
}

TEST_F(GeoMapBlockAudit, BackupSurvivesReadingAndRestoresCountAndEntries) {
  TSymbolRepository R(nullptr);
  // Restore with no backup leaves the repository empty.
  R.Restore();  // nothing backed up yet: empty
  EXPECT_EQ(R.NumEntries(), 0);
  R.SetNumEntries(2);
  TSymbol A = DefaultSymbolRecord();
  A.Name = "A";
  R.SetValues(1, A);
  R.Backup();
  TMemoryStream S;
    Fill(S, "<lmsymbols sig=\"Tarnwick\" id=\"\">\n<symbol name=\"x\" />\n"
                             "<symbol name=\"y\" />\n<symbol name=\"z\" />\n</lmsymbols>\n");
  // Reading from a stream does not overwrite the backup taken before it.
  ASSERT_TRUE(R.LoadFromStream(S, ""));
  EXPECT_EQ(R.NumEntries(), 3);
  R.SetValues(1, DefaultSymbolRecord());
  R.Restore();
  // Restore brings back the count, the entries and a capacity of 2.
  EXPECT_EQ(R.NumEntries(), 2);
  EXPECT_EQ(R.GetValues(1), A);
  EXPECT_EQ(R.Capacity(), 2);
  // Restoring twice gives the same; changing the entries leaves the backup alone.
  R.SetValues(1, DefaultSymbolRecord());
  R.Restore();
  EXPECT_EQ(R.GetValues(1), A);

  TSymbolRepository C(nullptr);
  // Assign copies the restored entries into a second repository.
  C.Assign(&R);
  EXPECT_EQ(C.GetValues(1), A);
}

TEST_F(GeoMapBlockAudit, BadInputKeepsWhatWasStored) {
  Map.AddLandMark(1, 2, 3);
  TSymbolRepository R(nullptr);
  R.SetNumEntries(2);
  // Empty input, blank lines, entries without a header, a misspelt signature, a different id and
  // an id with no closing quote must all fail without touching stored entries.
  const std::string Bad[] = {
      "",
      "\n\n\n",
      "<landmark lat=\"7\" />\n<symbol name=\"q\" />\n",
      "<gmlandmarks sig=\"tarnwic\" id=\"\">\n<lmsymbols sig=\"tarnwic\">\n",
      "<gmlandmarks sig=\"Tarnwick\" id=\"other\">\n<lmsymbols sig=\"Tarnwick\" id=\"other\">\n",
      "<gmlandmarks sig=\"Tarnwick\" id=\"xy\n",
  };
  for (const std::string& B : Bad) {
    SCOPED_TRACE(B);
    WriteAll(Dir.File("bad.xml"), B);
    EXPECT_FALSE(Map.LoadLandMarks(Dir.File("bad.xml"), "x"));
    TMemoryStream S;
    Fill(S, B);
    EXPECT_FALSE(Map.LoadLandMarks(S, "x"));
    EXPECT_EQ(Map.NumLandMarks(), 1);
    EXPECT_FALSE(R.LoadFromFile(Dir.File("bad.xml"), "x"));
    TMemoryStream SS;
    Fill(SS, B);
    EXPECT_FALSE(R.LoadFromStream(SS, "x"));
    EXPECT_EQ(R.NumEntries(), 2);
  }
  // Neither a missing file nor a directory is a block.
  EXPECT_FALSE(Map.LoadLandMarks(Dir.File("none.xml"), ""));
  // A directory path is refused just like a missing file.
  EXPECT_FALSE(Map.LoadLandMarks(Dir.Path.string(), ""));
  EXPECT_FALSE(R.LoadFromFile(Dir.Path.string(), ""));
  EXPECT_EQ(Map.NumLandMarks(), 1);
  EXPECT_EQ(R.NumEntries(), 2);
}

TEST_F(GeoMapBlockAudit, WriteFailuresAreReported) {
  Map.AddLandMark(1, 2, 3);
  TSymbolRepository R(nullptr);
  R.SetNumEntries(1);
  // The device takes the file but refuses every byte written to it.
  EXPECT_THROW(Map.SaveLandmarks("/dev/full", ""), EInOutError);
  EXPECT_THROW(R.StoreOnFile("/dev/full", ""), EInOutError);
  TTextFile F;
  F.Assign(Dir.File("in.xml"));
  WriteAll(Dir.File("in.xml"), "x");
  // Reset opens the file for reading, so writing a block to it must throw.
  F.Reset();
  EXPECT_THROW(Map.WriteLandMarksToOpenXMLFile(F, true, ""), EInOutError);
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool AddressSpaceCanBeLimited = false;  // the sanitizer reserves terabytes up front
#else
constexpr bool AddressSpaceCanBeLimited = true;
#endif

// Asks for the largest count under an address-space limit; exits 0 only when that was
// reported as the repository's own error and the entries stayed.
[[noreturn]] void AskForMoreEntriesThanMemory() {
  // The first field of statm is the process size in pages. Assuming 4096-byte pages, the limit
  // allows the current size plus 256 MiB, so a huge allocation fails while the process keeps
  // running.
  std::ifstream Statm("/proc/self/statm");
  unsigned long Pages = 0;
  Statm >> Pages;
  const rlim_t Limit = static_cast<rlim_t>(Pages) * 4096 + (rlim_t{256} << 20);
  const rlimit Lim{Limit, Limit};
  setrlimit(RLIMIT_AS, &Lim);
  TSymbolRepository R(nullptr);
  R.SetName("Repo");
  R.SetNumEntries(3);
  try {
    // INT_MAX entries cannot fit under the limit. The repository must raise its own error naming
    // the component and keep 3 entries and capacity 3.
    R.SetNumEntries(INT_MAX);
  } catch (const EZYLGeoMapError& E) {
    const bool Kept = R.NumEntries() == 3 && R.Capacity() == 3;
    // _Exit skips destructors. Exit codes: 0 is the expected error with entries kept, 2 is a wrong
    // message or lost entries, 3 is another exception, 4 is no exception at all.
    std::_Exit(std::string(E.what()) == "Component \"Repo\": insufficient memory" && Kept ? 0 : 2);
  } catch (...) {
    std::_Exit(3);
  }
  std::_Exit(4);
}

TEST(GeoMapBlockMemory, EntryCountBeyondMemoryRaisesTheComponentsError) {
  if (!AddressSpaceCanBeLimited) GTEST_SKIP() << "address space cannot be limited here";
  // The threadsafe style re-runs the test binary for the child, so the address-space limit affects
  // only that process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The empty pattern accepts any output on stderr. Only the exit code matters.
  EXPECT_EXIT(AskForMoreEntriesThanMemory(), ::testing::ExitedWithCode(0), "");
}

// Reading neither asks OnLandMarkAction nor repaints; adding does both.
TEST(GeoMapBlockEvents, ReadingAsksNothingAndPaintsNothing) {
  TForm Form(nullptr);
  Form.SetBounds(0, 0, 100, 80);
  // The map has a parent form, so adding a landmark really repaints.
  auto* Map = new TGeoMap(&Form);
  Map->SetParent(&Form);
  Map->SetBounds(0, 0, 100, 80);
  Map->SetMapBitmap(TBitmap(100, 80));
  int Asked = 0, Painted = 0;
  Map->OnLandMarkAction = [&](TObject*, bool&, TLandMarkAction, const TLandMark&) { ++Asked; };
  Map->OnDataRendered = [&](TObject*, TCanvas&) { ++Painted; };
  Map->AddLandMark(1, 1, 1);
  EXPECT_EQ(Asked, 1);
  // Adding asks OnLandMarkAction once and paints at least once.
  EXPECT_GT(Painted, 0);
  Asked = Painted = 0;
  TMemoryStream S;
    Fill(S, "<gmlandmarks sig=\"Tarnwick\" id=\"\">\n<landmark lat=\"1\" />\n"
                             "<landmark lat=\"2\" />\n</gmlandmarks>\n");
  // Loading two landmarks must not raise either callback.
  ASSERT_TRUE(Map->LoadLandMarks(S, ""));
  EXPECT_EQ(Map->NumLandMarks(), 2);
  EXPECT_EQ(Asked, 0);
  EXPECT_EQ(Painted, 0);
}

// ---- Printing with extreme arguments ----

TEST(GeoMapPrintAudit, ExtremeScalesAndPositionsStayDefined) {
  TGeoMap Map(nullptr);
  Map.SetSuppressPaint(true);
  Map.SetBounds(0, 0, 50, 40);
  Map.SetMapBitmap(TBitmap(60, 50));
  Map.SetCalibModel(cmEquiRect);
  for (TPoint P : {TPoint{0, 0}, TPoint{59, 0}, TPoint{0, 49}, TPoint{59, 49}})
    Map.AddCalibPoint(50 - P.Y / 100.0, P.X / 100.0, P.X, P.Y);
  Map.SetShowGraticule(sgPointsAndLines);
  // Enough landmarks to have the view's corners worked out for thinning.
  for (int i = 0; i < 1002; ++i) Map.AddLandMark(49.9, 0.3, 0);
  Map.SetLMRandomDisplayThreshold(1001);
  Printer().SetResolution(20);
  Printer().BeginDoc();
  // Positions near INT_MAX with a scale of 1e12 push the offset calculations to the edge of int.
  int x = 2147483000, y = 2147483000;
  Map.CopyToOpenPrinter(x, y, 1e12);
  x = 5;
  y = 5;
  Map.CopyToOpenPrinter(x, y, 1e12);
  Map.CopyToOpenPrinter(TPoint{0, 0}, 100, 2147483000, -2147483000, 2147483000, 2147483000);
  Map.CopyToOpenPrinter(TRect{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, 1000, INT_MIN, INT_MIN);
  int W = 0, H = 0;
  Map.CalcExtentsOfPrint(TRect{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, INT_MAX, W, H);
  // A full-range rectangle at INT_MAX scale yields a width held at INT_MAX.
  EXPECT_EQ(W, 2147483647);
  Printer().EndDoc();
  TBitmap Dest(20, 20);
  Map.CopyToBMP(Dest, TPoint{INT_MAX, INT_MIN}, 10, INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  Map.CopyToBMP(Dest, TPoint{INT_MIN, INT_MAX}, 0.1, -5, -5, 30, 30);
  Map.PrintIt(1e12);
  // PrintIt must leave the printer idle once it finishes.
  EXPECT_FALSE(Printer().Printing());
  // Printer() is shared, so the resolution is set back to 150 for tests that follow.
  Printer().SetResolution(150);
}

}  // namespace
}  // namespace zyl
