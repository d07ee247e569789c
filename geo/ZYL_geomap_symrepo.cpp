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

#include <new>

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
  FSymbols.resize(static_cast<std::size_t>(Value), DefaultSymbolRecord());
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

std::vector<std::string> SymbolBlockLines(const std::vector<TSymbol>& List, const std::string& DataID) {
  std::vector<std::string> L;
  L.reserve(List.size() + 5);
  L.push_back("<?xml version=\"1.0\"?>");
  L.push_back("");
  L.push_back("<!-- TGeoMap Landmark Repository / Tarnwick -->");
  L.push_back("<lmsymbols sig=\"Tarnwick\" vers=\"1.0\" id=\"" + DataID + "\">");
  for (const TSymbol& S : List) {
    const TSymbolProperties& P = S.Properties;
    L.push_back("<symbol element=\"" + std::string(ElementName(P.Kind)) + "\" name=\"" +
                S.Name.Str() + "\" category=\"" + IntToStr(S.Category) + "\" colorfg=\"" +
                Hex(P.FGColor, 8) + "\" colorbg=\"" + Hex(P.BGColor, 8) + "\" size=\"" +
                IntToStr(P.Size) + "\" transp=\"" + TranspText(P.Transparent) + "\" dir=\"" +
                IntToStr(P.Direction) + "\" leng=\"" + IntToStr(P.Length) + "\" />");
  }
  L.push_back("</lmsymbols>");
  return L;
}

}  // namespace

void TSymbolRepository::StoreOnFile(const std::string& FName, const std::string& DataID) const {
  TTextFile F;
  F.Assign(FName);
  F.Rewrite();
  for (const std::string& Line : SymbolBlockLines(FSymbols, DataID)) F.WriteLn(Line);
  F.Close();
}

void TSymbolRepository::StoreOnStream(TStream& OutStream, const std::string& DataID) const {
  for (const std::string& Line : SymbolBlockLines(FSymbols, DataID)) WriteLnStream(OutStream, Line);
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
      S.Name = AttributeValue(Attributes, "name");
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
  F.Assign(FName);
  try {
    F.Reset();
  } catch (const EInOutError&) {
    return false;
  }
  return ReadFromOpenXMLFile(F, DataID);
}

bool TSymbolRepository::LoadFromStream(TMemoryStream& InStream, const std::string& DataID) {
  TStreamLineSource Source(InStream);
  return ReadBlock(Source, DataID);
}

}  // namespace zyl
