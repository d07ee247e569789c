// Reading polygons, BLOBs and metadata back from the data file.

#include <algorithm>
#include <cmath>

#include "base/ZYL_stringl.h"
#include "geo/ZYL_GeoDB.h"
#include "geo/geodb_format.h"
#include "geo/geodb_save.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/TFileStream.h"
#include "platform/rtl/TMemoryStream.h"

namespace zyl {

using namespace geodb_detail;

namespace {

int RoundPercent(double Value) {
  return static_cast<int>(std::clamp(std::nearbyint(Value), 0.0, 100.0));
}

bool IsGeometry(TgdbItem Kind) {
  return Kind != gitTown && Kind != gitBLOB && Kind != gitUndefined;
}

// Makes sure the block [Offset, Offset + Length) lies inside the data file (which may have
// been changed by someone else since the database was opened) and moves to its start.
bool SeekBlock(TFileStream& F, std::int64_t Offset, std::int64_t Length) {
  if (Offset < HeaderSize || Length < 0 || Offset + Length > F.Size()) return false;
  F.Seek(Offset, soFromBeginning);
  return true;
}

}  // namespace

bool TGeoDB::RetrievePolygon(int DBEntry, TgdbPolygon& Polygon) {
  if (FNameGDD.empty()) return false;
  Progress(0);
  const int e = std::max(DBEntry, 1);
  bool ok = false;
  if (e <= FNumSumItems) {
    const TgdbData& d = FSumData[e - 1];
    if (IsGeometry(d.ItemKind) && d.BlobOffset >= 0) {
      const std::int64_t n = d.NumPoints;
      TFileStream f(FNameGDD, fmOpenRead | fmShareDenyWrite);
      if (!SeekBlock(f, d.BlobOffset, n * PointSize))
        Fail("RetrievePolygon: entry " + std::to_string(e) +
             " refers to data beyond the end of the data file.");
      std::vector<std::uint8_t> bytes(static_cast<std::size_t>(n) * PointSize);
      f.ReadBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
      Polygon.resize(static_cast<std::size_t>(n));
      const std::int64_t step = n / 100 + 1;
      for (std::int64_t i = 0; i < n; ++i) {
        Polygon[i] = GetPoint(bytes.data() + i * PointSize);
        if ((i + 1) % step == 0) Progress(RoundPercent((i + 1) * 100.0 / n));
      }
      ok = true;
    }
  }
  Progress(100);
  return ok;
}

bool TGeoDB::ReadBlobHeader(int DBEntry, TMetaInfo& MetaInfo, TgdbData& Rec) {
  if (DBEntry < 1 || DBEntry > FNumSumItems) return false;
  Rec = FSumData[DBEntry - 1];
  if (Rec.ItemKind != gitBLOB || Rec.BlobOffset < 0) return false;
  TFileStream f(FNameGDD, fmOpenRead | fmShareDenyWrite);
  if (!SeekBlock(f, Rec.BlobOffset, std::int64_t{MetaSize} + Rec.NumPoints))
    Fail("RetrieveBLOB: entry " + std::to_string(DBEntry) +
         " refers to data beyond the end of the data file.");
  std::uint8_t meta[MetaSize];
  f.ReadBuffer(meta, MetaSize);
  MetaInfo = GetMeta(meta);
  return true;
}

// Copies the contents of a BLOB into Buffer or, when Buffer is null, to Target.
void TGeoDB::CopyBlobTo(const TgdbData& Rec, void* Buffer, TStream* Target) {
  const std::int64_t size = Rec.NumPoints;
  TFileStream f(FNameGDD, fmOpenRead | fmShareDenyWrite);
  if (!SeekBlock(f, Rec.BlobOffset + std::int64_t{MetaSize}, size))
    Fail("RetrieveBLOB: the data file has changed since the database was opened.");
  std::vector<std::uint8_t> chunk(Buffer ? 0 : ChunkSize);
  auto* dest = static_cast<std::uint8_t*>(Buffer);
  std::int64_t remaining = size;
  while (remaining > 0) {
    const std::int64_t n = std::min<std::int64_t>(ChunkSize, remaining);
    if (dest) {
      f.ReadBuffer(dest + (size - remaining), n);
    } else {
      f.ReadBuffer(chunk.data(), n);
      Target->WriteBuffer(chunk.data(), n);
    }
    remaining -= n;
    Progress(RoundPercent((size - remaining) * 100.0 / size));
  }
}

bool TGeoDB::RetrieveBLOB(int DBEntry, const std::string& Filepath, TMetaInfo& MetaInfo) {
  if (FNameGDD.empty()) return false;
  const int e = std::max(DBEntry, 1);
  if (e > FNumSumItems || FSumData[e - 1].ItemKind != gitBLOB) return false;
  std::string target = Filepath;
  if (!target.empty() && target.back() == '\\') target.back() = PathDelim;
  if (target.empty() || target.back() == PathDelim) {
    // The item name comes from the database file: whatever it holds, the file stays in
    // the directory the caller gave.
    const std::string name = ExtractFileName(ReduceStringToFN83CompliantChars(FSumData[e - 1].Name.Str()));
    if (name != "." && name != "..") target += name;
  }
  const std::string fileName = ExtractFileName(target);
  if (fileName.empty() || fileName == "." || fileName == "..")
    Fail("RetrieveBLOB: invalid filename.");
  TgdbData rec;
  if (!ReadBlobHeader(e, MetaInfo, rec)) return false;
  Progress(0);
  TFileStream out(target, fmCreate);
  CopyBlobTo(rec, nullptr, &out);
  Progress(100);
  return true;
}

bool TGeoDB::RetrieveBLOB(int DBEntry, TMetaInfo& MetaInfo, void* PBLOBData, int SizeOfBLOBData) {
  if (FNameGDD.empty()) return false;
  Progress(0);
  TgdbData rec;
  bool ok = ReadBlobHeader(std::max(DBEntry, 1), MetaInfo, rec);
  if (ok) {
    if (SizeOfBLOBData < rec.NumPoints || (rec.NumPoints > 0 && !PBLOBData))
      Fail("RetrieveBLOB: BLOB to be retrieved is larger than SizeOfBlobData.");
    CopyBlobTo(rec, PBLOBData, nullptr);
  }
  Progress(100);
  return ok;
}

bool TGeoDB::RetrieveBLOB(int DBEntry, TMetaInfo& MetaInfo, TMemoryStream& BlobStream) {
  if (FNameGDD.empty()) return false;
  Progress(0);
  const int e = std::max(DBEntry, 1);
  bool ok = false;
  if (e <= FNumSumItems) {
    const TgdbData& d = FSumData[e - 1];
    // The count comes from the summary file and sizes the stream only when the block it
    // describes lies inside the data file: a damaged record must not make us allocate more
    // than the file holds. Other kinds carry no defined count, so their stream stays empty.
    std::int64_t size = 0;
    if ((d.ItemKind == gitBLOB || IsGeometry(d.ItemKind)) && d.BlobOffset >= 0 && d.NumPoints > 0) {
      const std::int64_t len = d.ItemKind == gitBLOB ? std::int64_t{MetaSize} + d.NumPoints
                                                     : std::int64_t{PointSize} * d.NumPoints;
      if (d.BlobOffset >= HeaderSize && d.BlobOffset + len <= FileSize(FNameGDD)) size = d.NumPoints;
    }
    BlobStream.SetSize(size);
    BlobStream.SetPosition(0);
    TgdbData rec;
    ok = ReadBlobHeader(e, MetaInfo, rec);
    if (ok) {
      if (rec.NumPoints > 0) CopyBlobTo(rec, BlobStream.Memory(), nullptr);
    }
  }
  Progress(100);
  return ok;
}

bool TGeoDB::GetMetaInfo(int DBEntry, TMetaInfo& MetaInfo) {
  if (FNameGDD.empty()) return false;
  TgdbData rec;
  return ReadBlobHeader(DBEntry, MetaInfo, rec);
}

bool TGeoDB::UpdateMetaInfo(int DBEntry, const TMetaInfo& MetaInfo) {
  if (FNameGDD.empty() || DBEntry < 1 || DBEntry > FNumSumItems) return false;
  const TgdbData& d = FSumData[DBEntry - 1];
  if (d.ItemKind != gitBLOB || d.BlobOffset < 0) return false;
  // Changes reach the files in the order they were made: the collected records of entries
  // added before go first, unless this entry is one of them (its block is then unreferenced
  // on the disk, so changing it early, and even a write cut short, shows nowhere).
  const bool collected = DBEntry > FSumInFile;
  if (!collected) FlushSummary();
  TRewrite r;
  r.Target = TRewriteTarget::Data;
  r.Offset = d.BlobOffset;
  r.Bytes.resize(MetaSize);
  PutMeta(MetaInfo, r.Bytes.data());
  {
    TFileStream f(FNameGDD, fmOpenReadWrite);
    if (d.BlobOffset + std::int64_t{MetaSize} > f.Size())
      Fail("UpdateMetaInfo: entry " + std::to_string(DBEntry) +
           " refers to data beyond the end of the data file.");
    if (collected) {
      f.Seek(d.BlobOffset, soFromBeginning);
      f.WriteBuffer(r.Bytes.data(), MetaSize);
      return true;
    }
  }
  BeginRewrite(std::move(r));
  FinishRewrite();
  return true;
}

}  // namespace zyl
