// Opening, checking, creating and closing a geographic database; header and index files.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "base/ZYL_filesys.h"
#include "geo/ZYL_GeoDB.h"
#include "geo/geodb_boxindex.h"
#include "geo/geodb_format.h"
#include "geo/geodb_save.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/RtlErrors.h"
#include "platform/rtl/TFileStream.h"

namespace zyl {

using namespace geodb_detail;

namespace {

// Everything read from the files of a database before any of it is taken over, and what
// must be repaired before it is.
struct TLoaded {
  TgdbSystemData Header;
  std::vector<TgdbData> Sum;
  TIxItemIDRecArray Ix0;
  std::array<TIxLLRecArray, 4> IxLL;
  std::int64_t DataSize = HeaderSize;
  bool DataExists = false, SumExists = false;
  std::array<bool, 5> IxExists{};
  TCommitRecord Commit;
  std::int64_t SumFileSize = 0;       // bytes of the summary file as found
  std::vector<std::string> TempFiles;  // left by a save that was interrupted
  bool RebuildIndexes = false;
  std::vector<std::string> Report;
};

struct TCorrupt {
  std::string Reason;
};

std::vector<std::uint8_t> ReadWholeFile(const std::string& Name) {
  TFileStream f(Name, fmOpenRead | fmShareDenyWrite);
  const std::int64_t size = f.Size();
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  f.ReadBuffer(bytes.data(), size);
  return bytes;
}

// Reads the whole records of an index file; a cut-off last record (a write that was
// interrupted) makes the index stale.
template <class Rec>
bool ReadIndex(const std::string& Name, std::vector<Rec>& Out) {
  const std::vector<std::uint8_t> bytes = ReadWholeFile(Name);
  Out.resize(bytes.size() / IxRecSize);
  for (std::size_t i = 0; i < Out.size(); ++i) GetIx(bytes.data() + i * IxRecSize, Out[i]);
  return bytes.size() % IxRecSize == 0;
}

float BoundOf(const TgdbData& D, int K) {
  switch (K) {
    case 0: return D.LatLow;
    case 1: return D.LatHigh;
    case 2: return D.LongLow;
    default: return D.LongHigh;
  }
}

// An index file is always written whole and sorted, so an unsorted one, or one that lists
// an entry twice, is damage. One saved before the summary last changed is merely stale:
// false then, and the index is rebuilt from the summary.
template <class Rec, class KeyOf, class Less>
bool IndexAgrees(const std::vector<Rec>& Ix, const std::vector<TgdbData>& Sum,
                 const std::string& Name, KeyOf Key, Less Before) {
  const bool sameCount = Ix.size() == Sum.size();
  std::vector<bool> seen(std::max(Ix.size(), Sum.size()), false);
  bool agrees = sameCount;
  for (std::size_t i = 0; i < Ix.size(); ++i) {
    const std::int32_t e = Ix[i].index;
    const bool beyond = e >= 0 && static_cast<std::size_t>(e) >= seen.size();
    if (e < 0 || (beyond && sameCount) || (!beyond && seen[e]))
      throw TCorrupt{"index file \"" + Name + "\" refers to entry position " +
                     std::to_string(e) + " that does not exist or twice"};
    if (i > 0 && Before(Ix[i], Ix[i - 1]))
      throw TCorrupt{"index file \"" + Name + "\" is not sorted"};
    if (beyond) continue;
    seen[e] = true;
    if (agrees && !Key(Ix[i], Sum[e])) agrees = false;
  }
  return agrees;
}

std::int64_t BlockLength(const TgdbData& D) {
  return D.ItemKind == gitBLOB ? std::int64_t{MetaSize} + D.NumPoints
                               : std::int64_t{PointSize} * D.NumPoints;
}

bool HasBlock(const TgdbData& D) {
  return D.ItemKind != gitTown && D.ItemKind != gitUndefined && D.BlobOffset >= 0;
}

void CheckSummary(const TLoaded& L, const std::string& SumName) {
  std::vector<std::int32_t> ids;
  ids.reserve(L.Sum.size());
  for (std::size_t i = 0; i < L.Sum.size(); ++i) {
    const TgdbData& d = L.Sum[i];
    const std::string where = "summary record " + std::to_string(i + 1) + " of \"" + SumName + "\"";
    if (d.ItemId > L.Header.HighestID)
      throw TCorrupt{where + " has an item identifier above the highest one handed out"};
    ids.push_back(d.ItemId);
    if (!HasBlock(d)) continue;
    if (d.NumPoints < 0) throw TCorrupt{where + " has a negative point count or size"};
    if (d.BlobOffset < HeaderSize || d.BlobOffset + BlockLength(d) > L.DataSize)
      throw TCorrupt{where + " refers to data beyond the end of the data file"};
  }
  std::sort(ids.begin(), ids.end());
  const auto twice = std::adjacent_find(ids.begin(), ids.end());
  if (twice != ids.end())
    throw TCorrupt{"two summary records of \"" + SumName + "\" have the item identifier " +
                   std::to_string(*twice)};
}

// Undoes what an interrupted write can have left at the end of the summary: a record cut
// off, the last record already copied over a deleted entry but the file not yet shortened,
// and (after a power loss) records whose data blocks never reached the data file.
void RepairSummaryTail(TLoaded& L) {
  if (L.SumFileSize % SumRecSize != 0) L.Report.push_back("dropped a partly written summary record");
  const std::size_t n = L.Sum.size();
  if (n >= 2) {
    const TgdbData& last = L.Sum[n - 1];
    for (std::size_t p = 0; p + 1 < n; ++p)
      if (L.Sum[p].ItemId == last.ItemId && L.Sum[p] == last) {
        L.Sum.pop_back();
        L.Report.push_back("finished an interrupted deletion of entry " + std::to_string(p + 1));
        break;
      }
  }
  int lost = 0;
  while (!L.Sum.empty() && L.Commit.Valid) {
    const TgdbData& d = L.Sum.back();
    if (!HasBlock(d) || d.NumPoints < 0 || d.BlobOffset < L.Commit.DataSize ||
        d.BlobOffset + BlockLength(d) <= L.DataSize)
      break;
    L.Sum.pop_back();
    ++lost;
  }
  if (lost > 0)
    L.Report.push_back("dropped " + std::to_string(lost) +
                       " entries added after the last save whose data had not been written");
}

bool FloatLess(float A, float B) { return A < B || (!std::isnan(A) && std::isnan(B)); }
bool SameFloat(float A, float B) { return std::memcmp(&A, &B, sizeof A) == 0; }

TLoaded LoadFiles(const std::string& Base) {
  TLoaded L;
  for (const std::string& t : SaveTempFiles(Base))
    if (FileExists(t)) L.TempFiles.push_back(t);
  L.Commit = ReadCommitRecord(Base);
  std::array<bool, 5> wholeIx{};
  for (int k = 0; k < 5; ++k) {
    const std::string name = IndexFileName(Base, k);
    L.IxExists[k] = FileExists(name);
    if (!L.IxExists[k]) continue;
    wholeIx[k] = k == 0 ? ReadIndex(name, L.Ix0) : ReadIndex(name, L.IxLL[k - 1]);
  }
  const std::string sumName = SummaryFileName(Base);
  L.SumExists = FileExists(sumName);
  if (L.SumExists) {
    const std::vector<std::uint8_t> bytes = ReadWholeFile(sumName);
    L.SumFileSize = static_cast<std::int64_t>(bytes.size());
    L.Sum.resize(bytes.size() / SumRecSize);
    for (std::size_t i = 0; i < L.Sum.size(); ++i)
      if (!GetSumRec(bytes.data() + i * SumRecSize, L.Sum[i]))
        throw TCorrupt{"summary record " + std::to_string(i + 1) + " of \"" + sumName +
                       "\" has an unknown item kind"};
  }
  const std::string dataName = DataFileName(Base);
  L.DataExists = FileExists(dataName);
  // Creating a database makes the data file before it writes the header into it; an empty
  // data file beside files that are all empty is that creation cut short, not damage.
  const bool allEmpty = L.SumFileSize == 0 && L.Ix0.empty() &&
                        std::all_of(L.IxLL.begin(), L.IxLL.end(), [](const auto& I) { return I.empty(); });
  if (L.DataExists && allEmpty && FileSize(dataName) == 0) {
    L.DataExists = false;
    L.Report.push_back("wrote the header of a data file whose creation was interrupted");
  }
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

  const std::size_t found = L.Sum.size();
  RepairSummaryTail(L);
  CheckSummary(L, sumName);
  bool agree = IndexAgrees(
                   L.Ix0, L.Sum, IndexFileName(Base, 0),
                   [](const TIxItemIDRec& r, const TgdbData& d) { return r.ItemID == d.ItemId; },
                   // identifiers are unique, so equal neighbours are as wrong as descending ones
                   [](const TIxItemIDRec& a, const TIxItemIDRec& b) { return a.ItemID <= b.ItemID; });
  for (int k = 0; k < 4; ++k)
    agree = IndexAgrees(
                L.IxLL[k], L.Sum, IndexFileName(Base, k + 1),
                [k](const TIxLLRec& r, const TgdbData& d) { return SameFloat(r.LLValue, BoundOf(d, k)); },
                [](const TIxLLRec& a, const TIxLLRec& b) { return FloatLess(a.LLValue, b.LLValue); }) &&
            agree;
  // A repaired summary no longer matches the indexes saved with it.
  agree = agree && L.Sum.size() == found;
  for (int k = 0; k < 5; ++k) agree = agree && (wholeIx[k] || !L.IxExists[k]);
  if (!agree) {
    L.RebuildIndexes = true;
    std::string line = "rebuilt the five indexes from " + std::to_string(L.Sum.size()) + " summary records";
    if (L.Commit.Valid)
      line += " (the last completed save, generation " + std::to_string(L.Commit.Generation) +
              ", held " + std::to_string(L.Commit.Count) + ")";
    L.Report.push_back(line);
  }
  if (!L.TempFiles.empty()) L.Report.push_back("removed the temporary files of an interrupted save");
  return L;
}

}  // namespace

TGeoDB::TGeoDB(TComponent* AOwner)
    : TComponent(AOwner), FBoxes(std::make_unique<TBoxIndex>()) {}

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
  // The flag is cleared only once the save has succeeded: a failed save must leave the
  // changes marked as unsaved, so that they are saved again later.
  if (FLazyWrite && !Value) SaveAllIndexes();
  FLazyWrite = Value;
}

void TGeoDB::CloseDatabase() {
  FLazyWrite = false;
  FSystemData = TgdbSystemData{};
  FSumInFile = 0;
  FHeaderPending = false;
  FGeneration = 0;
  // A rewrite whose bytes did not all reach their file stays on the disk for the next
  // opening to complete.
  FRewrite.reset();
  FRecoveryReport.clear();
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
  FBoxes->Clear();
}

void TGeoDB::OpenDatabase(const std::string& Base) {
  TLoaded L;
  try {
    FinishInterruptedCompaction(Base);
    const std::string rewritten = FinishInterruptedRewrite(Base);
    L = LoadFiles(Base);
    if (!rewritten.empty()) L.Report.insert(L.Report.begin(), rewritten);
  } catch (const TCorrupt& c) {
    Fail("SetGDBName: cannot open database \"" + Base + "\": " + c.Reason + ".");
  } catch (const EZYLGeoDBError& e) {
    Fail("SetGDBName: cannot open database \"" + Base + "\": " + e.Message());
  } catch (const EStreamError& e) {
    Fail("SetGDBName: cannot open database \"" + Base + "\": " + e.Message());
  }
  // Only a database found whole and consistent, or repairable, gets its missing files and
  // its repairs.
  try {
    for (const std::string& t : L.TempFiles) DeleteFile(t);
    for (int k = 0; k < 5; ++k)
      if (!L.IxExists[k]) TFileStream(IndexFileName(Base, k), fmCreate);
    if (!L.SumExists) TFileStream(SummaryFileName(Base), fmCreate);
    if (L.SumExists && L.SumFileSize != static_cast<std::int64_t>(L.Sum.size()) * SumRecSize)
      TFileStream(SummaryFileName(Base), fmOpenReadWrite)
          .SetSize(static_cast<std::int64_t>(L.Sum.size()) * SumRecSize);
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
  FSumInFile = FNumSumItems;
  FGeneration = L.Commit.Valid ? L.Commit.Generation : 0;
  FIx0ItemId = std::move(L.Ix0);
  FIx1LatLo = std::move(L.IxLL[0]);
  FIx2LatHi = std::move(L.IxLL[1]);
  FIx3LongLo = std::move(L.IxLL[2]);
  FIx4LongHi = std::move(L.IxLL[3]);
  FBoxes->Clear();
  for (const TgdbData& d : FSumData) FBoxes->Add({d.LatLow, d.LatHigh, d.LongLow, d.LongHigh});
  FNameGDD = DataFileName(Base);
  FNameGDS = SummaryFileName(Base);
  for (int k = 0; k < 5; ++k) FNameIX[k] = IndexFileName(Base, k);
  for (const std::string& line : L.Report) FRecoveryReport += line + "\n";
  if (L.RebuildIndexes) {
    try {
      RecalcIndexes();  // and saves them, which commits the repaired state
    } catch (const EStreamError& e) {
      CloseDatabase();
      Fail("SetGDBName: cannot repair database \"" + Base + "\": " + e.Message());
    }
  }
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
