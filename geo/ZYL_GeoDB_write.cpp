// Adding, replacing, deleting and rewriting entries.

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>

#include "base/ZYL_filesys.h"
#include "geo/ZYL_GeoDB.h"
#include "geo/geodb_boxindex.h"
#include "geo/geodb_format.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/RtlErrors.h"
#include "platform/rtl/TFileStream.h"
#include "platform/rtl/TMemoryStream.h"

namespace zyl {

using namespace geodb_detail;

// TAddParams carries everything one add or replace needs, so AddData and ReplaceData share one
// path. The public forms fill it through GeometryParams, TownParams, BlobParams, StreamParams and
// FileParams rather than setting it field by field.
struct TGeoDB::TAddParams {
  std::string Name;
  TgdbItem Kind = gitUndefined;
  // Only WriteBlock reads the points, and only for geometry kinds. Every public form sets this to
  // a polygon, which is an empty static one for towns and BLOBs, so it is not null when those
  // forms built the parameters.
  const TgdbPolygon* Polygon = nullptr;
  bool Closed = false;
  // AddData and ReplaceData overwrite this with the source file's age when SourceFile is set.
  TDateTime Date = 0;
  int StateFlag = 0;
  float LatLow = 0, LatHigh = 0, LongLow = 0, LongHigh = 0, Altitude = 0;
  std::uint8_t ClassNumber = 0;
  int UserTag = 0;
  TMetaInfo Meta;
  // Data and Size describe a caller-owned buffer for a BLOB held in memory. They are used only
  // when SourceFile is empty, and the buffer must stay alive until the add or replace returns.
  const void* Data = nullptr;
  std::int64_t Size = 0;
  std::string SourceFile;  // BLOB read from this file when not empty
};

namespace {

// The block offset is stored in a 32-bit field, so no block may end beyond this bound. The size
// check and reserve in WriteBlock enforce it before the block's first byte is written.
constexpr std::int64_t MaxDataSize = std::numeric_limits<std::int32_t>::max();
// Under LazyWrite the records of new entries are appended in blocks of about this size.
constexpr std::int64_t SumAppendSize = 64 * 1024;

// Values are clamped at 100 because the source-file loop in WriteBlock counts a final partial
// chunk as a full one. With chunks of 64 and a size of 100, for example, the second chunk gives
// 128, which is reported as 100.
int RoundPercent(double Value) {
  return static_cast<int>(std::min(100.0, std::nearbyint(Value)));
}

// Geometry kinds are the ones stored as a point list: any kind except a town, a BLOB or an
// undefined kind.
bool IsGeometry(TgdbItem Kind) {
  return Kind != gitTown && Kind != gitBLOB && Kind != gitUndefined;
}

// Towns and undefined entries keep only their summary record. Every other kind, BLOBs included,
// gets a block in the data file.
bool HasBlock(TgdbItem Kind) { return Kind != gitTown && Kind != gitUndefined; }

}  // namespace

// The caller's fields are copied, and the block fields are set to mean no block: offset -1, no
// points, not closed. WriteBlock overwrites them for kinds that have a block, and the caller sets
// ItemId afterwards.
void TGeoDB::BuildRecord(const TAddParams& P, TgdbData& Rec) {
  Rec.Name = P.Name;
  Rec.ClassFlag = P.ClassNumber;
  Rec.Tag = P.UserTag;
  Rec.Altitude = P.Altitude;
  Rec.Date = P.Date;
  Rec.StateFlag = P.StateFlag;
  Rec.LatLow = P.LatLow;
  Rec.LatHigh = P.LatHigh;
  Rec.LongLow = P.LongLow;
  Rec.LongHigh = P.LongHigh;
  Rec.ItemKind = P.Kind;
  Rec.BlobOffset = -1;
  Rec.NumPoints = 0;
  Rec.Closed = false;
}

// Appends the entry's data block at the end of the data file and
// completes Rec with its offset, size or point count and, for geometry, its bounds.
void TGeoDB::WriteBlock(const TAddParams& P, TgdbData& Rec, TFileStream* Source,
                        TFileStream& data) {
  // New blocks always go at the current end of the data file. ReplaceData appends too, so a new
  // block is never written over the old one.
  const std::int64_t offset = data.Size();
  // reserve rejects a block that would end past the bound before any of its bytes are written, and
  // records the block's offset in Rec.
  auto reserve = [&](std::int64_t Length) {
    if (offset + Length > MaxDataSize) Fail("AddData: the data file would exceed 2 GiB.");
    Rec.BlobOffset = static_cast<std::int32_t>(offset);
  };
  // In AddData the stream may already be positioned just after the header it wrote, so it is moved
  // to the end explicitly.
  data.Seek(offset, soFromBeginning);

  if (IsGeometry(P.Kind)) {
    const TgdbPolygon& poly = *P.Polygon;
    const std::int64_t n = static_cast<std::int64_t>(poly.size());
    reserve(n * PointSize);
    Rec.Closed = P.Closed;
    // For geometry the caller's bounds are discarded. They start inverted, so the first point sets
    // all four and later points only widen them. For example, points (lat 10, long 5) and (12, 3)
    // give LatLow 10, LatHigh 12, LongLow 3 and LongHigh 5. An empty polygon keeps the inverted
    // bounds and writes no bytes.
    Rec.LatLow = 90;
    Rec.LatHigh = -90;
    Rec.LongLow = 180;
    Rec.LongHigh = -180;
    // All points are encoded into one buffer and written with a single call.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(n) * PointSize);
    for (std::size_t j = 0; j < poly.size(); ++j) {
      const TSCoords& p = poly[j];
      if (p.Latit < Rec.LatLow) Rec.LatLow = p.Latit;
      if (p.Latit > Rec.LatHigh) Rec.LatHigh = p.Latit;
      if (p.Longit < Rec.LongLow) Rec.LongLow = p.Longit;
      if (p.Longit > Rec.LongHigh) Rec.LongHigh = p.Longit;
      PutPoint(p, bytes.data() + j * PointSize);
    }
    Rec.NumPoints = static_cast<std::int32_t>(n);
    data.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    // Progress is reported only after the write, one step per point, so it reaches at most
    // (n-1)*100/n. For n = 4 that is 0, 25, 50 and 75, and the caller reports 100 afterwards.
    if (FOnPercDoneEnabled && OnPercentDone)
      for (std::int64_t j = 0; j < n; ++j) Progress(RoundPercent(j * 100.0 / n));
    return;
  }

  // BLOB: metadata record, then the contents in chunks.
  const std::int64_t size = Source ? Source->Size() : P.Size;
  // This check runs on its own first, so a BLOB too large even for an empty file is rejected
  // before reserve adds the current offset.
  if (size > MaxDataSize - MetaSize) Fail("AddData: the data file would exceed 2 GiB.");
  reserve(MetaSize + size);
  // For a BLOB, NumPoints holds the byte count of the contents, without the metadata record that
  // precedes them.
  Rec.NumPoints = static_cast<std::int32_t>(size);
  std::uint8_t meta[MetaSize];
  PutMeta(P.Meta, meta);
  data.WriteBuffer(meta, MetaSize);
  if (Source) {
    std::vector<std::uint8_t> chunk(ChunkSize);
    std::int64_t done = 0, chunks = 0;
    // Reading always starts at the beginning of the source, whatever position it was left at.
    Source->Seek(0, soFromBeginning);
    while (done < size) {
      const std::int64_t n = std::min<std::int64_t>(ChunkSize, size - done);
      Source->ReadBuffer(chunk.data(), n);
      data.WriteBuffer(chunk.data(), n);
      done += n;
      ++chunks;
      // Each chunk counts as full here, so the last, partial chunk can push the value past 100,
      // which RoundPercent clamps.
      Progress(RoundPercent(chunks * double{ChunkSize} * 100 / size));
    }
  } else {
    const auto* src = static_cast<const std::uint8_t*>(P.Data);
    std::int64_t done = 0, chunks = 0;
    while (done < size) {
      const std::int64_t n = std::min<std::int64_t>(ChunkSize, size - done);
      data.WriteBuffer(src + done, n);
      done += n;
      // In this loop only full chunks report progress. A final partial chunk, or a BLOB smaller
      // than one chunk, reports nothing until the caller's final 100.
      if (n == ChunkSize) {
        ++chunks;
        Progress(RoundPercent(chunks * double{ChunkSize} * 100 / size));
      }
    }
  }
}

// Returns the new entry's 1-based position, which equals the new entry count, or -1 when no
// database is open.
int TGeoDB::AddData(const TAddParams& P) {
  if (FNameGDD.empty()) return -1;
  Progress(0);
  // The source is opened before anything is written, so a missing file changes nothing.
  std::unique_ptr<TFileStream> source;
  // The parameters are copied so the date can be replaced by the source file's age without
  // touching the caller's copy.
  TAddParams params = P;
  if (!P.SourceFile.empty()) {
    // The source is opened with fmShareDenyWrite so that other writers cannot change it while its
    // contents are copied.
    source = std::make_unique<TFileStream>(P.SourceFile, fmOpenRead | fmShareDenyWrite);
    FileAge(P.SourceFile, params.Date);
  }

  // One opening of the data file serves the header and the new block. Under LazyWrite the
  // header waits for the summary records it counts, so a town touches no file at once.
  ++FSystemData.HighestID;
  // The stream is optional because under LazyWrite a town or an undefined entry opens no file at
  // all.
  std::optional<TFileStream> data;
  if (!FLazyWrite || HasBlock(params.Kind)) {
    try {
      data.emplace(FNameGDD, fmOpenReadWrite);
      // Without LazyWrite the header, carrying the new HighestID, is written at once through the
      // same stream. WriteBlock then seeks to the end before writing the block.
      if (!FLazyWrite) {
        std::uint8_t h[HeaderSize];
        PutHeader(FSystemData, h);
        data->WriteBuffer(h, HeaderSize);
      }
    } catch (const EStreamError&) {
      // The identifier is taken back when the data file cannot be opened, so that failure does not
      // use one up.
      --FSystemData.HighestID;
      Fail("AddData: cannot open database.");
    }
  }
  // Under LazyWrite the header write is deferred to FlushSummary, which writes it before the
  // summary records that carry the new identifier.
  if (FLazyWrite) FHeaderPending = true;

  TgdbData rec;
  BuildRecord(params, rec);
  // Identifiers come from the running HighestID. DeleteData leaves HighestID unchanged, so this
  // line does not hand out a deleted entry's identifier again.
  rec.ItemId = FSystemData.HighestID;
  if (HasBlock(params.Kind)) WriteBlock(params, rec, source.get(), *data);
  // The data file is closed before the summary and index steps, which open their own files.
  data.reset();

  FSumData.push_back(rec);
  FBoxes->Add({rec.LatLow, rec.LatHigh, rec.LongLow, rec.LongHigh});
  // The count is raised before InsertIntoIndex because that call takes the new entry's 1-based
  // number, which is FNumSumItems after the increment.
  ++FNumSumItems;
  InsertIntoIndex(FNumSumItems, rec);
  // Without LazyWrite every add is a full save: the summary, all five indexes and the commit
  // record. Under LazyWrite the collected records are flushed once they reach SumAppendSize bytes;
  // if SumRecSize were 128, for example, that would be every 512th pending record.
  if (!FLazyWrite)
    SaveAllIndexes();
  else if (static_cast<std::int64_t>(FNumSumItems - FSumInFile) * SumRecSize >= SumAppendSize)
    FlushSummary();
  Progress(100);
  return FNumSumItems;
}

// The entry keeps its position and its ItemId. An out-of-range entry number, or a database that is
// not open, is ignored silently.
void TGeoDB::ReplaceData(int DBEntry, const TAddParams& P) {
  if (FNameGDD.empty() || DBEntry < 1 || DBEntry > FNumSumItems) return;
  Progress(0);
  std::unique_ptr<TFileStream> source;
  TAddParams params = P;
  if (!P.SourceFile.empty()) {
    source = std::make_unique<TFileStream>(P.SourceFile, fmOpenRead | fmShareDenyWrite);
    FileAge(P.SourceFile, params.Date);
  }
  TgdbData rec;
  BuildRecord(params, rec);
  rec.ItemId = FSumData[DBEntry - 1].ItemId;
  // No header is written here because replacing an entry takes no new identifier.
  if (HasBlock(params.Kind)) {
    TFileStream data(FNameGDD, fmOpenReadWrite);
    WriteBlock(params, rec, source.get(), data);
  }
  // RewriteSumRecord first flushes the collected records, so FSumInFile then equals FNumSumItems.
  // Passing FNumSumItems as CountAfter therefore does not shorten the file.
  RewriteSumRecord(DBEntry - 1, rec, FNumSumItems);
  // Memory follows the file. It is updated only after RewriteSumRecord has returned, at which
  // point the change stands.
  FSumData[DBEntry - 1] = rec;
  FBoxes->Change(DBEntry - 1, {rec.LatLow, rec.LatHigh, rec.LongLow, rec.LongHigh});
  // The old index entries are removed before the entry is inserted again under the same number
  // with its new bounds.
  RemoveIndexEntries(DBEntry);
  InsertIntoIndex(DBEntry, rec);
  // The pending rewrite is completed now rather than being left to the next write of the summary.
  FinishRewrite();
  if (!FLazyWrite) SaveAllIndexes();
  Progress(100);
}

// Entries stay contiguous because the last entry moves into the deleted slot, and only that moved
// entry changes its number. For example, deleting entry 2 of 5 moves entry 5 to position 2 and
// leaves 4 entries.
void TGeoDB::DeleteData(int DbEntry) {
  if (FNameGDD.empty() || DbEntry < 1 || DbEntry > FNumSumItems) return;
  const int last = FNumSumItems;
  // The last record is copied over the deleted one and the file shortened through one
  // rewrite record, which opening completes. So once that is in place the deletion stands,
  // and memory follows it even when the copy or the shortening fails (the next write of the
  // summary completes them then).
  if (DbEntry != last)
    RewriteSumRecord(DbEntry - 1, FSumData[last - 1], last - 1);
  else
    FlushSummary();
  // When DbEntry is the last entry, this copies the entry onto itself, and pop_back then removes
  // it.
  FSumData[DbEntry - 1] = FSumData[last - 1];
  FSumData.pop_back();
  FBoxes->MoveLastTo(DbEntry - 1);
  RemoveIndexEntries(DbEntry);
  // Index records hold 0-based positions. The one record in each index that pointed at the moved
  // entry (last - 1) is redirected to DbEntry - 1, and the search stops at the first match.
  auto renumber = [&](auto& Ix) {
    for (auto& r : Ix)
      if (r.index == last - 1) {
        r.index = DbEntry - 1;
        break;
      }
  };
  renumber(FIx0ItemId);
  renumber(FIx1LatLo);
  renumber(FIx2LatHi);
  renumber(FIx3LongLo);
  renumber(FIx4LongHi);
  // The count drops only after the indexes are renumbered. FlushSummary then cuts the summary file
  // to the new count, which also completes the shortening if the rewrite left it undone.
  --FNumSumItems;
  FlushSummary();
  if (!FLazyWrite) SaveAllIndexes();
}

// ---- The public add and replace forms ----

TGeoDB::TAddParams TGeoDB::GeometryParams(const std::string& Name, TgdbItem Kind,
                                          const TgdbPolygon& Polygon, bool Closed,
                                          TDateTime Date, int StateFlag, float LatLow,
                                          float LatHigh, float LongLow, float LongHigh,
                                          float Altitude, std::uint8_t ClassNumber,
                                          int UserTag) {
  // Only the address of Polygon is stored, so the polygon must outlive the returned parameters
  // until AddData or ReplaceData has used them.
  TAddParams p;
  p.Name = Name;
  p.Kind = Kind;
  p.Polygon = &Polygon;
  p.Closed = Closed;
  p.Date = Date;
  p.StateFlag = StateFlag;
  p.LatLow = LatLow;
  p.LatHigh = LatHigh;
  p.LongLow = LongLow;
  p.LongHigh = LongHigh;
  p.Altitude = Altitude;
  p.ClassNumber = ClassNumber;
  p.UserTag = UserTag;
  return p;
}

TGeoDB::TAddParams TGeoDB::TownParams(const std::string& Name, TDateTime Date, int StateFlag,
                                      TSCoords Location, float Altitude,
                                      std::uint8_t ClassNumber, int UserTag) {
  // A town has no points. Its one location becomes both the low and the high bound, so its box is
  // a single point, and the static empty polygon keeps Polygon from dangling.
  static const TgdbPolygon none;
  return GeometryParams(Name, gitTown, none, false, Date, StateFlag, Location.Latit,
                        Location.Latit, Location.Longit, Location.Longit, Altitude, ClassNumber,
                        UserTag);
}

TGeoDB::TAddParams TGeoDB::BlobParams(const std::string& Name, TDateTime Date, int StateFlag,
                                      float LatLow, float LatHigh, float LongLow,
                                      float LongHigh, float Altitude, std::uint8_t ClassNumber,
                                      int UserTag, const TMetaInfo& MInfo) {
  static const TgdbPolygon none;
  // BLOBs keep the caller's bounds, because WriteBlock recomputes bounds only for geometry kinds.
  TAddParams p = GeometryParams(Name, gitBLOB, none, false, Date, StateFlag, LatLow, LatHigh,
                                LongLow, LongHigh, Altitude, ClassNumber, UserTag);
  p.Meta = MInfo;
  return p;
}

// Only the stream's buffer address and size are taken, so the stream must stay alive and unchanged
// until the add or replace returns.
TGeoDB::TAddParams TGeoDB::StreamParams(TAddParams P, TMemoryStream& Data) {
  P.Data = Data.Memory();
  P.Size = Data.Size();
  return P;
}

TGeoDB::TAddParams TGeoDB::FileParams(const std::string& FileName, const std::string& FNameInDB,
                                      int StateFlag, float LatLow, float LatHigh,
                                      float LongLow, float LongHigh, float Altitude,
                                      std::uint8_t ClassNumber, int UserTag,
                                      const TMetaInfo& MInfo) {
  // The entry's name is FNameInDB without its path. The date 0 is replaced by the source file's
  // age once AddData or ReplaceData opens the file.
  TAddParams p = BlobParams(StripPath(FNameInDB), 0, StateFlag, LatLow, LatHigh, LongLow,
                            LongHigh, Altitude, ClassNumber, UserTag, MInfo);
  // The metadata path starts out as the source file. The three-name AddBLOB form rewrites it after
  // the add.
  p.Meta.FilePath = FileName;
  p.SourceFile = FileName;
  return p;
}

int TGeoDB::AddBorder(const std::string& Name, const TgdbPolygon& Polygon, bool ClosedLine,
                      TDateTime Date, int StateFlag, float LatLow, float LatHigh, float LongLow,
                      float LongHigh, float Altitude, std::uint8_t ClassNumber, int UserTag) {
  // The bounds passed here only matter for the record that BuildRecord builds. WriteBlock replaces
  // them with bounds computed from the points.
  return AddData(GeometryParams(Name, gitBorder, Polygon, ClosedLine, Date, StateFlag, LatLow,
                                LatHigh, LongLow, LongHigh, Altitude, ClassNumber, UserTag));
}

int TGeoDB::AddCity(const std::string& Name, const TgdbPolygon& Polygon, bool ClosedLine,
                    TDateTime Date, int StateFlag, float LatLow, float LatHigh, float LongLow,
                    float LongHigh, float Altitude, std::uint8_t ClassNumber, int UserTag) {
  return AddData(GeometryParams(Name, gitCity, Polygon, ClosedLine, Date, StateFlag, LatLow,
                                LatHigh, LongLow, LongHigh, Altitude, ClassNumber, UserTag));
}

int TGeoDB::AddLake(const std::string& Name, const TgdbPolygon& Polygon, TDateTime Date,
                    int StateFlag, float LatLow, float LatHigh, float LongLow, float LongHigh,
                    float Altitude, std::uint8_t ClassNumber, int UserTag) {
  // Lakes are always stored closed, while the river, road and route forms always store open lines.
  return AddData(GeometryParams(Name, gitLake, Polygon, true, Date, StateFlag, LatLow, LatHigh,
                                LongLow, LongHigh, Altitude, ClassNumber, UserTag));
}

int TGeoDB::AddRiver(const std::string& Name, const TgdbPolygon& Polygon, TDateTime Date,
                     int StateFlag, float LatLow, float LatHigh, float LongLow, float LongHigh,
                     float Altitude, std::uint8_t ClassNumber, int UserTag) {
  return AddData(GeometryParams(Name, gitRiver, Polygon, false, Date, StateFlag, LatLow,
                                LatHigh, LongLow, LongHigh, Altitude, ClassNumber, UserTag));
}

int TGeoDB::AddRoad(const std::string& Name, const TgdbPolygon& Polygon, TDateTime Date,
                    int StateFlag, float LatLow, float LatHigh, float LongLow, float LongHigh,
                    float Altitude, std::uint8_t ClassNumber, int UserTag) {
  return AddData(GeometryParams(Name, gitRoad, Polygon, false, Date, StateFlag, LatLow, LatHigh,
                                LongLow, LongHigh, Altitude, ClassNumber, UserTag));
}

int TGeoDB::AddRoute(const std::string& Name, const TgdbPolygon& Polygon, TDateTime Date,
                     int StateFlag, float LatLow, float LatHigh, float LongLow, float LongHigh,
                     float Altitude, std::uint8_t ClassNumber, int UserTag) {
  return AddData(GeometryParams(Name, gitRoute, Polygon, false, Date, StateFlag, LatLow,
                                LatHigh, LongLow, LongHigh, Altitude, ClassNumber, UserTag));
}

int TGeoDB::AddTown(const std::string& Name, TDateTime Date, int StateFlag, TSCoords Location,
                    float Altitude, std::uint8_t ClassNumber, int UserTag) {
  return AddData(TownParams(Name, Date, StateFlag, Location, Altitude, ClassNumber, UserTag));
}

int TGeoDB::AddBLOB(const std::string& Name, TDateTime Date, int StateFlag, float LatLow,
                    float LatHigh, float LongLow, float LongHigh, float Altitude,
                    std::uint8_t ClassNumber, int UserTag, const TMetaInfo& MInfo,
                    const void* PBLOBData, int SizeOfBLOBData) {
  TAddParams p = BlobParams(Name, Date, StateFlag, LatLow, LatHigh, LongLow, LongHigh, Altitude,
                            ClassNumber, UserTag, MInfo);
  p.Data = PBLOBData;
  // Both a null pointer and a negative size give an empty BLOB, which still gets its metadata
  // record in the data file.
  p.Size = PBLOBData ? std::max(0, SizeOfBLOBData) : 0;
  return AddData(p);
}

int TGeoDB::AddBLOB(const std::string& Name, TDateTime Date, int StateFlag, float LatLow,
                    float LatHigh, float LongLow, float LongHigh, float Altitude,
                    std::uint8_t ClassNumber, int UserTag, const TMetaInfo& MInfo,
                    TMemoryStream& Data) {
  return AddData(StreamParams(BlobParams(Name, Date, StateFlag, LatLow, LatHigh, LongLow,
                                         LongHigh, Altitude, ClassNumber, UserTag, MInfo),
                              Data));
}

int TGeoDB::AddBLOB(const std::string& FileName, int StateFlag, float LatLow, float LatHigh,
                    float LongLow, float LongHigh, float Altitude, std::uint8_t ClassNumber,
                    int UserTag, const TMetaInfo& MInfo) {
  return AddData(FileParams(FileName, FileName, StateFlag, LatLow, LatHigh, LongLow, LongHigh,
                            Altitude, ClassNumber, UserTag, MInfo));
}

int TGeoDB::AddBLOB(const std::string& FileName, const std::string& FNameInDB, int StateFlag,
                    float LatLow, float LatHigh, float LongLow, float LongHigh, float Altitude,
                    std::uint8_t ClassNumber, int UserTag, const TMetaInfo& MInfo) {
  return AddData(FileParams(FileName, FNameInDB, StateFlag, LatLow, LatHigh, LongLow, LongHigh,
                            Altitude, ClassNumber, UserTag, MInfo));
}

int TGeoDB::AddBLOB(const std::string& FileName, const std::string& FNameInDB,
                    const std::string& OrgFilePath, int StateFlag, float LatLow, float LatHigh,
                    float LongLow, float LongHigh, float Altitude, std::uint8_t ClassNumber,
                    int UserTag, const TMetaInfo& MInfo) {
  // The original path is applied in a second step, after the entry already exists with the source
  // path; without LazyWrite that entry has also been saved in full. An add that returns no entry
  // skips the update.
  const int entry = AddData(FileParams(FileName, FNameInDB, StateFlag, LatLow, LatHigh, LongLow,
                                       LongHigh, Altitude, ClassNumber, UserTag, MInfo));
  TMetaInfo meta;
  if (entry > 0 && GetMetaInfo(entry, meta)) {
    meta.FilePath = OrgFilePath;
    UpdateMetaInfo(entry, meta);
  }
  return entry;
}

void TGeoDB::ReplaceBorder(int DBEntry, const std::string& Name, const TgdbPolygon& Polygon,
                           bool ClosedLine, TDateTime Date, int StateFlag, float LatLow,
                           float LatHigh, float LongLow, float LongHigh, float Altitude,
                           std::uint8_t ClassNumber, int UserTag) {
  // A replacement may change an entry's kind, and the new kind alone decides whether a block is
  // written and whether the bounds are recomputed.
  ReplaceData(DBEntry, GeometryParams(Name, gitBorder, Polygon, ClosedLine, Date, StateFlag,
                                      LatLow, LatHigh, LongLow, LongHigh, Altitude, ClassNumber,
                                      UserTag));
}

void TGeoDB::ReplaceCity(int DBEntry, const std::string& Name, const TgdbPolygon& Polygon,
                         bool ClosedLine, TDateTime Date, int StateFlag, float LatLow,
                         float LatHigh, float LongLow, float LongHigh, float Altitude,
                         std::uint8_t ClassNumber, int UserTag) {
  ReplaceData(DBEntry, GeometryParams(Name, gitCity, Polygon, ClosedLine, Date, StateFlag,
                                      LatLow, LatHigh, LongLow, LongHigh, Altitude, ClassNumber,
                                      UserTag));
}

void TGeoDB::ReplaceLake(int DBEntry, const std::string& Name, const TgdbPolygon& Polygon,
                         TDateTime Date, int StateFlag, float LatLow, float LatHigh,
                         float LongLow, float LongHigh, float Altitude, std::uint8_t ClassNumber,
                         int UserTag) {
  ReplaceData(DBEntry, GeometryParams(Name, gitLake, Polygon, true, Date, StateFlag, LatLow,
                                      LatHigh, LongLow, LongHigh, Altitude, ClassNumber,
                                      UserTag));
}

void TGeoDB::ReplaceRiver(int DBEntry, const std::string& Name, const TgdbPolygon& Polygon,
                          TDateTime Date, int StateFlag, float LatLow, float LatHigh,
                          float LongLow, float LongHigh, float Altitude,
                          std::uint8_t ClassNumber, int UserTag) {
  ReplaceData(DBEntry, GeometryParams(Name, gitRiver, Polygon, false, Date, StateFlag, LatLow,
                                      LatHigh, LongLow, LongHigh, Altitude, ClassNumber,
                                      UserTag));
}

void TGeoDB::ReplaceRoad(int DBEntry, const std::string& Name, const TgdbPolygon& Polygon,
                         TDateTime Date, int StateFlag, float LatLow, float LatHigh,
                         float LongLow, float LongHigh, float Altitude, std::uint8_t ClassNumber,
                         int UserTag) {
  ReplaceData(DBEntry, GeometryParams(Name, gitRoad, Polygon, false, Date, StateFlag, LatLow,
                                      LatHigh, LongLow, LongHigh, Altitude, ClassNumber,
                                      UserTag));
}

void TGeoDB::ReplaceRoute(int DBEntry, const std::string& Name, const TgdbPolygon& Polygon,
                          TDateTime Date, int StateFlag, float LatLow, float LatHigh,
                          float LongLow, float LongHigh, float Altitude,
                          std::uint8_t ClassNumber, int UserTag) {
  ReplaceData(DBEntry, GeometryParams(Name, gitRoute, Polygon, false, Date, StateFlag, LatLow,
                                      LatHigh, LongLow, LongHigh, Altitude, ClassNumber,
                                      UserTag));
}

void TGeoDB::ReplaceTown(int DBEntry, const std::string& Name, TDateTime Date, int StateFlag,
                         TSCoords Location, float Altitude, std::uint8_t ClassNumber,
                         int UserTag) {
  // A town writes no block, so the replaced record gets offset -1 and no longer refers to any
  // block.
  ReplaceData(DBEntry, TownParams(Name, Date, StateFlag, Location, Altitude, ClassNumber, UserTag));
}

void TGeoDB::ReplaceBLOB(int DBEntry, const std::string& Name, TDateTime Date, int StateFlag,
                         float LatLow, float LatHigh, float LongLow, float LongHigh,
                         float Altitude, std::uint8_t ClassNumber, int UserTag,
                         const TMetaInfo& MInfo, const void* PBLOBData, int SizeOfBLOBData) {
  TAddParams p = BlobParams(Name, Date, StateFlag, LatLow, LatHigh, LongLow, LongHigh, Altitude,
                            ClassNumber, UserTag, MInfo);
  p.Data = PBLOBData;
  // As in AddBLOB, a null pointer or a negative size gives empty contents.
  p.Size = PBLOBData ? std::max(0, SizeOfBLOBData) : 0;
  ReplaceData(DBEntry, p);
}

void TGeoDB::ReplaceBLOB(int DBEntry, const std::string& Name, TDateTime Date, int StateFlag,
                         float LatLow, float LatHigh, float LongLow, float LongHigh,
                         float Altitude, std::uint8_t ClassNumber, int UserTag,
                         const TMetaInfo& MInfo, TMemoryStream& Data) {
  ReplaceData(DBEntry, StreamParams(BlobParams(Name, Date, StateFlag, LatLow, LatHigh, LongLow,
                                               LongHigh, Altitude, ClassNumber, UserTag, MInfo),
                                    Data));
}

void TGeoDB::ReplaceBLOB(int DBEntry, const std::string& FileName, int StateFlag, float LatLow,
                         float LatHigh, float LongLow, float LongHigh, float Altitude,
                         std::uint8_t ClassNumber, int UserTag, const TMetaInfo& MInfo) {
  // FileName serves both as the source and, without its path, as the name stored in the entry.
  ReplaceData(DBEntry, FileParams(FileName, FileName, StateFlag, LatLow, LatHigh, LongLow,
                                  LongHigh, Altitude, ClassNumber, UserTag, MInfo));
}

}  // namespace zyl
