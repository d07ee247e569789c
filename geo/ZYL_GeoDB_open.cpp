// Opening, checking, creating and closing a geographic database; header and index files.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "base/ZYL_filesys.h"
#include "geo/ZYL_GeoDB.h"
#include "geo/geodb_format.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/RtlErrors.h"
#include "platform/rtl/TFileStream.h"

namespace zyl {

using namespace geodb_detail;

namespace {

// Everything read from the files of a database before any of it is taken over.
struct TLoaded {
  TgdbSystemData Header;
  std::vector<TgdbData> Sum;
  TIxItemIDRecArray Ix0;
  std::array<TIxLLRecArray, 4> IxLL;
  std::int64_t DataSize = HeaderSize;
  bool DataExists = false, SumExists = false;
  std::array<bool, 5> IxExists{};
};

struct TCorrupt {
  std::string Reason;
};

std::vector<std::uint8_t> ReadWholeFile(const std::string& Name, int RecordSize) {
  TFileStream f(Name, fmOpenRead | fmShareDenyWrite);
  const std::int64_t size = f.Size();
  if (size % RecordSize != 0)
    throw TCorrupt{"file \"" + Name + "\" is truncated (" + std::to_string(size) +
                   " bytes, not a whole number of " + std::to_string(RecordSize) +
                   "-byte records)"};
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  f.ReadBuffer(bytes.data(), size);
  return bytes;
}

template <class Rec>
void ReadIndex(const std::string& Name, std::vector<Rec>& Out) {
  const std::vector<std::uint8_t> bytes = ReadWholeFile(Name, IxRecSize);
  Out.resize(bytes.size() / IxRecSize);
  for (std::size_t i = 0; i < Out.size(); ++i) GetIx(bytes.data() + i * IxRecSize, Out[i]);
}

float BoundOf(const TgdbData& D, int K) {
  switch (K) {
    case 0: return D.LatLow;
    case 1: return D.LatHigh;
    case 2: return D.LongLow;
    default: return D.LongHigh;
  }
}

// Every index must list every entry exactly once, in order, with the entry's own key.
template <class Rec, class KeyOf, class Less>
void CheckIndex(const std::vector<Rec>& Ix, const std::vector<TgdbData>& Sum,
                const std::string& Name, KeyOf Key, Less Before) {
  if (Ix.size() != Sum.size())
    throw TCorrupt{"index file \"" + Name + "\" holds " + std::to_string(Ix.size()) +
                   " records, the summary file " + std::to_string(Sum.size())};
  std::vector<bool> seen(Sum.size(), false);
  for (std::size_t i = 0; i < Ix.size(); ++i) {
    const std::int32_t e = Ix[i].index;
    if (e < 0 || static_cast<std::size_t>(e) >= Sum.size() || seen[e])
      throw TCorrupt{"index file \"" + Name + "\" refers to entry position " +
                     std::to_string(e) + " that does not exist or twice"};
    seen[e] = true;
    if (!Key(Ix[i], Sum[e]))
      throw TCorrupt{"index file \"" + Name + "\" does not match the summary record of entry " +
                     std::to_string(e + 1)};
    if (i > 0 && Before(Ix[i], Ix[i - 1]))
      throw TCorrupt{"index file \"" + Name + "\" is not sorted"};
  }
}

void CheckSummary(const TLoaded& L, const std::string& SumName) {
  for (std::size_t i = 0; i < L.Sum.size(); ++i) {
    const TgdbData& d = L.Sum[i];
    const std::string where = "summary record " + std::to_string(i + 1) + " of \"" + SumName + "\"";
    if (d.ItemId > L.Header.HighestID)
      throw TCorrupt{where + " has an item identifier above the highest one handed out"};
    const bool geometry = d.ItemKind != gitTown && d.ItemKind != gitBLOB && d.ItemKind != gitUndefined;
    if (!(geometry || d.ItemKind == gitBLOB) || d.BlobOffset < 0) continue;
    if (d.NumPoints < 0) throw TCorrupt{where + " has a negative point count or size"};
    const std::int64_t len = d.ItemKind == gitBLOB
                                 ? std::int64_t{MetaSize} + d.NumPoints
                                 : std::int64_t{PointSize} * d.NumPoints;
    if (d.BlobOffset < HeaderSize || d.BlobOffset + len > L.DataSize)
      throw TCorrupt{where + " refers to data beyond the end of the data file"};
  }
}

bool FloatLess(float A, float B) { return A < B || (!std::isnan(A) && std::isnan(B)); }
bool SameFloat(float A, float B) { return std::memcmp(&A, &B, sizeof A) == 0; }

TLoaded LoadFiles(const std::string& Base) {
  TLoaded L;
  for (int k = 0; k < 5; ++k) {
    const std::string name = IndexFileName(Base, k);
    L.IxExists[k] = FileExists(name);
    if (!L.IxExists[k]) continue;
    if (k == 0)
      ReadIndex(name, L.Ix0);
    else
      ReadIndex(name, L.IxLL[k - 1]);
  }
  const std::string sumName = SummaryFileName(Base);
  L.SumExists = FileExists(sumName);
  if (L.SumExists) {
    const std::vector<std::uint8_t> bytes = ReadWholeFile(sumName, SumRecSize);
    L.Sum.resize(bytes.size() / SumRecSize);
    for (std::size_t i = 0; i < L.Sum.size(); ++i)
      if (!GetSumRec(bytes.data() + i * SumRecSize, L.Sum[i]))
        throw TCorrupt{"summary record " + std::to_string(i + 1) + " of \"" + sumName +
                       "\" has an unknown item kind"};
  }
  const std::string dataName = DataFileName(Base);
  L.DataExists = FileExists(dataName);
  if (L.DataExists) {
    TFileStream f(dataName, fmOpenRead | fmShareDenyWrite);
    L.DataSize = f.Size();
    if (L.DataSize < HeaderSize)
      throw TCorrupt{"data file \"" + dataName + "\" is shorter than its header"};
    std::uint8_t h[HeaderSize];
    f.ReadBuffer(h, HeaderSize);
    L.Header = GetHeader(h);
    if (L.Header.DBVersion != DBVersion)
      throw TCorrupt{"data file \"" + dataName + "\" has format version " +
                     std::to_string(L.Header.DBVersion) + ", not 4"};
    if (L.DataSize > std::numeric_limits<std::int32_t>::max())
      throw TCorrupt{"data file \"" + dataName + "\" is larger than 2 GiB"};
  } else if (!L.Sum.empty()) {
    throw TCorrupt{"data file \"" + dataName + "\" is missing"};
  }

  CheckSummary(L, sumName);
  CheckIndex(
      L.Ix0, L.Sum, IndexFileName(Base, 0),
      [](const TIxItemIDRec& r, const TgdbData& d) { return r.ItemID == d.ItemId; },
      // identifiers are unique, so equal neighbours are as wrong as descending ones
      [](const TIxItemIDRec& a, const TIxItemIDRec& b) { return a.ItemID <= b.ItemID; });
  for (int k = 0; k < 4; ++k)
    CheckIndex(
        L.IxLL[k], L.Sum, IndexFileName(Base, k + 1),
        [k](const TIxLLRec& r, const TgdbData& d) { return SameFloat(r.LLValue, BoundOf(d, k)); },
        [](const TIxLLRec& a, const TIxLLRec& b) { return FloatLess(a.LLValue, b.LLValue); });
  return L;
}

}  // namespace

TGeoDB::TGeoDB(TComponent* AOwner) : TComponent(AOwner) {}

TGeoDB::~TGeoDB() {
  // The indexes are saved before the entry count goes to 0: saved afterwards they would
  // be written empty.
  if (FLazyWrite) {
    try {
      SaveAllIndexes();
    } catch (const Exception&) {
      // A destructor cannot report; the files keep the indexes of the last save.
    }
  }
  FNumSumItems = 0;
}

void TGeoDB::Fail(const std::string& Text) const {
  throw EZYLGeoDBError(ComponentErrorText(*this, Text));
}

void TGeoDB::Progress(int Percent) {
  if (FOnPercDoneEnabled && OnPercentDone) OnPercentDone(this, Percent);
}

std::string TGeoDB::DBName() const {
  return FNameGDS.empty() ? std::string() : StripExtension(FNameGDS);
}

void TGeoDB::SetDBName(const std::string& NewName) {
  if (!FNameGDD.empty() && FLazyWrite) SaveAllIndexes();
  const bool lazy = FLazyWrite;
  CloseDatabase();
  if (NewName.empty()) return;
  OpenDatabase(StripExtension(NewName));
  FLazyWrite = lazy;
}

void TGeoDB::SetLazyWrite(bool Value) {
  if (FLazyWrite && !Value) {
    FLazyWrite = false;
    SaveAllIndexes();
  }
  FLazyWrite = Value;
}

void TGeoDB::CloseDatabase() {
  FLazyWrite = false;
  FSystemData = TgdbSystemData{};
  FSumPendingFrom = -1;
  FHeaderPending = false;
  FNameGDS.clear();
  FNameGDD.clear();
  for (std::string& n : FNameIX) n.clear();
  FNumSumItems = 0;
  FSumData.clear();
  FIx0ItemId.clear();
  FIx1LatLo.clear();
  FIx2LatHi.clear();
  FIx3LongLo.clear();
  FIx4LongHi.clear();
  FPendingId.clear();
  for (TIxLLRecArray& p : FPendingLL) p.clear();
  FBounds.clear();
  FCoverLat.clear();
  FCoverLong.clear();
  FWide.clear();
  FQueryCacheValid = false;
}

void TGeoDB::OpenDatabase(const std::string& Base) {
  TLoaded L;
  try {
    FinishInterruptedCompaction(Base);
    L = LoadFiles(Base);
  } catch (const TCorrupt& c) {
    Fail("SetGDBName: cannot open database \"" + Base + "\": " + c.Reason + ".");
  } catch (const EZYLGeoDBError& e) {
    Fail("SetGDBName: cannot open database \"" + Base + "\": " + e.Message());
  } catch (const EStreamError& e) {
    Fail("SetGDBName: cannot open database \"" + Base + "\": " + e.Message());
  }
  // Only a database found whole and consistent gets its missing files.
  try {
    for (int k = 0; k < 5; ++k)
      if (!L.IxExists[k]) TFileStream(IndexFileName(Base, k), fmCreate);
    if (!L.SumExists) TFileStream(SummaryFileName(Base), fmCreate);
    if (!L.DataExists) {
      std::uint8_t h[HeaderSize];
      PutHeader(L.Header, h);
      TFileStream(DataFileName(Base), fmCreate).WriteBuffer(h, HeaderSize);
    }
  } catch (const EStreamError& e) {
    Fail("SetGDBName: cannot create database \"" + Base + "\": " + e.Message());
  }
  FSystemData = L.Header;
  FSumData = std::move(L.Sum);
  FNumSumItems = static_cast<int>(FSumData.size());
  FIx0ItemId = std::move(L.Ix0);
  FIx1LatLo = std::move(L.IxLL[0]);
  FIx2LatHi = std::move(L.IxLL[1]);
  FIx3LongLo = std::move(L.IxLL[2]);
  FIx4LongHi = std::move(L.IxLL[3]);
  FBounds.clear();
  for (const TgdbData& d : FSumData) FBounds.push_back({d.LatLow, d.LatHigh, d.LongLow, d.LongHigh});
  FQueryCacheValid = false;
  FNameGDD = DataFileName(Base);
  FNameGDS = SummaryFileName(Base);
  for (int k = 0; k < 5; ++k) FNameIX[k] = IndexFileName(Base, k);
}

void TGeoDB::WriteHeader(const char* Context) {
  std::uint8_t h[HeaderSize];
  PutHeader(FSystemData, h);
  try {
    TFileStream f(FNameGDD, fmOpenReadWrite);
    f.WriteBuffer(h, HeaderSize);
  } catch (const EStreamError&) {
    Fail(std::string(Context) + ": cannot open database.");
  }
  FHeaderPending = false;
}

void TGeoDB::SetDescription(const std::string& Value) {
  if (FNameGDD.empty()) return;
  FSystemData.Description = geodb_detail::Latin1ToUtf8(geodb_detail::Utf8ToLatin1(Value, 60));
  WriteHeader("SetDescription");
}

void TGeoDB::SetRevision(int Value) {
  if (FNameGDD.empty()) return;
  FSystemData.Revision = Value;
  WriteHeader("SetRevision");
}

void TGeoDB::SaveIndex(int K) {
  if (FNameGDD.empty()) return;
  FlushIndexes();
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(FNumSumItems) * IxRecSize);
  const TIxLLRecArray* ll[4] = {&FIx1LatLo, &FIx2LatHi, &FIx3LongLo, &FIx4LongHi};
  for (int i = 0; i < FNumSumItems; ++i) {
    if (K == 0)
      PutIx(FIx0ItemId[i], bytes.data() + i * IxRecSize);
    else
      PutIx((*ll[K - 1])[i], bytes.data() + i * IxRecSize);
  }
  TFileStream f(FNameIX[K], fmCreate);
  f.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
}

void TGeoDB::MarkSummaryPending(int Position) {
  if (FSumPendingFrom < 0 || Position < FSumPendingFrom) FSumPendingFrom = Position;
}

// Writes the header and the summary records kept back by LazyWrite. The header goes first:
// a HighestID ahead of the summary is harmless, one behind it would make the database
// unreadable.
void TGeoDB::SavePendingSummary() {
  if (FHeaderPending) WriteHeader("SaveIndexes");
  if (FSumPendingFrom < 0) return;
  const int from = std::min(FSumPendingFrom, FNumSumItems);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(FNumSumItems - from) * SumRecSize);
  for (int i = from; i < FNumSumItems; ++i)
    PutSumRec(FSumData[i], bytes.data() + static_cast<std::size_t>(i - from) * SumRecSize);
  TFileStream sum(FNameGDS, fmOpenReadWrite);
  sum.Seek(static_cast<std::int64_t>(from) * SumRecSize, soFromBeginning);
  if (!bytes.empty()) sum.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
  sum.SetSize(static_cast<std::int64_t>(FNumSumItems) * SumRecSize);
  FSumPendingFrom = -1;
}

// Header, summary and indexes are saved together, so that after every save the files agree
// on the number of entries. Under LazyWrite the files on disk therefore describe the
// database of the previous save until the next one; an interruption in between loses the
// changes since then but leaves a database that opens. Writing the summary at once while the
// indexes wait would instead leave a summary longer than the indexes, which does not open.
void TGeoDB::SaveAllIndexes() {
  if (FNameGDD.empty()) return;
  SavePendingSummary();
  for (int k = 0; k < 5; ++k) SaveIndex(k);
}

TgdbSystemData ReadSystemInformation(const std::string& FName) {
  const std::string name = DataFileName(StripExtension(FName));
  try {
    TFileStream f(name, fmOpenRead | fmShareDenyWrite);
    if (f.Size() >= HeaderSize) {
      std::uint8_t h[HeaderSize];
      f.ReadBuffer(h, HeaderSize);
      return GetHeader(h);
    }
  } catch (const EStreamError&) {
  }
  throw EZYLGeoDBError("ReadSystemInformation: cannot read the header of \"" + name + "\".");
}

}  // namespace zyl
