// Maintenance: rewriting summary fields, compacting the data file, the debug listing.

#include <algorithm>
#include <numeric>

#include "base/ZYL_stringl.h"
#include "geo/ZYL_GeoDB.h"
#include "geo/geodb_boxindex.h"
#include "geo/geodb_format.h"
#include "geo/geodb_save.h"
#include "platform/rtl/FloatFormat.h"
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
  RewriteSumRecord(DbEntry - 1, rec, FNumSumItems);
  FSumData[DbEntry - 1] = rec;
  FBoxes->Change(DbEntry - 1, {rec.LatLow, rec.LatHigh, rec.LongLow, rec.LongHigh});
  RemoveIndexEntries(DbEntry);
  InsertIntoIndex(DbEntry, rec);
  FinishRewrite();
  if (!FLazyWrite) SaveAllIndexes();
}

void TGeoDB::GarbageCollection() {
  if (FNameGDD.empty()) return;
  // The compacted summary replaces the file at once; the lazily kept records, header and
  // indexes are saved first so that the files never disagree on the entries.
  if (FLazyWrite) SaveAllIndexes();
  // The blocks are copied from the data file, so a metadata rewrite must be in it.
  FinishRewrite();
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
    if (FSyncSaves) out.FlushToDisk();
  }
  {
    std::vector<std::uint8_t> bytes(sum.size() * SumRecSize);
    for (std::size_t i = 0; i < sum.size(); ++i) PutSumRec(sum[i], bytes.data() + i * SumRecSize);
    TFileStream out(NewName(FNameGDS), fmCreate);
    out.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    if (FSyncSaves) out.FlushToDisk();
  }
  TFileStream(CommitMarker(base), fmCreate);
  if (FSyncSaves) SyncDirectoryOf(FNameGDD);
  ReplaceFile(NewName(FNameGDD), FNameGDD);
  ReplaceFile(NewName(FNameGDS), FNameGDS);
  DeleteFile(CommitMarker(base));
  FSumData = std::move(sum);
  // The data file is shorter now; the commit record says so.
  WriteCommitRecord();
  Progress(100);
}

void TGeoDB::ExportDataDebug(const std::string& FName) {
  FlushIndexes();
  TTextFile t;
  t.Assign(FName);
  t.Rewrite();
  // Numbers are written with a decimal point whatever locale the host program adopted, so
  // that listings of one database always read the same.
  t.WriteLn("Geographic database " + DBName());
  t.WriteLn("HighestID " + IntToStr(FSystemData.HighestID) + "  DBVersion " +
            IntToStr(FSystemData.DBVersion) + "  Revision " + IntToStr(FSystemData.Revision) +
            "  Entries " + IntToStr(FNumSumItems));
  t.WriteLn("Description \"" + FSystemData.Description.Str() + "\"");
  t.WriteLn();
  t.WriteLn("Entry;ItemId;Kind;Name;Altitude;Class;Tag;BlobOffset;Date;State;LatLow;LatHigh;"
            "LongLow;LongHigh;NumPoints/Size;Closed");
  auto fixed = [](double V) { return FloatToStrWD(0, 6, V); };
  for (int i = 0; i < FNumSumItems; ++i) {
    const TgdbData& d = FSumData[i];
    t.WriteLn(IntToStr(i + 1) + ";" + IntToStr(d.ItemId) + ";" + GDB_ITEMNAMES[d.ItemKind] + ";" +
              d.Name.Str() + ";" + fixed(d.Altitude) + ";" +
              IntToStr(d.ClassFlag) + ";" + IntToStr(d.Tag) + ";" + IntToStr(d.BlobOffset) + ";" +
              fixed(d.Date) + ";" + IntToStr(d.StateFlag) + ";" + fixed(d.LatLow) + ";" +
              fixed(d.LatHigh) + ";" + fixed(d.LongLow) + ";" + fixed(d.LongHigh) + ";" +
              IntToStr(d.NumPoints) + ";" + (d.Closed ? "1" : "0"));
  }
  t.WriteLn();
  t.WriteLn("Index ItemID: position;ItemID;entry");
  for (int i = 0; i < FNumSumItems; ++i)
    t.WriteLn(IntToStr(i + 1) + ";" + IntToStr(FIx0ItemId[i].ItemID) + ";" +
              IntToStr(FIx0ItemId[i].index + 1));
  const char* names[4] = {"LatLow", "LatHigh", "LongLow", "LongHigh"};
  const TIxLLRecArray* ll[4] = {&FIx1LatLo, &FIx2LatHi, &FIx3LongLo, &FIx4LongHi};
  for (int k = 0; k < 4; ++k) {
    t.WriteLn();
    t.WriteLn(std::string("Index ") + names[k] + ": position;value;entry");
    for (int i = 0; i < FNumSumItems; ++i)
      t.WriteLn(IntToStr(i + 1) + ";" + fixed((*ll[k])[i].LLValue) + ";" +
                IntToStr((*ll[k])[i].index + 1));
  }
  t.Close();
}

}  // namespace zyl
