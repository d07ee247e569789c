// The "geomap" calibration block: writing it to text files and streams, and reading it back
// into the control or into a separate record.

#include "base/ZYL_streams.h"
#include "base/ZYL_stringl.h"
#include "geo/ZYL_geomap_internal.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/RtlErrors.h"
#include "platform/rtl/TMemoryStream.h"
#include "platform/rtl/TTextFile.h"

#include <algorithm>
#include <filesystem>
#include <memory>

namespace zyl {
namespace geomap {

// Indexed by the TCalibModel value: BlockLines writes the entry for the model, and
// ParseCalibDataFrom casts a matching index back, so this order must follow the enum.
const char* const ModelFileNames[7] = {"parabolicip", "biquadraticpn", "conicconformal",
                                       "millercylindrical", "equirect", "utm", "undefined"};

const std::vector<std::string>& TagList() {
  // Built once, on the first call, and shared by the file and stream sources, so both recognise
  // the same elements.
  static const std::vector<std::string> List{
      "geomap", "/geomap", "calline", "corners", "resolution", "gmlandmarks", "/gmlandmarks",
      "landmark", "calquads", "lmsymbols", "/lmsymbols", "symbol", "utmzone", "utmsouth",
      "ellipsoid", "invalidtag"};
  return List;
}

bool TFileLineSource::ReadLine(std::string& Line) {
  // Returns false only at the end of the file; an empty line before that is still a line.
  if (FFile.Eof()) return false;
  Line = FFile.ReadLn();
  return true;
}

int TFileLineSource::ReadTag(std::string& Attributes, std::string& Contents) {
  return ReadNextTagInTextFile(FFile, TagList(), Attributes, Contents);
}

bool TStreamLineSource::ReadLine(std::string& Line) {
  bool End = false;
  // At the end of the stream, a last line that still has text is returned, and only an empty read
  // stops.
  Line = ReadLnStream(FStream, End, 0);
  return !(End && Line.empty());
}

int TStreamLineSource::ReadTag(std::string& Attributes, std::string& Contents) {
  return ReadNextTagInStream(FStream, TagList(), Attributes, Contents);
}

// Matches the first occurrence of Name followed by an equals sign and a quote. A missing closing
// quote takes the rest of the text. On false, Value is left untouched.
bool QuotedAttribute(const std::string& Text, const std::string& Name, std::string& Value) {
  const std::string Key = Name + "=\"";
  const std::size_t Start = Text.find(Key);
  if (Start == std::string::npos) return false;
  const std::size_t From = Start + Key.size();
  const std::size_t End = Text.find('"', From);
  Value = Text.substr(From, End == std::string::npos ? std::string::npos : End - From);
  return true;
}

namespace {

// The bracketed groups of a content, in order: every "[...]" whose "[" comes before the
// next "]".
std::vector<std::string_view> Groups(std::string_view Content) {
  std::vector<std::string_view> Result;
  std::size_t From = 0;
  while (true) {
    // A missing bracket, or a "[" after the next "]", ends the search, and text outside the
    // brackets is ignored: "[1,2] x [3,4]" gives "1,2" and "3,4".
    const std::size_t Left = Content.find('[', From);
    const std::size_t Right = Content.find(']', From);
    if (Left == std::string_view::npos || Right == std::string_view::npos || Left > Right) break;
    Result.push_back(Content.substr(Left + 1, Right - Left - 1));
    From = Right + 1;
  }
  return Result;
}

// Pos is 1-based, as ScanInteger counts.
int IntegerAt(std::string_view S, int Pos) { return ScanInteger(S, Pos); }

[[noreturn]] void CountMismatch(const std::string& Prefix) {
  throw EZYLGeoMapError(Prefix + "specified number of calibration points and actual number does not match");
}

}  // namespace

// A line is a header only when its lower-cased form holds "<geomap" and the signature. The id,
// model and map come from that lower-cased line, so later comparisons ignore case.
bool ParseHeaderLine(const std::string& Line, THeader& Header) {
  const std::string L = Lower(Line);
  if (L.find("<geomap") == std::string::npos || L.find("tarnwick") == std::string::npos)
    return false;
  // Reset first, so that fields of an earlier header cannot survive into this one.
  Header = THeader{};
  std::string V;
  if (QuotedAttribute(L, "id", V)) Header.Id = TrimBlanks(V);
  Header.HasModel = QuotedAttribute(L, "model", V);
  if (Header.HasModel) Header.Model = TrimBlanks(V);
  Header.HasMap = QuotedAttribute(L, "map", V);
  if (Header.HasMap) Header.Map = TrimBlanks(V);
  // The caption keeps its case: the same position in the line as read.
  const std::size_t At = L.find("caption=\"");
  if (At != std::string::npos) {
    // 9 is the length of caption followed by an equals sign and a quote.
    const std::size_t From = At + 9;
    const std::size_t End = Line.find('"', From);
    Header.Caption = TrimBlanks(
        std::string_view(Line).substr(From, End == std::string::npos ? std::string::npos : End - From));
  }
  return true;
}

// Reads tags until the end tag or an invalid one, filling Data in place, so fields the block lacks
// keep what Data held. With DropShortLines, graticule lines of fewer than three points are
// discarded. Count and type errors throw EZYLGeoMapError with ErrorPrefix in front.
void ReadBlockBody(TLineSource& Source, TCalibData& Data, bool DropShortLines,
                   const std::string& ErrorPrefix) {
  std::string Attributes, Contents;
  while (true) {
    const int Tag = Source.ReadTag(Attributes, Contents);
    if (Tag == tgGeomapEnd || Tag == tgInvalid) break;
    switch (Tag) {
      case tgCalline: {
        std::string Type, Value, NPoints;
        QuotedAttribute(Attributes, "type", Type);
        Type = Lower(Type);
        if (Type != "parallel" && Type != "meridian")
          throw EZYLGeoMapError(ErrorPrefix + "invalid type of graticule line: type=\"" + Type + "\"");
        QuotedAttribute(Attributes, "value", Value);
        QuotedAttribute(Attributes, "npoints", NPoints);
        TCalibLine Line;
        Line.LineType = Type == "parallel" ? gtlParallel : gtlMeridian;
        int Pos = 1;
        Line.LineValue = ScanFloat(Value, true, 3, Pos);
        const int Expected = IntegerAt(NPoints, 1);
        const std::vector<std::string_view> G = Groups(Contents);
        for (std::string_view Group : G) {
          // Points past MaxCalLinePoints are not stored, but they still count in G.size() for the
          // npoints check below.
          if (Line.NumPoints == MaxCalLinePoints) break;
          const std::size_t Comma = Group.find(',');
          const int X = IntegerAt(Group, 1);
          // Comma + 2 is the 1-based position just past the comma: for "12,34" the comma is at 2
          // and scanning starts at 4, on '3'. A group without a comma gets Y 0.
          const int Y = Comma == std::string_view::npos ? 0 : IntegerAt(Group, static_cast<int>(Comma) + 2);
          Line.CalPoints[Line.NumPoints++] = TPoint{X, Y};
        }
        // The stated count is compared with every group found, not with the points kept.
        if (static_cast<long long>(G.size()) != Expected) CountMismatch(ErrorPrefix);
        // Lines beyond the table's size are ignored, as are points beyond a line's size.
        if (Data.NumCalLines < MaxCalLines && !(DropShortLines && Line.NumPoints < 3))
          Data.CalLines[Data.NumCalLines++] = Line;
        break;
      }
      case tgCorners: {
        int Corner = 0;
        for (std::string_view Group : Groups(Contents)) {
          // Only the first four groups are used; with fewer, the remaining corners keep their
          // earlier values.
          if (Corner == 4) break;
          const std::size_t Comma = Group.find(',');
          int Pos = 1;
          // Without a comma, substr(0, npos) takes the whole group as the latitude.
          Data.Corners[Corner].Latit = ScanFloat(Group.substr(0, Comma), true, 3, Pos);
          Pos = 1;
          Data.Corners[Corner].Longit =
              Comma == std::string_view::npos ? 0.0 : ScanFloat(Group.substr(Comma + 1), true, 3, Pos);
          ++Corner;
        }
        break;
      }
      case tgResolution: {
        int Pos = 1;
        Data.Resolution = ScanFloat(Contents, true, 3, Pos);
        break;
      }
      case tgCalquads: {
        std::string NPoints;
        QuotedAttribute(Attributes, "npoints", NPoints);
        const int Expected = IntegerAt(NPoints, 1);
        const std::vector<std::string_view> G = Groups(Contents);
        if (static_cast<long long>(G.size()) != Expected) CountMismatch(ErrorPrefix);
        // Quads beyond the table's size are ignored.
        Data.NumCalQuads = static_cast<std::int32_t>(std::min<std::size_t>(G.size(), MaxCalQuads));
        for (int i = 0; i < Data.NumCalQuads; ++i) {
          TCalQuad& Q = Data.CalQuads[i];
          int Pos = 1;
          Q.Latitude = ScanFloat(G[i], false, 1, Pos);
          // Each ++Pos steps over the separator after the value just read, so a group must read
          // latitude,longitude,x,y with single commas between.
          ++Pos;
          Q.Longitude = ScanFloat(G[i], false, 1, Pos);
          ++Pos;
          Q.MapX = ScanInteger(G[i], Pos);
          ++Pos;
          Q.MapY = ScanInteger(G[i], Pos);
        }
        break;
      }
      case tgUtmzone: Data.UTMZone = IntegerAt(Contents, 1); break;
      // Only "true", in any case, sets the flag; any other text clears it.
      case tgUtmsouth: Data.UTMSouth = Lower(Contents) == "true"; break;
      case tgEllipsoid:
        // The id is compared exactly; an unknown id leaves Data.Ellipsoid unchanged.
        for (int e = 0; e < GeoEllipsoidCount; ++e)
          if (Contents == GeoEllipsoidId[e]) Data.Ellipsoid = static_cast<TGeoEllipsoid>(e);
        break;
      default: break;
    }
  }
}

}  // namespace geomap

using namespace geomap;

namespace {

// The lines of a block. The stream form always has the xml line, the resolution and the
// quad list, and never the UTM and ellipsoid elements.
std::vector<std::string> BlockLines(bool StreamForm, bool WriteHeader, const std::string& DataID,
                                    const TCalibData& D, TCalibModel Model) {
  // In the file form, the resolution is written only when positive and the quad list only when it
  // has quads.
  std::vector<std::string> L;
  if (WriteHeader || StreamForm) L.push_back("<?xml version=\"1.0\"?>");
  L.push_back("");
  L.push_back("<!-- TGeoMap Calibration / Tarnwick -->");
  // The model is capped at cmUndefined, so any value beyond it still names the last entry.
  L.push_back("<geomap sig=\"Tarnwick\" vers=\"1.0\" id=\"" + DataID + "\" model=\"" +
              ModelFileNames[std::min<int>(Model, cmUndefined)] + "\" map=\"" + D.MapFName +
              "\" caption=\"" + D.Caption + "\">");
  L.push_back("<corners>");
  std::string Line;
  for (const TCoords& C : D.Corners)
    Line += "[" + FloatToStrWD(1, 5, C.Latit) + "," + FloatToStrWD(1, 5, C.Longit) + "] ";
  L.push_back(Line);
  L.push_back("</corners>");
  if (StreamForm || D.Resolution > 0)
    L.push_back("<resolution>" + FloatToStrWD(1, 3, D.Resolution) + "</resolution>");
  if (!StreamForm) {
    if (D.UTMZone >= 1 && D.UTMZone <= 60) {
      L.push_back("<utmzone>" + IntToStr(D.UTMZone) + "</utmzone>");
      L.push_back(D.UTMSouth ? "<utmsouth>TRUE</utmsouth>" : "<utmsouth>FALSE</utmsouth>");
    }
    // An ellipsoid outside the table is written as entry 0.
    const int E = D.Ellipsoid < GeoEllipsoidCount ? D.Ellipsoid : 0;
    L.push_back(std::string("<ellipsoid>") + GeoEllipsoidId[E] + "</ellipsoid>");
  }
  // Counts are clamped to the table sizes. Each npoints attribute states the clamped count, which
  // equals the groups written, so reading the block back passes the count check.
  const int NumLines = std::clamp(D.NumCalLines, 0, MaxCalLines);
  for (int i = 0; i < NumLines; ++i) {
    const TCalibLine& C = D.CalLines[i];
    const int N = std::clamp(C.NumPoints, 0, MaxCalLinePoints);
    L.push_back(std::string("<calline type=\"") +
                (C.LineType == gtlParallel ? "parallel" : "meridian") + "\" value=\"" +
                FloatToStr(C.LineValue) + "\" npoints=\"" + IntToStr(N) + "\">");
    Line.clear();
    for (int k = 0; k < N; ++k)
      Line += "[" + IntToStr(C.CalPoints[k].X) + "," + IntToStr(C.CalPoints[k].Y) + "] ";
    L.push_back(Line);
    L.push_back("</calline>");
  }
  const int NumQuads = std::clamp(D.NumCalQuads, 0, MaxCalQuads);
  if (StreamForm || NumQuads > 0) {
    // In the stream form, an empty list is still written, with npoints="0".
    L.push_back("<calquads npoints=\"" + IntToStr(NumQuads) + "\">");
    Line.clear();
    for (int i = 0; i < NumQuads; ++i) {
      const TCalQuad& Q = D.CalQuads[i];
      Line += "[" + FloatToStrWD(1, 5, Q.Latitude) + "," + FloatToStrWD(1, 5, Q.Longitude) + "," +
              IntToStr(Q.MapX) + "," + IntToStr(Q.MapY) + "] ";
    }
    L.push_back(Line);
    L.push_back("</calquads>");
  }
  L.push_back("</geomap>");
  return L;
}

// The image name as the calibration file should hold it: without its directory when the
// image lies in the calibration file's directory, so that both can be moved together.
std::string NameBesideFile(const std::string& Image, const std::string& CalFile) {
  // Empty names, the "$unknown$" marker and calls without a calibration file name return the name
  // unchanged.
  if (Image.empty() || Image == "$unknown$" || CalFile.empty()) return Image;
  namespace fs = std::filesystem;
  std::error_code Ec;
  const fs::path ImageDir = fs::absolute(fs::path(Image).parent_path(), Ec).lexically_normal();
  const fs::path CalDir = fs::absolute(fs::path(CalFile).parent_path(), Ec).lexically_normal();
  // An error from either absolute() call keeps the full name.
  if (Ec || ImageDir != CalDir) return Image;
  return ExtractFileName(Image);
}

bool ParseCalibDataFrom(TLineSource& Source, const std::string& DataID, TCalibData& CalData,
                        TCalibModel& CalModel) {
  // Header ids are lower-cased by ParseHeaderLine, so lowering the wanted id makes the match
  // ignore case.
  const std::string Wanted = Lower(DataID);
  std::string Line;
  THeader H;
  while (Source.ReadLine(Line)) {
    if (!ParseHeaderLine(Line, H)) continue;
    CalData.MapFName = H.HasMap ? H.Map : std::string();
    CalData.Caption = H.Caption;
    // A header without a model attribute means the biquadratic model; an unknown model name gives
    // cmUndefined.
    CalModel = cmBiquadraticPn;
    if (H.HasModel) {
      CalModel = cmUndefined;
      for (int m = 0; m < 7; ++m)
        if (H.Model == ModelFileNames[m]) CalModel = static_cast<TCalibModel>(m);
    }
    // Ids are compared trimmed on both sides, so an id written with blanks is found again.
    if (!Wanted.empty() && H.Id != TrimBlanks(Wanted)) continue;
    // The line count restarts at zero so the block's lines replace the old ones; ReadBlockBody
    // resets the quad count itself.
    CalData.NumCalLines = 0;
    // Short graticule lines are kept here, unlike ReadBlock, which drops those with fewer than
    // three points.
    ReadBlockBody(Source, CalData, false, "ParseCalibData: ");
    return true;
  }
  return false;
}

}  // namespace

void WriteRawCalDataToOpenXMLFile(TTextFile& F, bool WriteHeader, const std::string& DataID,
                                  const TCalibData& CalData, TCalibModel CalModel) {
  for (const std::string& Line : BlockLines(false, WriteHeader, DataID, CalData, CalModel))
    F.WriteLn(Line);
}

void TGeoMap::WriteCalDataToOpenXMLFile(TTextFile& F, bool WriteHeader, const std::string& DataID) {
  // Recalculated first so the corners and resolution written are current.
  CalcExtentsAndResolution();
  // The control keeps the full image name; only the copy written holds the name relative to the
  // file.
  FCalibData.MapFName = FMapImgName;
  TCalibData Written = FCalibData;
  Written.MapFName = NameBesideFile(FMapImgName, F.FileName());
  WriteRawCalDataToOpenXMLFile(F, WriteHeader, DataID, Written, FCalibModel);
}

void TGeoMap::SaveCalDataAsXML(const std::string& FileName, const std::string& DataID) {
  TTextFile F;
  F.Assign(FileName);
  F.Rewrite();
  // WriteHeader true puts the xml declaration first.
  WriteCalDataToOpenXMLFile(F, true, DataID);
  F.Close();
}

void TGeoMap::SaveCalDataAsXML(TStream& OutStream, const std::string& DataID) {
  CalcExtentsAndResolution();
  // A stream has no directory, so the image name is written as the control holds it.
  FCalibData.MapFName = FMapImgName;
  for (const std::string& Line : BlockLines(true, true, DataID, FCalibData, FCalibModel))
    WriteLnStream(OutStream, Line);
}

bool TGeoMap::ReadBlock(TLineSource& Source, const std::string& DataID,
                        const std::string& BaseDir) {
  const std::string Wanted = Lower(DataID);
  std::string Line;
  THeader H;
  bool Found = false;
  // Stops at the first matching header; an empty id takes the first block.
  while (!Found && Source.ReadLine(Line)) {
    if (!ParseHeaderLine(Line, H)) continue;
    Found = Wanted.empty() || H.Id == TrimBlanks(Wanted);
  }
  // The block is read aside and taken over only once it and its image have loaded: a block
  // that is not there, is broken or names an image that cannot be used leaves the open map
  // (model, calibration, caption, image) as it was.
  if (!Found) return false;
  // A missing or unknown model gives cmUndefined; unlike ParseCalibDataFrom, a header without a
  // model does not default to biquadratic.
  TCalibModel Model = cmUndefined;
  if (H.HasModel) {
    if (H.Model == "equirect") Model = cmEquiRect;
    else if (H.Model == "biquadraticpn") Model = cmBiquadraticPn;
    else if (H.Model == "utm") Model = cmUTM;
    else if (H.Model == "conicconformal") Model = cmConicConformal;
    else if (H.Model == "millercylindrical") Model = cmMillerCylindrical;
  }
  // A separate record, freed on any exception, so a failed read never touches FCalibData.
  const auto Read = std::make_unique<TCalibData>();
  Read->Caption = H.Caption;
  // Only the block that is loaded needs its image; another block's missing image must not
  // stop the search for this one.
  if (H.HasMap && !H.Map.empty()) {
    Read->MapFName = FindMapImageFile(H.Map, BaseDir);
    // Ends the load before the open map is changed.
    if (Read->MapFName.empty()) Fail("cannot find map image \"" + H.Map + "\"");
  }
  // ComponentErrorText supplies the error prefix.
  ReadBlockBody(Source, *Read, true, ComponentErrorText(*this, ""));
  {
    // One paint once the new calibration is fitted; the steps before it would show the new
    // image with the old graticule and landmarks.
    const bool Suppressed = FSuppressPaint;
    FSuppressPaint = true;
    // Puts the earlier flag back even if a step throws, so a failed load does not leave painting
    // suppressed.
    struct TRestore {
      bool& Flag;
      bool Value;
      ~TRestore() { Flag = Value; }
    } Restore{FSuppressPaint, Suppressed};
    // FCalibData is assigned after the image is set and the data is cleared, so it ends holding
    // exactly the block read, whatever those steps left.
    if (!Read->MapFName.empty()) SetMapImgFile(Read->MapFName);
    ClearCalibData();
    FCalibModel = Model;
    FCalibData = *Read;
    // The result says that a block was loaded: the graticule matrix is unusable for every
    // quad model, so its state cannot be the answer.
    RecalcGratMat();
    FitCurrentModel();
  }
  // The single paint, made after the flag has been restored.
  RefreshPaint();
  return true;
}

bool TGeoMap::ReadCalDataFromOpenXMLFile(TTextFile& F, const std::string& DataID) {
  TFileLineSource Source(F);
  // A relative image name is looked up from the calibration file's directory.
  return ReadBlock(Source, DataID, ExtractFilePath(F.FileName()));
}

bool geomap::OpenForReading(TTextFile& F, const std::string& FName) {
  F.Assign(FName);
  try {
    // Only EInOutError counts as a file that cannot be opened; other exceptions pass on to the
    // caller.
    F.Reset();
  } catch (const EInOutError&) {
    return false;
  }
  return true;
}

bool TGeoMap::LoadCalDataFromXML(const std::string& FName, const std::string& DataID) {
  TTextFile F;
  if (!geomap::OpenForReading(F, FName)) return false;
  return ReadCalDataFromOpenXMLFile(F, DataID);
}

bool TGeoMap::LoadCalDataFromXML(TMemoryStream& InStream, const std::string& DataID) {
  TStreamLineSource Source(InStream);
  // A stream has no directory, so the base directory is empty.
  return ReadBlock(Source, DataID, std::string());
}

bool ParseCalibData(const std::string& FName, const std::string& DataID, TCalibData& CalData,
                    TCalibModel& CalModel) {
  TTextFile F;
  if (!geomap::OpenForReading(F, FName)) return false;
  TFileLineSource Source(F);
  return ParseCalibDataFrom(Source, DataID, CalData, CalModel);
}

bool ParseCalibData(TMemoryStream* InStream, const std::string& DataID, TCalibData& CalData,
                    TCalibModel& CalModel) {
  // A null stream gives false rather than an error.
  if (InStream == nullptr) return false;
  TStreamLineSource Source(*InStream);
  return ParseCalibDataFrom(Source, DataID, CalData, CalModel);
}

}  // namespace zyl
