// Packing and unpacking of the database records at explicit offsets.

#include <bit>

#include "geo/geodb_format.h"

namespace zyl::geodb_detail {

// Little-endian, least significant byte first; for example 0x0102 is written as 02 01 00 00 00 00
// 00 00.
void PutU64(std::uint64_t V, std::uint8_t* Out) {
  for (int i = 0; i < 8; ++i) Out[i] = static_cast<std::uint8_t>(V >> (8 * i));
}
std::uint64_t GetU64(const std::uint8_t* In) {
  std::uint64_t v = 0;
  // Builds the value from the last byte back, so the byte at offset 0 ends up lowest.
  for (int i = 7; i >= 0; --i) v = v << 8 | In[i];
  return v;
}

namespace {

void PutU32(std::uint32_t V, std::uint8_t* Out) {
  Out[0] = static_cast<std::uint8_t>(V);
  Out[1] = static_cast<std::uint8_t>(V >> 8);
  Out[2] = static_cast<std::uint8_t>(V >> 16);
  Out[3] = static_cast<std::uint8_t>(V >> 24);
}
std::uint32_t GetU32(const std::uint8_t* In) {
  return std::uint32_t{In[0]} | std::uint32_t{In[1]} << 8 | std::uint32_t{In[2]} << 16 |
         std::uint32_t{In[3]} << 24;
}
// Signed values go through their unsigned two's-complement bits, so negative values survive the
// round trip.
void PutI32(std::int32_t V, std::uint8_t* Out) { PutU32(static_cast<std::uint32_t>(V), Out); }
std::int32_t GetI32(const std::uint8_t* In) { return static_cast<std::int32_t>(GetU32(In)); }
// bit_cast stores the exact IEEE bit pattern.
void PutF32(float V, std::uint8_t* Out) { PutU32(std::bit_cast<std::uint32_t>(V), Out); }
float GetF32(const std::uint8_t* In) { return std::bit_cast<float>(GetU32(In)); }
void PutF64(double V, std::uint8_t* Out) { PutU64(std::bit_cast<std::uint64_t>(V), Out); }
double GetF64(const std::uint8_t* In) { return std::bit_cast<double>(GetU64(In)); }

// A short string: length byte, then Capacity bytes of which Length count; the rest is
// filled with Fill.
template <std::size_t Capacity>
void PutStr(const TGdbString<Capacity>& S, std::uint8_t* Out, std::uint8_t Fill = 0) {
  // Writes Capacity + 1 bytes in all. The fill comes first so that the unused tail holds Fill
  // after the copy.
  Out[0] = static_cast<std::uint8_t>(S.Length());
  std::memset(Out + 1, Fill, Capacity);
  std::memcpy(Out + 1, S.Bytes().data(), S.Length());
}
template <std::size_t Capacity>
void GetStr(const std::uint8_t* In, TGdbString<Capacity>& S) {
  // A length byte beyond the capacity can only come from a damaged file; keep what fits.
  const std::size_t len = In[0] < Capacity ? In[0] : Capacity;
  S.SetBytes(std::string_view(reinterpret_cast<const char*>(In + 1), len));
}

}  // namespace

void PutHeader(const TgdbSystemData& H, std::uint8_t* Out) {
  // Header layout: HighestID at 0, DBVersion at 4, Description from 8, Revision at 72, Reserved
  // from 76.
  PutI32(H.HighestID, Out);
  PutI32(H.DBVersion, Out + 4);
  PutStr(H.Description, Out + 8);
  PutI32(H.Revision, Out + 72);
  std::memcpy(Out + 76, H.Reserved.data(), H.Reserved.size());
}

TgdbSystemData GetHeader(const std::uint8_t* In) {
  TgdbSystemData H;
  H.HighestID = GetI32(In);
  H.DBVersion = GetI32(In + 4);
  GetStr(In + 8, H.Description);
  H.Revision = GetI32(In + 72);
  std::memcpy(H.Reserved.data(), In + 76, H.Reserved.size());
  return H;
}

void PutSumRec(const TgdbData& D, std::uint8_t* Out) {
  // Zeroing first leaves the gaps at 69–71 and 109–111 as zero bytes; the name's tail is filled
  // with spaces.
  std::memset(Out, 0, SumRecSize);
  PutI32(D.ItemId, Out);
  PutStr(D.Name, Out + 4, ' ');
  PutF32(D.Altitude, Out + 64);
  Out[68] = D.ClassFlag;
  PutI32(D.Tag, Out + 72);
  PutI32(D.BlobOffset, Out + 76);
  PutF64(D.Date, Out + 80);
  PutI32(D.StateFlag, Out + 88);
  PutF32(D.LatLow, Out + 92);
  PutF32(D.LatHigh, Out + 96);
  PutF32(D.LongLow, Out + 100);
  PutF32(D.LongHigh, Out + 104);
  Out[108] = D.ItemKind;
  PutI32(D.NumPoints, Out + 112);
  Out[116] = D.Closed ? 1 : 0;
}

bool GetSumRec(const std::uint8_t* In, TgdbData& D) {
  D.ItemId = GetI32(In);
  GetStr(In + 4, D.Name);
  D.Altitude = GetF32(In + 64);
  D.ClassFlag = In[68];
  D.Tag = GetI32(In + 72);
  D.BlobOffset = GetI32(In + 76);
  D.Date = GetF64(In + 80);
  D.StateFlag = GetI32(In + 88);
  D.LatLow = GetF32(In + 92);
  D.LatHigh = GetF32(In + 96);
  D.LongLow = GetF32(In + 100);
  D.LongHigh = GetF32(In + 104);
  D.NumPoints = GetI32(In + 112);
  D.Closed = In[116] != 0;
  // An unknown kind byte yields gitUndefined and false, although every other field has already
  // been read.
  if (In[108] >= GdbItemCount) {
    D.ItemKind = gitUndefined;
    return false;
  }
  D.ItemKind = static_cast<TgdbItem>(In[108]);
  return true;
}

void PutMeta(const TMetaInfo& M, std::uint8_t* Out) {
  // Fields start at offsets 0, 256, 384, 512 and 768.
  PutStr(M.Keywords, Out);
  PutStr(M.Caption, Out + 256);
  PutStr(M.FilePath, Out + 384);
  PutStr(M.Descriptor, Out + 512);
  PutStr(M.Comment, Out + 768);
}

TMetaInfo GetMeta(const std::uint8_t* In) {
  TMetaInfo M;
  GetStr(In, M.Keywords);
  GetStr(In + 256, M.Caption);
  GetStr(In + 384, M.FilePath);
  GetStr(In + 512, M.Descriptor);
  GetStr(In + 768, M.Comment);
  return M;
}

void PutIx(const TIxItemIDRec& R, std::uint8_t* Out) {
  // Index records take 8 bytes: the key, then the 0-based entry position.
  PutI32(R.ItemID, Out);
  PutI32(R.index, Out + 4);
}
void PutIx(const TIxLLRec& R, std::uint8_t* Out) {
  PutF32(R.LLValue, Out);
  PutI32(R.index, Out + 4);
}
void GetIx(const std::uint8_t* In, TIxItemIDRec& R) {
  R.ItemID = GetI32(In);
  R.index = GetI32(In + 4);
}
void GetIx(const std::uint8_t* In, TIxLLRec& R) {
  R.LLValue = GetF32(In);
  R.index = GetI32(In + 4);
}

void PutPoint(const TSCoords& P, std::uint8_t* Out) {
  // A point takes 8 bytes: latitude, then longitude.
  PutF32(P.Latit, Out);
  PutF32(P.Longit, Out + 4);
}
TSCoords GetPoint(const std::uint8_t* In) { return {GetF32(In), GetF32(In + 4)}; }

std::string DataFileName(const std::string& Base) { return Base + ".zylgdd"; }
std::string SummaryFileName(const std::string& Base) { return Base + ".zylgds"; }
std::string IndexFileName(const std::string& Base, int K) {
  // K becomes one character appended to the extension, so K from 0 to 9 gives a single digit.
  return Base + ".zylgi" + static_cast<char>('0' + K);
}

// Decodes UTF-8 into bytes: code points up to 0xFF become one byte and larger ones become '?'.
// Decoding stops once MaxChars characters have been produced.
std::string Utf8ToLatin1(std::string_view Utf8, std::size_t MaxChars) {
  std::string out;
  std::size_t i = 0;
  while (i < Utf8.size() && out.size() < MaxChars) {
    const auto c = static_cast<unsigned char>(Utf8[i]);
    // The lead byte gives the sequence length; a continuation byte or another invalid lead gives
    // 0.
    unsigned len = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    // A sequence cut off by the end of the input counts as invalid.
    bool valid = len > 0 && i + len <= Utf8.size();
    std::uint32_t cp = len == 1 ? c : len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
    for (unsigned k = 1; valid && k < len; ++k) {
      const auto cc = static_cast<unsigned char>(Utf8[i + k]);
      if ((cc & 0xC0) != 0x80) valid = false;
      // Example: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9, which becomes one byte.
      cp = cp << 6 | (cc & 0x3F);
    }
    if (!valid) {
      out.push_back(static_cast<char>(c));  // not UTF-8: take the byte as Latin-1
      ++i;
      continue;
    }
    out.push_back(cp <= 0xFF ? static_cast<char>(cp) : '?');
    i += len;
  }
  return out;
}

std::string Latin1ToUtf8(std::string_view Latin1) {
  std::string out;
  out.reserve(Latin1.size());
  for (char ch : Latin1) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x80) {
      out.push_back(ch);
    } else {
      // Each byte at or above 0x80 becomes two bytes; for example 0xE9 becomes C3 A9.
      out.push_back(static_cast<char>(0xC0 | c >> 6));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

}  // namespace zyl::geodb_detail
