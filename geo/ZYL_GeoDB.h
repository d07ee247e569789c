#pragma once
// Geographic database: towns, polylines (borders, cities, lakes, rivers, roads, routes) and
// binary objects (BLOBs) with geographic bounds, kept in seven files that share a base name:
//
//   base.zylgdd   data file: 260-byte header, then the point and BLOB blocks, appended
//   base.zylgds   summary file: one 120-byte record per entry (record i = entry i + 1)
//   base.zylgi0   identifier index, 8-byte records sorted by ItemID
//   base.zylgi1   LatLow index, 8-byte records sorted by value  (zylgi2 LatHigh,
//                 zylgi3 LongLow, zylgi4 LongHigh likewise)
//
// All files are little-endian without a magic number. Every operation opens the files it
// needs and closes them again; the summary records and the five indexes are kept in memory,
// so index and range questions need no file access.
//
// Text fields are stored as 8-bit ISO 8859-1 (Latin-1): every name made of Latin-1
// characters that fits the field's capacity survives a round trip exactly. Other characters
// are stored as '?'. The interface takes and returns UTF-8.
//
// Entry numbers are 1-based and not stable: deleting an entry moves the last one into its
// place. Item identifiers (ItemId) are stable.
//
// Crash safety: data blocks and summary records are only appended or rewritten record by
// record. A record rewritten in place (with a deletion's shortening of the summary) goes
// first into a small rewrite record, base.zylgrw, that opening completes, because a kill can
// cut a write short in the middle of a record. Every save (see LazyWrite) writes the five
// index files under temporary names, renames them into place and finally replaces a small
// commit record, base.zylgsv (save generation, entry count, data length). The index files
// are derived from the summary records, so a database whose process died at any moment opens
// again: the interrupted save is finished or discarded, the indexes are rebuilt from the
// summary, and the database holds every entry of the last completed save plus whole entries
// changed after it, in order (RecoveryReport says what was repaired). With SyncSaves (the
// default) a save, and a rewrite in place, also waits until its files have reached the
// disk, so that completed saves survive a power loss too.
//
// Errors: EZYLGeoDBError with the message  Component "<Name>": <text>. Damage that no
// interruption of a write can cause (a block beyond the end of the data file, a negative
// count, an unknown kind, an unsorted index, a wrong format version) is refused when the
// database is opened. Other failing reads and writes raise the stream errors of the runtime
// library (EStreamError and subclasses).

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/ZYL_zylbase.h"
#include "platform/core/TComponent.h"
#include "platform/rtl/DateTime.h"

namespace zyl {

class TMemoryStream;
namespace geodb_detail {
class TBoxIndex;
struct TRewrite;
}

/// Error of the geographic database.
class EZYLGeoDBError : public EZYLError {
public:
  using EZYLError::EZYLError;
};

/// Kind of an entry, stored as one byte.
enum TgdbItem : std::uint8_t {
  gitBorder, gitTown, gitCity, gitLake, gitRiver, gitRoad, gitRoute, gitBLOB, gitUndefined
};
inline constexpr int GdbItemCount = 9;
/// Display names of the kinds: "Border", "Town", ..., "Undefined".
extern const char* const GDB_ITEMNAMES[GdbItemCount];

/// The four metadata texts that operations address one by one.
enum TMetaItem { miKwd, miCaption, miFilePath, miDescriptor };

/// A text of at most Capacity single-byte (Latin-1) characters, as the database files hold
/// it: a length byte followed by Capacity character bytes. Assigning UTF-8 text converts it
/// and cuts it to Capacity characters; Str() gives it back as UTF-8.
namespace geodb_detail {
/// UTF-8 to Latin-1, at most MaxChars characters; characters beyond U+00FF become '?' and
/// malformed bytes are taken as Latin-1 characters themselves.
std::string Utf8ToLatin1(std::string_view Utf8, std::size_t MaxChars);
std::string Latin1ToUtf8(std::string_view Latin1);
}  // namespace geodb_detail

template <std::size_t Capacity>
class TGdbString {
  static_assert(Capacity >= 1 && Capacity <= 255);

public:
  TGdbString() = default;
  TGdbString(std::string_view Utf8) { Assign(Utf8); }  // NOLINT: implicit like a string
  TGdbString& operator=(std::string_view Utf8) { Assign(Utf8); return *this; }

  void Assign(std::string_view Utf8);
  std::string Str() const;
  std::size_t Length() const { return FLength; }
  bool Empty() const { return FLength == 0; }
  /// The stored Latin-1 bytes (Length() of them).
  std::string_view Bytes() const { return {FChars.data(), FLength}; }
  /// Sets the Latin-1 bytes directly (cut to Capacity).
  void SetBytes(std::string_view Latin1);

  friend bool operator==(const TGdbString& A, const TGdbString& B) { return A.Bytes() == B.Bytes(); }

private:
  std::uint8_t FLength = 0;
  std::array<char, Capacity> FChars{};
};

template <std::size_t Capacity>
void TGdbString<Capacity>::SetBytes(std::string_view Latin1) {
  FChars.fill(0);
  FLength = static_cast<std::uint8_t>(Latin1.size() < Capacity ? Latin1.size() : Capacity);
  Latin1.copy(FChars.data(), FLength);
}

template <std::size_t Capacity>
void TGdbString<Capacity>::Assign(std::string_view Utf8) {
  SetBytes(geodb_detail::Utf8ToLatin1(Utf8, Capacity));
}

template <std::size_t Capacity>
std::string TGdbString<Capacity>::Str() const {
  return geodb_detail::Latin1ToUtf8(Bytes());
}

/// An item name: at most 59 characters.
using TgdbName = TGdbString<59>;

/// A point: latitude (north positive) and longitude (east positive), degrees, single
/// precision.
struct TSCoords {
  float Latit = 0;
  float Longit = 0;
  friend bool operator==(const TSCoords&, const TSCoords&) = default;
};

/// The points of a polyline or polygon, in order.
using TgdbPolygon = std::vector<TSCoords>;

/// A position with height (not stored).
struct TPositionData {
  double Latit = 0;
  double Longit = 0;
  double Height = 0;
};

/// Metadata of a BLOB (1024 bytes in the data file, in front of the BLOB's bytes).
struct TMetaInfo {
  TGdbString<255> Keywords;
  TGdbString<127> Caption;
  TGdbString<127> FilePath;  ///< path of the file the BLOB was read from
  TGdbString<255> Descriptor;
  TGdbString<255> Comment;
  friend bool operator==(const TMetaInfo&, const TMetaInfo&) = default;
};

/// Summary record of an entry (120 bytes in the summary file).
struct TgdbData {
  std::int32_t ItemId = 0;       ///< unique, stable identifier
  TgdbName Name;                  ///< unused character bytes are blanks in the file
  float Altitude = 0;
  std::uint8_t ClassFlag = 0;
  std::int32_t Tag = 0;
  std::int32_t BlobOffset = -1;  ///< offset of the data block in the data file; -1: none
  TDateTime Date = 0;
  std::int32_t StateFlag = 0;
  float LatLow = 0;              ///< southern bound (a town: its latitude)
  float LatHigh = 0;             ///< northern bound
  float LongLow = 0;             ///< western bound (a town: its longitude)
  float LongHigh = 0;            ///< eastern bound
  TgdbItem ItemKind = gitUndefined;
  /// Geometry kinds: number of points; BLOBs: number of content bytes (see Size()).
  std::int32_t NumPoints = 0;
  bool Closed = false;           ///< closed polyline (borders, cities, lakes)

  std::int32_t Size() const { return NumPoints; }
  friend bool operator==(const TgdbData&, const TgdbData&) = default;
};

/// Header of the data file (260 bytes).
struct TgdbSystemData {
  std::int32_t HighestID = 0;
  std::int32_t DBVersion = 4;
  TGdbString<63> Description;  ///< at most 60 characters are stored
  std::int32_t Revision = 0;
  std::array<std::uint8_t, 184> Reserved{};
  friend bool operator==(const TgdbSystemData&, const TgdbSystemData&) = default;
};

/// Record of the identifier index; `index` is the 0-based entry position.
struct TIxItemIDRec {
  std::int32_t ItemID = 0;
  std::int32_t index = 0;
  friend bool operator==(const TIxItemIDRec&, const TIxItemIDRec&) = default;
};
/// Record of a bound index; `index` is the 0-based entry position.
struct TIxLLRec {
  float LLValue = 0;
  std::int32_t index = 0;
  friend bool operator==(const TIxLLRec&, const TIxLLRec&) = default;
};
using TIxItemIDRecArray = std::vector<TIxItemIDRec>;
using TIxLLRecArray = std::vector<TIxLLRec>;

/// The geographic database component. A database is opened (and created where its files
/// are missing) by setting DBName and closed by setting it empty.
class TGeoDB : public TComponent {
public:
  explicit TGeoDB(TComponent* AOwner);
  /// Saves the indexes first when LazyWrite is set.
  ~TGeoDB() override;
  TGeoDB(const TGeoDB&) = delete;
  TGeoDB& operator=(const TGeoDB&) = delete;

  // ---- Opening and closing ----

  /// The base name with its directory (the name given without its extension); empty when
  /// no database is open.
  std::string DBName() const;
  /// Opens the database Name (its extension is ignored), creating missing files. An empty
  /// name closes the open database (saving lazily kept indexes first). Opening another
  /// name while one is open saves its lazily kept indexes, then closes it. Files left
  /// inconsistent by an interrupted write are repaired (see RecoveryReport); other damage
  /// raises EZYLGeoDBError, the database is closed then and no file was changed.
  void SetDBName(const std::string& Name);

  /// Without LazyWrite every add, replace and delete ends with a save. With LazyWrite the
  /// index files are saved only when LazyWrite is switched off, when the database is
  /// closed or another one opened, on destruction and before GarbageCollection. Data blocks
  /// are appended at once and summary records are written at once, except that the records
  /// of new entries (and the header with its HighestID) are collected and appended in
  /// blocks of about 64 KiB; a save writes whatever is still collected. After a crash the
  /// entries whose records had reached the summary file are kept.
  ///
  /// What a save costs: the five index files are written anew (8 bytes per entry each, so
  /// 40 bytes per entry: 4.4 MB for 110 000 entries, about 5 ms of processor time), renamed
  /// into place, and the commit record is replaced; with SyncSaves each of these files,
  /// the data and summary files and the directory are forced to the disk as well (nine
  /// flushes, each as slow as the disk). Adding one entry without LazyWrite is a save, so
  /// bulk loads set LazyWrite (or at least switch SyncSaves off).
  ///
  /// Switching LazyWrite off saves first; when that save fails the error is raised and
  /// LazyWrite stays set, so the changes are saved again later.
  bool LazyWrite() const { return FLazyWrite; }
  void SetLazyWrite(bool Value);

  /// Saves wait until their files have reached the disk (default true). Switching it off
  /// makes saves much cheaper; an interrupted process still leaves a database that opens,
  /// but a power loss may then take back changes of saves that had completed.
  bool SyncSaves() const { return FSyncSaves; }
  void SetSyncSaves(bool Value) { FSyncSaves = Value; }

  /// What opening the database repaired after an interrupted write, one line per repair
  /// (for example "rebuilt the five indexes from 120 summary records"); empty when the
  /// files were found consistent. Cleared when the database is closed.
  const std::string& RecoveryReport() const { return FRecoveryReport; }

  int NumEntries() const { return FNumSumItems; }

  /// Progress of long operations, 0..100, raised only while OnPercDoneEnabled is true.
  TOnPercentDoneEvent OnPercentDone;
  bool OnPercDoneEnabled() const { return FOnPercDoneEnabled; }
  void SetOnPercDoneEnabled(bool Value) { FOnPercDoneEnabled = Value; }

  /// Free description (at most 60 characters kept) and revision number of the database,
  /// written to the header at once; without an open database the setters do nothing.
  std::string Description() const { return FSystemData.Description.Str(); }
  void SetDescription(const std::string& Value);
  int Revision() const { return FSystemData.Revision; }
  void SetRevision(int Value);

  // ---- Adding: each returns the new entry number (= NumEntries), or -1 when no database
  // is open. Names are cut to 59 characters. The bounds of geometry items are computed
  // from their points (the bounds passed are not used); an empty polygon gets LatLow 90,
  // LatHigh -90, LongLow 180, LongHigh -180.

  int AddBorder(const std::string& Name, const TgdbPolygon& Polygon, bool ClosedLine,
                TDateTime Date, int StateFlag, float LatLow, float LatHigh, float LongLow,
                float LongHigh, float Altitude, std::uint8_t ClassNumber, int UserTag);
  int AddCity(const std::string& Name, const TgdbPolygon& Polygon, bool ClosedLine,
              TDateTime Date, int StateFlag, float LatLow, float LatHigh, float LongLow,
              float LongHigh, float Altitude, std::uint8_t ClassNumber, int UserTag);
  /// Lakes are always closed.
  int AddLake(const std::string& Name, const TgdbPolygon& Polygon, TDateTime Date,
              int StateFlag, float LatLow, float LatHigh, float LongLow, float LongHigh,
              float Altitude, std::uint8_t ClassNumber, int UserTag);
  /// Rivers, roads and routes are never closed.
  int AddRiver(const std::string& Name, const TgdbPolygon& Polygon, TDateTime Date,
               int StateFlag, float LatLow, float LatHigh, float LongLow, float LongHigh,
               float Altitude, std::uint8_t ClassNumber, int UserTag);
  int AddRoad(const std::string& Name, const TgdbPolygon& Polygon, TDateTime Date,
              int StateFlag, float LatLow, float LatHigh, float LongLow, float LongHigh,
              float Altitude, std::uint8_t ClassNumber, int UserTag);
  int AddRoute(const std::string& Name, const TgdbPolygon& Polygon, TDateTime Date,
               int StateFlag, float LatLow, float LatHigh, float LongLow, float LongHigh,
               float Altitude, std::uint8_t ClassNumber, int UserTag);
  /// A town has no data block; all four bounds hold its Location.
  int AddTown(const std::string& Name, TDateTime Date, int StateFlag, TSCoords Location,
              float Altitude, std::uint8_t ClassNumber, int UserTag);

  /// A BLOB from a memory block of SizeOfBLOBData bytes.
  int AddBLOB(const std::string& Name, TDateTime Date, int StateFlag, float LatLow,
              float LatHigh, float LongLow, float LongHigh, float Altitude,
              std::uint8_t ClassNumber, int UserTag, const TMetaInfo& MInfo,
              const void* PBLOBData, int SizeOfBLOBData);
  /// A BLOB from the whole contents of a memory stream.
  int AddBLOB(const std::string& Name, TDateTime Date, int StateFlag, float LatLow,
              float LatHigh, float LongLow, float LongHigh, float Altitude,
              std::uint8_t ClassNumber, int UserTag, const TMetaInfo& MInfo,
              TMemoryStream& Data);
  /// A BLOB from a file: the name is the file-name part of FileName, the date its
  /// modification time, and the metadata's FilePath is FileName (cut to 127 characters).
  /// A missing or unreadable file raises the stream error and changes nothing.
  int AddBLOB(const std::string& FileName, int StateFlag, float LatLow, float LatHigh,
              float LongLow, float LongHigh, float Altitude, std::uint8_t ClassNumber,
              int UserTag, const TMetaInfo& MInfo);
  /// As above, with the name taken from the file-name part of FNameInDB.
  int AddBLOB(const std::string& FileName, const std::string& FNameInDB, int StateFlag,
              float LatLow, float LatHigh, float LongLow, float LongHigh, float Altitude,
              std::uint8_t ClassNumber, int UserTag, const TMetaInfo& MInfo);
  /// As above; afterwards the metadata's FilePath is set to OrgFilePath.
  int AddBLOB(const std::string& FileName, const std::string& FNameInDB,
              const std::string& OrgFilePath, int StateFlag, float LatLow, float LatHigh,
              float LongLow, float LongHigh, float Altitude, std::uint8_t ClassNumber,
              int UserTag, const TMetaInfo& MInfo);

  // ---- Replacing: nothing happens unless a database is open and 1 <= DBEntry <=
  // NumEntries. The entry keeps its ItemId; the new data block is appended and the old one
  // stays in the data file as unused space (see GarbageCollection).

  void ReplaceBorder(int DBEntry, const std::string& Name, const TgdbPolygon& Polygon,
                     bool ClosedLine, TDateTime Date, int StateFlag, float LatLow,
                     float LatHigh, float LongLow, float LongHigh, float Altitude,
                     std::uint8_t ClassNumber, int UserTag);
  void ReplaceCity(int DBEntry, const std::string& Name, const TgdbPolygon& Polygon,
                   bool ClosedLine, TDateTime Date, int StateFlag, float LatLow,
                   float LatHigh, float LongLow, float LongHigh, float Altitude,
                   std::uint8_t ClassNumber, int UserTag);
  void ReplaceLake(int DBEntry, const std::string& Name, const TgdbPolygon& Polygon,
                   TDateTime Date, int StateFlag, float LatLow, float LatHigh, float LongLow,
                   float LongHigh, float Altitude, std::uint8_t ClassNumber, int UserTag);
  void ReplaceRiver(int DBEntry, const std::string& Name, const TgdbPolygon& Polygon,
                    TDateTime Date, int StateFlag, float LatLow, float LatHigh, float LongLow,
                    float LongHigh, float Altitude, std::uint8_t ClassNumber, int UserTag);
  void ReplaceRoad(int DBEntry, const std::string& Name, const TgdbPolygon& Polygon,
                   TDateTime Date, int StateFlag, float LatLow, float LatHigh, float LongLow,
                   float LongHigh, float Altitude, std::uint8_t ClassNumber, int UserTag);
  void ReplaceRoute(int DBEntry, const std::string& Name, const TgdbPolygon& Polygon,
                    TDateTime Date, int StateFlag, float LatLow, float LatHigh, float LongLow,
                    float LongHigh, float Altitude, std::uint8_t ClassNumber, int UserTag);
  void ReplaceTown(int DBEntry, const std::string& Name, TDateTime Date, int StateFlag,
                   TSCoords Location, float Altitude, std::uint8_t ClassNumber, int UserTag);
  void ReplaceBLOB(int DBEntry, const std::string& Name, TDateTime Date, int StateFlag,
                   float LatLow, float LatHigh, float LongLow, float LongHigh, float Altitude,
                   std::uint8_t ClassNumber, int UserTag, const TMetaInfo& MInfo,
                   const void* PBLOBData, int SizeOfBLOBData);
  void ReplaceBLOB(int DBEntry, const std::string& Name, TDateTime Date, int StateFlag,
                   float LatLow, float LatHigh, float LongLow, float LongHigh, float Altitude,
                   std::uint8_t ClassNumber, int UserTag, const TMetaInfo& MInfo,
                   TMemoryStream& Data);
  void ReplaceBLOB(int DBEntry, const std::string& FileName, int StateFlag, float LatLow,
                   float LatHigh, float LongLow, float LongHigh, float Altitude,
                   std::uint8_t ClassNumber, int UserTag, const TMetaInfo& MInfo);

  /// Deletes entry DbEntry: the last entry takes its number. The data file is not changed.
  void DeleteData(int DbEntry);

  // ---- Reading ----

  /// The points of a geometry entry (DBEntry <= 0 counts as 1). False without an open
  /// database, for an entry number beyond NumEntries, for towns, BLOBs and undefined kinds.
  bool RetrievePolygon(int DBEntry, TgdbPolygon& Polygon);
  /// Writes the BLOB of DBEntry to the file Filepath. When Filepath is empty or ends with a
  /// path delimiter, the item name reduced to a short-file-name-safe text is appended. The
  /// file is always created inside the directory given: an item name cannot lead it
  /// elsewhere. Raises "RetrieveBLOB: invalid filename." when no file name results.
  bool RetrieveBLOB(int DBEntry, const std::string& Filepath, TMetaInfo& MetaInfo);
  /// Copies the BLOB into a caller's buffer; raises "RetrieveBLOB: BLOB to be retrieved is
  /// larger than SizeOfBlobData." when it does not fit.
  bool RetrieveBLOB(int DBEntry, TMetaInfo& MetaInfo, void* PBLOBData, int SizeOfBLOBData);
  /// Copies the BLOB into a memory stream (size set to the BLOB size, position 0).
  bool RetrieveBLOB(int DBEntry, TMetaInfo& MetaInfo, TMemoryStream& BlobStream);

  /// Summary record of entry i, i clamped to 1..NumEntries; an empty record (ItemId 0,
  /// kind gitUndefined, BlobOffset -1) when the database has no entries.
  TgdbData GetSumdata(int i) const;
  /// Record i (clamped to 1..NumEntries) of an index, its `index` as a 1-based entry
  /// number; a zero record when the database has no entries.
  TIxItemIDRec GetIxItemID(int i);
  TIxLLRec GetIxLatLow(int i);
  TIxLLRec GetIxLatHigh(int i);
  TIxLLRec GetIxLongLow(int i);
  TIxLLRec GetIxLongHigh(int i);

  // ---- Searching ----

  /// The entry number of the item with this identifier, or 0.
  int SearchForItemID(int ItemID);
  /// 1-based position in an index of a record with an equal key, else of the first greater
  /// key (NumEntries + 1 when every key is smaller; 1 for an empty index). The bound
  /// searches compare the double key with the stored singles widened exactly.
  int GetClosestItemIDIx(int ItemID);
  int GetClosestLatLowIx(double Latit);
  int GetClosestLatHighIx(double Latit);
  int GetClosestLongLowIx(double Longit);
  int GetClosestLongHighIx(double Longit);

  /// The first entry at or after StartSearchAt (clamped to >= 1) whose name equals Name
  /// (ignoring the case of ASCII letters), of kind ItemType (gitUndefined: any kind) and
  /// class ClassNumber (negative: any class); 0 when there is none.
  int SearchData(const std::string& Name, TgdbItem ItemType, int StartSearchAt,
                 int ClassNumber);
  /// The first entry of any kind and class with this name, or 0.
  int SearchData(const std::string& Name);

  /// Entry numbers (ascending) of the entries whose bounds intersect the rectangle
  /// LatSouth..LatNorth, LongWest..LongEast (degrees, edges included). LongWest > LongEast
  /// asks for a rectangle across the 180 degree meridian. Entries without extent (an empty
  /// polygon) never match. Answered from a packed rectangle tree held in memory (built on
  /// the first search, then kept up to date), so a search costs about log(NumEntries)
  /// plus the number of hits.
  std::vector<int> SearchBoundingBox(double LatSouth, double LatNorth, double LongWest,
                                     double LongEast);
  /// As above, filling Entries (cleared first) so that a caller can reuse its buffer.
  void SearchBoundingBox(double LatSouth, double LatNorth, double LongWest, double LongEast,
                         std::vector<int>& Entries);

  // ---- Maintenance ----

  /// Reads the metadata of a BLOB entry; false for other kinds or entry numbers.
  bool GetMetaInfo(int DBEntry, TMetaInfo& MetaInfo);
  /// Rewrites the metadata of a BLOB entry in place; false for other kinds or entries.
  bool UpdateMetaInfo(int DBEntry, const TMetaInfo& MetaInfo);
  /// Rewrites the descriptive fields of an entry (Name, Altitude, ClassFlag, Tag, Date,
  /// StateFlag, and Closed of borders and cities) without touching its data. The bounds
  /// are taken for BLOBs and undefined kinds, and LatLow/LongLow as a town's position; the
  /// bounds of geometry items stay those of their points. ItemId, ItemKind, BlobOffset and
  /// NumPoints/Size are kept.
  void UpdateBasicData(int DbEntry, const TgdbData& GdbData);
  /// Rebuilds the five indexes from the summary records and saves them.
  void RecalcIndexes();
  /// Rewrites the data file without the blocks no entry refers to and moves every
  /// BlobOffset accordingly. The new files are written next to the old ones and renamed
  /// over them, so an interruption leaves the old database intact.
  void GarbageCollection();
  /// Writes a readable listing of the header, every summary record and the indexes to the
  /// text file FName.
  void ExportDataDebug(const std::string& FName);

private:
  struct TAddParams;
  static TAddParams GeometryParams(const std::string& Name, TgdbItem Kind,
                                   const TgdbPolygon& Polygon, bool Closed, TDateTime Date,
                                   int StateFlag, float LatLow, float LatHigh, float LongLow,
                                   float LongHigh, float Altitude, std::uint8_t ClassNumber,
                                   int UserTag);
  static TAddParams TownParams(const std::string& Name, TDateTime Date, int StateFlag,
                               TSCoords Location, float Altitude, std::uint8_t ClassNumber,
                               int UserTag);
  static TAddParams BlobParams(const std::string& Name, TDateTime Date, int StateFlag,
                               float LatLow, float LatHigh, float LongLow, float LongHigh,
                               float Altitude, std::uint8_t ClassNumber, int UserTag,
                               const TMetaInfo& MInfo);
  static TAddParams StreamParams(TAddParams P, TMemoryStream& Data);
  static TAddParams FileParams(const std::string& FileName, const std::string& FNameInDB,
                               int StateFlag, float LatLow, float LatHigh, float LongLow,
                               float LongHigh, float Altitude, std::uint8_t ClassNumber,
                               int UserTag, const TMetaInfo& MInfo);
  int AddData(const TAddParams& P);
  void ReplaceData(int DBEntry, const TAddParams& P);
  static void BuildRecord(const TAddParams& P, TgdbData& Rec);
  void WriteBlock(const TAddParams& P, TgdbData& Rec, class TFileStream* Source,
                  class TFileStream& Data);
  void InsertIntoIndex(int Entry, const TgdbData& Data);
  void RemoveIndexEntries(int Entry);
  void SaveIndex(int K);
  void SaveAllIndexes();
  void WriteCommitRecord();
  void FlushSummary();
  void RewriteSumRecord(int Position, const TgdbData& Rec, int CountAfter);
  void BeginRewrite(geodb_detail::TRewrite R);
  void FinishRewrite();
  void FlushIndexes();
  void WriteHeader(const char* Context);
  void CloseDatabase();
  void OpenDatabase(const std::string& BaseName);
  void Progress(int Percent);
  [[noreturn]] void Fail(const std::string& Text) const;
  bool ReadBlobHeader(int DBEntry, TMetaInfo& MetaInfo, TgdbData& Rec);
  void CopyBlobTo(const TgdbData& Rec, void* Buffer, class TStream* Target);

  std::string FNameGDS;
  std::string FNameGDD;
  std::array<std::string, 5> FNameIX;
  std::vector<TgdbData> FSumData;
  int FNumSumItems = 0;
  bool FLazyWrite = false;
  TIxItemIDRecArray FIx0ItemId;
  TIxLLRecArray FIx1LatLo, FIx2LatHi, FIx3LongLo, FIx4LongHi;
  bool FOnPercDoneEnabled = true;
  TgdbSystemData FSystemData;
  bool FSyncSaves = true;
  std::string FRecoveryReport;
  // Records 0 .. FSumInFile - 1 of the summary file equal FSumData; the records of entries
  // added after them are still collected in memory (LazyWrite), and so is the header when
  // FHeaderPending is set. The header always reaches the file before the records whose
  // identifiers it counts.
  int FSumInFile = 0;
  bool FHeaderPending = false;
  // Save generation of the commit record, counted up by every save.
  std::uint64_t FGeneration = 0;
  // A rewrite in place whose rewrite record is on the disk but whose bytes may not all be
  // in their file yet (its write failed); it is completed before anything else is written.
  std::unique_ptr<geodb_detail::TRewrite> FRewrite;

  // Records added since the indexes were last sorted: inserting one at a time would move
  // half an index per record, so additions are collected and merged in one pass before
  // the next index read, search or save.
  TIxItemIDRecArray FPendingId;
  std::array<TIxLLRecArray, 4> FPendingLL;
  // The bounds of every entry and the rectangle tree over them.
  std::unique_ptr<geodb_detail::TBoxIndex> FBoxes;
};

/// Registers TGeoDB and its published properties (LazyWrite, DBName) for form descriptions
/// (idempotent). LazyWrite is read before DBName, so a form opens its database lazily.
void RegisterGeoDBClasses();

/// Empties the five metadata texts.
void ClearMetaInfo(TMetaInfo& MetaInfo);
/// Resets a summary record: ItemId 0, empty name (blank bytes), zero numbers, BlobOffset
/// -1, Date now, kind gitUndefined, Closed false. NumPoints is left unchanged.
void ClearGdbData(TgdbData& Data);
/// The position of a town (LatLow, LongLow).
TSCoords ExtractLocation(const TgdbData& Data);
/// Latitude clamped to -90..90 as DegreeToStr(|value|, Format, Decimals) + " N" or " S".
std::string GeoLatitude(double Latit, TDegreeFormat Format, int Decimals);
/// Longitude clamped to -180..180 as DegreeToStr(|value|, Format, Decimals) + " E" or " W".
std::string GeoLongitude(double Longit, TDegreeFormat Format, int Decimals);
/// Reads the header of the database FName (any extension) without opening it; raises
/// EZYLGeoDBError when its data file is missing or shorter than the header.
TgdbSystemData ReadSystemInformation(const std::string& FName);

}  // namespace zyl
