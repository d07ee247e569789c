// Maintenance: rewriting summary fields, compacting the data file, the debug listing.

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <numeric>

#include "geo/ZYL_GeoDB.h"
#include "geo/geodb_format.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/TFileStream.h"
#include "platform/rtl/TTextFile.h"

namespace zyl {

using namespace geodb_detail;

namespace {

// Compaction writes the new data and summary files next to the old ones, then creates the
// commit marker, then renames both over the old files and removes the marker. A marker
// found when opening means the renames must be completed; new files without a marker are
// the remains of a compaction that never committed.
std::string NewName(const std::string& FileName) { return FileName + ".gc"; }
std::string CommitMarker(const std::string& Base) { return Base + ".zylgc"; }

void ReplaceFile(const std::string& From, const std::string& To) {
  if (FileExists(From) && !RenameFile(From, To))
    throw EZYLGeoDBError("GarbageCollection: cannot replace \"" + To + "\".");
}

}  // namespace

void geodb_detail::FinishInterruptedCompaction(const std::string& Base) {
  const std::string gdd = DataFileName(Base), gds = SummaryFileName(Base);
  if (FileExists(CommitMarker(Base))) {
    ReplaceFile(NewName(gdd), gdd);
    ReplaceFile(NewName(gds), gds);
    DeleteFile(CommitMarker(Base));
  } else {
    if (FileExists(NewName(gdd))) DeleteFile(NewName(gdd));
    if (FileExists(NewName(gds))) DeleteFile(NewName(gds));
  }
}

void TGeoDB::UpdateBasicData(int DbEntry, const TgdbData& GdbData) {
  if (FNameGDD.empty() || DbEntry < 1 || DbEntry > FNumSumItems) return;
  TgdbData rec = FSumData[DbEntry - 1];
  rec.Name = GdbData.Name;
  rec.Altitude = GdbData.Altitude;
  rec.ClassFlag = GdbData.ClassFlag;
  rec.Tag = GdbData.Tag;
  rec.Date = GdbData.Date;
  rec.StateFlag = GdbData.StateFlag;
  if (rec.ItemKind == gitBorder || rec.ItemKind == gitCity) rec.Closed = GdbData.Closed;
  if (rec.ItemKind == gitTown) {
    rec.LatLow = rec.LatHigh = GdbData.LatLow;
    rec.LongLow = rec.LongHigh = GdbData.LongLow;
  } else if (rec.ItemKind == gitBLOB || rec.ItemKind == gitUndefined) {
    rec.LatLow = GdbData.LatLow;
    rec.LatHigh = GdbData.LatHigh;
    rec.LongLow = GdbData.LongLow;
    rec.LongHigh = GdbData.LongHigh;
  }
  if (FLazyWrite) {
    MarkSummaryPending(DbEntry - 1);
  } else {
    std::uint8_t bytes[SumRecSize];
    PutSumRec(rec, bytes);
    TFileStream sum(FNameGDS, fmOpenReadWrite);
    sum.Seek(static_cast<std::int64_t>(DbEntry - 1) * SumRecSize, soFromBeginning);
    sum.WriteBuffer(bytes, SumRecSize);
  }
  FSumData[DbEntry - 1] = rec;
  FBounds[DbEntry - 1] = {rec.LatLow, rec.LatHigh, rec.LongLow, rec.LongHigh};
  FQueryCacheValid = false;
  RemoveIndexEntries(DbEntry);
  InsertIntoIndex(DbEntry, rec);
  if (!FLazyWrite) SaveAllIndexes();
}

void TGeoDB::GarbageCollection() {
  if (FNameGDD.empty()) return;
  // The compacted summary replaces the file at once; the lazily kept records, header and
  // indexes are saved first so that the files never disagree on the entries.
  if (FLazyWrite) SaveAllIndexes();
  Progress(0);
  const std::string base = FNameGDD.substr(0, FNameGDD.size() - 7);
  std::vector<TgdbData> sum = FSumData;
  // Blocks are copied in the order they lie in the old file, so it is read front to back.
  std::vector<int> order;
  for (int i = 0; i < FNumSumItems; ++i)
    if (sum[i].BlobOffset >= 0 && sum[i].ItemKind != gitTown && sum[i].ItemKind != gitUndefined)
      order.push_back(i);
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return sum[a].BlobOffset < sum[b].BlobOffset; });
  {
    TFileStream in(FNameGDD, fmOpenRead | fmShareDenyWrite);
    TFileStream out(NewName(FNameGDD), fmCreate);
    std::uint8_t h[HeaderSize];
    PutHeader(FSystemData, h);
    out.WriteBuffer(h, HeaderSize);
    std::vector<std::uint8_t> chunk(ChunkSize);
    std::int64_t pos = HeaderSize;
    for (std::size_t k = 0; k < order.size(); ++k) {
      TgdbData& d = sum[order[k]];
      const std::int64_t len = d.ItemKind == gitBLOB ? std::int64_t{MetaSize} + d.NumPoints
                                                      : std::int64_t{PointSize} * d.NumPoints;
      if (d.BlobOffset + len > in.Size())
        Fail("GarbageCollection: entry " + std::to_string(order[k] + 1) +
             " refers to data beyond the end of the data file.");
      in.Seek(d.BlobOffset, soFromBeginning);
      for (std::int64_t done = 0; done < len;) {
        const std::int64_t n = std::min<std::int64_t>(ChunkSize, len - done);
        in.ReadBuffer(chunk.data(), n);
        out.WriteBuffer(chunk.data(), n);
        done += n;
      }
      d.BlobOffset = static_cast<std::int32_t>(pos);
      pos += len;
      Progress(static_cast<int>((k + 1) * 99 / order.size()));
    }
  }
  {
    std::vector<std::uint8_t> bytes(sum.size() * SumRecSize);
    for (std::size_t i = 0; i < sum.size(); ++i) PutSumRec(sum[i], bytes.data() + i * SumRecSize);
    TFileStream out(NewName(FNameGDS), fmCreate);
    out.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
  }
  TFileStream(CommitMarker(base), fmCreate);
  ReplaceFile(NewName(FNameGDD), FNameGDD);
  ReplaceFile(NewName(FNameGDS), FNameGDS);
  DeleteFile(CommitMarker(base));
  FSumData = std::move(sum);
  Progress(100);
}

void TGeoDB::ExportDataDebug(const std::string& FName) {
  FlushIndexes();
  TTextFile t;
  t.Assign(FName);
  t.Rewrite();
  char line[512];
  t.WriteLn("Geographic database " + DBName());
  std::snprintf(line, sizeof line, "HighestID %d  DBVersion %d  Revision %d  Entries %d",
                FSystemData.HighestID, FSystemData.DBVersion, FSystemData.Revision, FNumSumItems);
  t.WriteLn(line);
  t.WriteLn("Description \"" + FSystemData.Description.Str() + "\"");
  t.WriteLn();
  t.WriteLn("Entry;ItemId;Kind;Name;Altitude;Class;Tag;BlobOffset;Date;State;LatLow;LatHigh;"
            "LongLow;LongHigh;NumPoints/Size;Closed");
  for (int i = 0; i < FNumSumItems; ++i) {
    const TgdbData& d = FSumData[i];
    std::snprintf(line, sizeof line, "%d;%d;%s;", i + 1, d.ItemId, GDB_ITEMNAMES[d.ItemKind]);
    std::string s = line + d.Name.Str();
    std::snprintf(line, sizeof line, ";%g;%u;%d;%d;%.6f;%d;%.6f;%.6f;%.6f;%.6f;%d;%d", d.Altitude,
                  unsigned{d.ClassFlag}, d.Tag, d.BlobOffset, d.Date, d.StateFlag, d.LatLow,
                  d.LatHigh, d.LongLow, d.LongHigh, d.NumPoints, d.Closed ? 1 : 0);
    t.WriteLn(s + line);
  }
  t.WriteLn();
  t.WriteLn("Index ItemID: position;ItemID;entry");
  for (int i = 0; i < FNumSumItems; ++i) {
    std::snprintf(line, sizeof line, "%d;%d;%d", i + 1, FIx0ItemId[i].ItemID, FIx0ItemId[i].index + 1);
    t.WriteLn(line);
  }
  const char* names[4] = {"LatLow", "LatHigh", "LongLow", "LongHigh"};
  const TIxLLRecArray* ll[4] = {&FIx1LatLo, &FIx2LatHi, &FIx3LongLo, &FIx4LongHi};
  for (int k = 0; k < 4; ++k) {
    t.WriteLn();
    t.WriteLn(std::string("Index ") + names[k] + ": position;value;entry");
    for (int i = 0; i < FNumSumItems; ++i) {
      std::snprintf(line, sizeof line, "%d;%.6f;%d", i + 1, (*ll[k])[i].LLValue, (*ll[k])[i].index + 1);
      t.WriteLn(line);
    }
  }
  t.Close();
}

}  // namespace zyl
