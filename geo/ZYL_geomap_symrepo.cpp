// TSymbolRepository: a list of named landmark symbol styles with a backup copy, kept in
// "lmsymbols" blocks.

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
#include <string_view>

namespace zyl {

using namespace geomap;

TSymbol DefaultSymbolRecord() {
  TSymbol S;
  S.Properties = TSymbolProperties{lmCross, 8, clBlack, clRed, false, 90, 40};
  return S;
}

TSymbolRepository::TSymbolRepository(TComponent* AOwner) : TComponent(AOwner) {}

void TSymbolRepository::SetNumEntries(int Value) {
  if (Value < 0) return;
  // The count may come from a form description; a size beyond memory is the component's
  // error, and the entries stay as they were.
  try {
    FSymbols.resize(static_cast<std::size_t>(Value), DefaultSymbolRecord());
  } catch (const std::bad_alloc&) {
    throw EZYLGeoMapError(ComponentErrorText(*this, "insufficient memory"));
  }
  FSymbols.shrink_to_fit();
  FCapacity = Value;
}

TSymbol TSymbolRepository::GetValues(int Index) const {
  if (Index < 1 || Index > NumEntries()) return DefaultSymbolRecord();
  return FSymbols[static_cast<std::size_t>(Index - 1)];
}

void TSymbolRepository::SetValues(int Index, const TSymbol& Symbol) {
  if (Index < 1 || Index > NumEntries()) return;
  FSymbols[static_cast<std::size_t>(Index - 1)] = Symbol;
}

void TSymbolRepository::Clear() {
  for (TSymbol& S : FSymbols) S = DefaultSymbolRecord();
}

void TSymbolRepository::Backup() {
  FSymbolsBak = FSymbols;
  FCapacityBak = FCapacity;
}

void TSymbolRepository::Restore() {
  FSymbols = FSymbolsBak;
  FCapacity = FCapacityBak;
}

void TSymbolRepository::Assign(const TPersistent* Source) {
  if (const auto* R = dynamic_cast<const TSymbolRepository*>(Source)) {
    if (R == this) return;
    FSymbols = R->FSymbols;
    FCapacity = R->FCapacity;
    FSymbolsBak = R->FSymbolsBak;
    FCapacityBak = R->FCapacityBak;
    return;
  }
  TComponent::Assign(Source);
}

void TSymbolRepository::AssignTo(TPersistent* Dest) const {
  if (auto* R = dynamic_cast<TSymbolRepository*>(Dest)) {
    R->Assign(this);
    return;
  }
  TComponent::AssignTo(Dest);
}

namespace {

// A name stands between double quotes in a tag that ends at the first ">": a quote or an
// angle bracket written as it is would cut the tag and swallow the symbols after it. Those
// three are written as character references, and "&" only where it would read as one, so
// every other name is written unchanged and every name reads back exactly.
constexpr std::string_view References[] = {"&quot;", "&lt;", "&gt;", "&amp;"};
constexpr char Referenced[] = {'"', '<', '>', '&'};

bool ReferenceAt(std::string_view S, std::size_t I, int& Which) {
  for (Which = 0; Which < 4; ++Which)
    if (S.substr(I, References[Which].size()) == References[Which]) return true;
  return false;
}

std::string NameAsWritten(std::string_view Name) {
  std::string R;
  int Which = 0;
  for (std::size_t I = 0; I < Name.size(); ++I) {
    const char C = Name[I];
    if (C == '"' || C == '<' || C == '>' || (C == '&' && ReferenceAt(Name, I, Which)))
      R += References[std::string_view("\"<>&").find(C)];
    else
      R += C;
  }
  return R;
}

std::string NameAsRead(std::string_view Value) {
  std::string R;
  int Which = 0;
  for (std::size_t I = 0; I < Value.size(); ++I) {
    if (Value[I] == '&' && ReferenceAt(Value, I, Which)) {
      R += Referenced[Which];
      I += References[Which].size() - 1;
    } else {
      R += Value[I];
    }
  }
  return R;
}

// Line by line, so that a long list is not held as text all at once.
void WriteSymbolBlock(const std::vector<TSymbol>& List, const std::string& DataID,
                      const std::function<void(const std::string&)>& WriteLine) {
  WriteLine("<?xml version=\"1.0\"?>");
  WriteLine("");
  WriteLine("<!-- TGeoMap Landmark Repository / Tarnwick -->");
  WriteLine("<lmsymbols sig=\"Tarnwick\" vers=\"1.0\" id=\"" + DataID + "\">");
  for (const TSymbol& S : List) {
    const TSymbolProperties& P = S.Properties;
    WriteLine("<symbol element=\"" + std::string(ElementName(P.Kind)) + "\" name=\"" +
              NameAsWritten(S.Name.Str()) + "\" category=\"" + IntToStr(S.Category) + "\" colorfg=\"" +
              Hex(P.FGColor, 8) + "\" colorbg=\"" + Hex(P.BGColor, 8) + "\" size=\"" +
              IntToStr(P.Size) + "\" transp=\"" + TranspText(P.Transparent) + "\" dir=\"" +
              IntToStr(P.Direction) + "\" leng=\"" + IntToStr(P.Length) + "\" />");
  }
  WriteLine("</lmsymbols>");
}

}  // namespace

void TSymbolRepository::StoreOnFile(const std::string& FName, const std::string& DataID) const {
  TTextFile F;
  F.Assign(FName);
  F.Rewrite();
  WriteSymbolBlock(FSymbols, DataID, [&F](const std::string& Line) { F.WriteLn(Line); });
  F.Close();
}

void TSymbolRepository::StoreOnStream(TStream& OutStream, const std::string& DataID) const {
  WriteSymbolBlock(FSymbols, DataID, [&OutStream](const std::string& Line) { WriteLnStream(OutStream, Line); });
}

bool TSymbolRepository::ReadBlock(TLineSource& Source, const std::string& DataID) {
  const std::string Wanted = Lower(DataID);
  std::string Line;
  bool Found = false;
  while (!Found && Source.ReadLine(Line)) Found = IsBlockHeader(Line, "<lmsymbols", Wanted);
  if (!Found) return false;
  // Read aside, so that running out of memory halfway keeps the entries as they were.
  std::vector<TSymbol> Read;
  int Capacity = LandMarkBlock;
  try {
    std::string Attributes, Contents;
    while (true) {
      const int Tag = Source.ReadTag(Attributes, Contents);
      if (Tag == tgGeomapEnd || Tag == tgSymbolsEnd || Tag == tgInvalid) break;
      if (Tag != tgSymbol) continue;
      TSymbol S = DefaultSymbolRecord();
      int Pos = 1;
      S.Category = ScanInteger(AttributeValue(Attributes, "category"), Pos);
      S.Name = NameAsRead(AttributeValue(Attributes, "name"));
      S.Properties = ReadSymbolProperties(Attributes);
      Read.push_back(S);
      if (static_cast<int>(Read.size()) % LandMarkBlock == 1 && Read.size() > 1)
        Capacity += LandMarkBlock;
    }
  } catch (const std::bad_alloc&) {
    throw EZYLGeoMapError(ComponentErrorText(*this, "insufficient memory"));
  }
  FSymbols.swap(Read);
  FCapacity = Capacity;
  return true;
}

bool TSymbolRepository::ReadFromOpenXMLFile(TTextFile& F, const std::string& DataID) {
  TFileLineSource Source(F);
  return ReadBlock(Source, DataID);
}

bool TSymbolRepository::LoadFromFile(const std::string& FName, const std::string& DataID) {
  TTextFile F;
  if (!geomap::OpenForReading(F, FName)) return false;
  return ReadFromOpenXMLFile(F, DataID);
}

bool TSymbolRepository::LoadFromStream(TMemoryStream& InStream, const std::string& DataID) {
  TStreamLineSource Source(InStream);
  return ReadBlock(Source, DataID);
}

}  // namespace zyl
