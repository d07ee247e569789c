#pragma once
// Byte layout of the geographic database files: every record is packed and unpacked field by
// field at its documented offset, little-endian, independent of the C++ struct layout.

#include <cstdint>
#include <cstring>

#include "geo/ZYL_GeoDB.h"

namespace zyl::geodb_detail {

inline constexpr int HeaderSize = 260;
inline constexpr int SumRecSize = 120;
inline constexpr int MetaSize = 1024;
inline constexpr int IxRecSize = 8;
inline constexpr int PointSize = 8;
inline constexpr int DBVersion = 4;
inline constexpr int ChunkSize = 16384;

void PutHeader(const TgdbSystemData& H, std::uint8_t* Out);
TgdbSystemData GetHeader(const std::uint8_t* In);
void PutSumRec(const TgdbData& D, std::uint8_t* Out);
/// False when the kind byte is not a TgdbItem.
bool GetSumRec(const std::uint8_t* In, TgdbData& D);
void PutMeta(const TMetaInfo& M, std::uint8_t* Out);
TMetaInfo GetMeta(const std::uint8_t* In);
void PutIx(const TIxItemIDRec& R, std::uint8_t* Out);
void PutIx(const TIxLLRec& R, std::uint8_t* Out);
void GetIx(const std::uint8_t* In, TIxItemIDRec& R);
void GetIx(const std::uint8_t* In, TIxLLRec& R);
void PutPoint(const TSCoords& P, std::uint8_t* Out);
TSCoords GetPoint(const std::uint8_t* In);
/// 64-bit little-endian fields of the commit and rewrite records.
void PutU64(std::uint64_t V, std::uint8_t* Out);
std::uint64_t GetU64(const std::uint8_t* In);

/// Names of the seven files of the database with base name Base.
std::string DataFileName(const std::string& Base);
std::string SummaryFileName(const std::string& Base);
std::string IndexFileName(const std::string& Base, int K);

}  // namespace zyl::geodb_detail

namespace zyl::geodb_detail {

/// Completes (or, if it had not reached its commit point, discards) a compaction of the
/// data file that was interrupted, so that the database is opened in one consistent state.
void FinishInterruptedCompaction(const std::string& Base);

}  // namespace zyl::geodb_detail
