// The "gmlandmarks" block: the landmark list written to and read from text files and
// streams, and the symbol attributes it shares with the symbol repository.

#include "base/ZYL_math1.h"
#include "base/ZYL_streams.h"
#include "base/ZYL_stringl.h"
#include "geo/ZYL_geomap_internal.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/RtlErrors.h"
#include "platform/rtl/TMemoryStream.h"
#include "platform/rtl/TTextFile.h"

#include <functional>
#include <new>

namespace zyl {
namespace geomap {

namespace {

int IntegerOf(std::string_view Attributes, std::string_view Name) {
  int Pos = 1;
  return ScanInteger(AttributeValue(Attributes, Name), Pos);
}

double FloatOf(std::string_view Attributes, std::string_view Name) {
  int Pos = 1;
  return ScanFloat(AttributeValue(Attributes, Name), true, 3, Pos);
}

TColor ColorOf(std::string_view Attributes, std::string_view Name) {
  int Pos = 1;
  return ScanHex(AttributeValue(Attributes, Name), Pos);
}

TLandMarkElement ElementOf(std::string_view Attributes) {
  static constexpr std::string_view Names[] = {"cross", "square", "triangle", "circle",
                                                "arrowfrom", "arrowto", "crossbox", "spade"};
  const std::string Value = Lower(AttributeValue(Attributes, "element"));
  for (int k = 0; k < 8; ++k)
    if (Value == Names[k]) return static_cast<TLandMarkElement>(k);
  return lmCross;
}

}  // namespace

bool IsBlockHeader(const std::string& Line, std::string_view Tag, const std::string& WantedId) {
  const std::string L = Lower(Line);
  if (L.find(Tag) == std::string::npos || L.find("tarnwick") == std::string::npos) return false;
  if (WantedId.empty()) return true;
  std::string Id;
  QuotedAttribute(L, "id", Id);
  // The file's id is trimmed, so the wanted one is too: a block written under an id with
  // blanks around it is found again by that id.
  return TrimBlanks(Id) == TrimBlanks(WantedId);
}

TSymbolProperties ReadSymbolProperties(std::string_view Attributes) {
  TSymbolProperties P;
  P.FGColor = ColorOf(Attributes, "colorfg");
  P.BGColor = ColorOf(Attributes, "colorbg");
  P.Size = IntegerOf(Attributes, "size");
  P.Transparent = Lower(AttributeValue(Attributes, "transp")).find("true") != std::string::npos;
  P.Direction = IntegerOf(Attributes, "dir");
  P.Length = IntegerOf(Attributes, "leng");
  P.Kind = ElementOf(Attributes);
  return P;
}

std::string_view ElementName(TLandMarkElement Kind) {
  return Kind < LMTypeNames.size() ? LMTypeNames[Kind] : LMTypeNames[lmCross];
}

}  // namespace geomap

using namespace geomap;

namespace {

// Line by line, so that a million landmarks are not held as text all at once.
void WriteLandMarkBlock(const TLandMarkList& List, bool WriteHeader, const std::string& DataID,
                        const std::function<void(const std::string&)>& WriteLine) {
  if (WriteHeader) WriteLine("<?xml version=\"1.0\"?>");
  WriteLine("");
  WriteLine("<!-- TGeoMap Landmarks / Tarnwick -->");
  WriteLine("<gmlandmarks sig=\"Tarnwick\" vers=\"1.0\" id=\"" + DataID + "\">");
  for (const TLandMark& LM : List) {
    const TSymbolProperties& S = LM.SymbolProps;
    WriteLine("<landmark lat=\"" + FloatToStr(LM.Latitude) + "\" long=\"" +
              FloatToStr(LM.Longitude) + "\" height=\"" + FloatToStr(LM.Height) +
              "\" class=\"" + IntToStr(LM.ClassFlag) + "\" usertag=\"" + IntToStr(LM.Tag) +
              "\" colorfg=\"" + Hex(S.FGColor, 8) + "\" colorbg=\"" + Hex(S.BGColor, 8) +
              "\" size=\"" + IntToStr(S.Size) + "\" transp=\"" + TranspText(S.Transparent) +
              "\" element=\"" + std::string(ElementName(S.Kind)) + "\" dir=\"" +
              IntToStr(S.Direction) + "\" leng=\"" + IntToStr(S.Length) + "\" />");
  }
  WriteLine("</gmlandmarks>");
}

}  // namespace

void TGeoMap::WriteLandMarksToOpenXMLFile(TTextFile& F, bool WriteHeader, const std::string& DataID) {
  WriteLandMarkBlock(FLandMarks, WriteHeader, DataID, [&F](const std::string& Line) { F.WriteLn(Line); });
}

void TGeoMap::SaveLandmarks(const std::string& FileName, const std::string& DataID) {
  TTextFile F;
  F.Assign(FileName);
  F.Rewrite();
  WriteLandMarksToOpenXMLFile(F, true, DataID);
  F.Close();
}

void TGeoMap::SaveLandmarks(TStream& OutStream, const std::string& DataID) {
  WriteLandMarkBlock(FLandMarks, true, DataID,
                     [&OutStream](const std::string& Line) { WriteLnStream(OutStream, Line); });
}

bool TGeoMap::ReadLandMarkBlock(TLineSource& Source, const std::string& DataID) {
  const std::string Wanted = Lower(DataID);
  std::string Line;
  bool Found = false;
  while (!Found && Source.ReadLine(Line)) Found = IsBlockHeader(Line, "<gmlandmarks", Wanted);
  if (!Found) return false;
  // Read aside and taken over at the end, so that running out of memory halfway keeps
  // the list as it was.
  TLandMarkList Read;
  int Capacity = LandMarkBlock;
  try {
    std::string Attributes, Contents;
    while (true) {
      // The block's own end tag ends it as well, so that a block without a leading comment
      // behind it is not read into this one.
      const int Tag = Source.ReadTag(Attributes, Contents);
      if (Tag == tgGeomapEnd || Tag == tgLandmarksEnd || Tag == tgInvalid) break;
      if (Tag != tgLandmark) continue;
      TLandMark LM;
      LM.Latitude = FloatOf(Attributes, "lat");
      LM.Longitude = FloatOf(Attributes, "long");
      LM.Height = FloatOf(Attributes, "height");
      LM.ClassFlag = static_cast<std::uint8_t>(IntegerOf(Attributes, "class"));
      LM.Tag = IntegerOf(Attributes, "usertag");
      LM.SymbolProps = ReadSymbolProperties(Attributes);
      Read.push_back(LM);
      if (static_cast<int>(Read.size()) > Capacity) Capacity += LandMarkBlock;
    }
  } catch (const std::bad_alloc&) {
    Fail("insufficient memory");
  }
  FLandMarks.swap(Read);
  FLMCapacity = Capacity;
  if (FHighLM > NumLandMarks()) FHighLM = 0;
  return true;
}

bool TGeoMap::ReadLandMarksFromOpenXMLFile(TTextFile& F, const std::string& DataID) {
  TFileLineSource Source(F);
  return ReadLandMarkBlock(Source, DataID);
}

bool TGeoMap::LoadLandMarks(const std::string& FName, const std::string& DataID) {
  TTextFile F;
  if (!geomap::OpenForReading(F, FName)) return false;
  return ReadLandMarksFromOpenXMLFile(F, DataID);
}

bool TGeoMap::LoadLandMarks(TMemoryStream& InStream, const std::string& DataID) {
  TStreamLineSource Source(InStream);
  return ReadLandMarkBlock(Source, DataID);
}

}  // namespace zyl
