// The landmark list of the map: adding, finding and removing, class visibility, the
// highlighted landmark and drawing them (thinned at random when too many are in view).

#include "base/ZYL_math1.h"
#include "geo/ZYL_geomap_internal.h"

#include <algorithm>
#include <cstdint>
#include <new>

namespace zyl {

namespace {

// ClassFlag outside 0..255 means every class.
bool ClassMatches(int ClassFlag, const TLandMark& LM) {
  return ClassFlag < 0 || ClassFlag > 255 || LM.ClassFlag == ClassFlag;
}

// Squared distance in degrees, with latitude and longitude weighted alike. It is only compared,
// against another distance or against Radius squared, so no square root is taken.
double DistSq(const TLandMark& LM, double Lat, double Long) {
  const double DLat = LM.Latitude - Lat, DLong = LM.Longitude - Long;
  return DLat * DLat + DLong * DLong;
}

}  // namespace

// The event can veto by clearing Allowed. With no handler set, every action goes ahead.
bool TGeoMap::LandMarkActionAllowed(TLandMarkAction Action, const TLandMark& LM) {
  bool Allowed = true;
  if (OnLandMarkAction) OnLandMarkAction(this, Allowed, Action, LM);
  return Allowed;
}

// The stated capacity grows in blocks of 1000, but the list below grows geometrically,
// so a million appends copy each landmark about once instead of a thousand times.
void TGeoMap::AppendLandMark(const TLandMark& LM) {
  try {
    FLandMarks.push_back(LM);
  } catch (const std::bad_alloc&) {
    Fail("insufficient memory");
  }
  // FLMCapacity only reports a size and does not bound the list. It grows by one block when the
  // count passes it, so a capacity of one block becomes two on the block-plus-first append.
  if (NumLandMarks() > FLMCapacity) FLMCapacity += LandMarkBlock;
}

// After a removal: an empty list gives its memory back.
void TGeoMap::LandMarksChanged() {
  // Swapping with an empty list releases its storage, which clear alone would keep. The stated
  // capacity goes back to one block.
  if (FLandMarks.empty()) {
    TLandMarkList().swap(FLandMarks);
    FLMCapacity = LandMarkBlock;
  }
  // FHighLM is 1-based with 0 meaning none. An index past the shortened list is dropped to 0.
  if (FHighLM > NumLandMarks()) FHighLM = 0;
}

void TGeoMap::AddLandMark(double Lat, double Long, double Height) {
  // Identifier and time come from the default landmark, like every other attribute.
  AddLandMark(Lat, Long, Height, FDefaultLM.Identifier, FDefaultLM.Time);
}

void TGeoMap::AddLandMark(double Lat, double Long, double Height, const TLMIdentifier& Identifier,
                          double Time) {
  const TSymbolProperties& S = FDefaultLM.SymbolProps;
  AddLandMark(Lat, Long, Height, S.Kind, FDefaultLM.ClassFlag, Identifier, Time, FDefaultLM.Tag,
              S.FGColor, S.BGColor, S.Size, S.Transparent, S.Direction, S.Length);
}

void TGeoMap::AddLandMark(double Lat, double Long, double Height, TLandMarkElement Element,
                          std::uint8_t ClassFlag, const TLMIdentifier& Identifier, double Time,
                          int Tag, TColor ColorFG, TColor ColorBG, int Size, bool Transparent,
                          int Direction, int Length) {
  TLandMark LM;
  LM.Latitude = Lat;
  LM.Longitude = Long;
  LM.Height = Height;
  LM.ClassFlag = ClassFlag;
  LM.Tag = Tag;
  LM.SymbolProps = TSymbolProperties{Element, Size, ColorFG, ColorBG, Transparent, Direction, Length};
  LM.Identifier = Identifier;
  LM.Time = Time;
  // The landmark is built in full first, so the event sees what would be added. A veto adds
  // nothing and skips the repaint.
  if (!LandMarkActionAllowed(lmaAdd, LM)) return;
  AppendLandMark(LM);
  RefreshPaint();
}

// Linear scan returning the 1-based index of the nearest matching landmark, or 0 when none
// matches. The strict < keeps the first of equal distances. Best starts at 1e10, so a squared
// distance at or above that is never found.
int TGeoMap::FindLandMark(double Lat, double Long, int ClassFlag) const {
  double Best = 1e10;
  int Found = 0;
  for (int i = 0; i < NumLandMarks(); ++i) {
    const TLandMark& LM = FLandMarks[i];
    if (!ClassMatches(ClassFlag, LM)) continue;
    const double D = DistSq(LM, Lat, Long);
    if (D < Best) {
      Best = D;
      Found = i + 1;
    }
  }
  return Found;
}

int TGeoMap::RemoveLandMark(double Lat, double Long, int ClassFlag) {
  const int Index = FindLandMark(Lat, Long, ClassFlag);
  int Removed = 0;
  if (Index > 0 && LandMarkActionAllowed(lmaRemove, FLandMarks[Index - 1])) {
    // The last landmark fills the gap, so its number changes. Removing 2 of 5 moves landmark 5
    // into slot 2.
    FLandMarks[Index - 1] = FLandMarks.back();
    FLandMarks.pop_back();
    LandMarksChanged();
    Removed = 1;
  }
  // Repaints whether or not anything was removed.
  RefreshPaint();
  return Removed;
}

// Marks in number order (asking the event once each), then fills the lowest marked slots
// with the highest unmarked landmarks.
int TGeoMap::RemoveMarked(const std::function<bool(const TLandMark&)>& Candidate) {
  if (FLandMarks.empty()) return 0;
  // The event is asked only for candidates, since && stops at a false Candidate.
  std::vector<char> Marked(FLandMarks.size());
  for (std::size_t i = 0; i < FLandMarks.size(); ++i)
    Marked[i] = Candidate(FLandMarks[i]) && LandMarkActionAllowed(lmaRemove, FLandMarks[i]);
  std::size_t Low = 0, High = FLandMarks.size();
  // Two-index compaction. Marks [0,1,0,1,0]: Low stops at 1 and High at 5, so slot 4 is copied
  // into slot 1, giving [0,0,0,1,1]. Low then reaches 3 and High drops to 3, which ends the loop.
  while (true) {
    while (Low < High && !Marked[Low]) ++Low;
    while (High > Low && Marked[High - 1]) --High;
    if (Low >= High) break;
    FLandMarks[Low] = FLandMarks[High - 1];
    Marked[Low] = 0;
    Marked[High - 1] = 1;
  }
  // Every unmarked landmark now sits in front, so the count of zeros is the new size. In the
  // example above it is 3.
  const std::size_t Kept = static_cast<std::size_t>(std::count(Marked.begin(), Marked.end(), 0));
  const int Removed = static_cast<int>(FLandMarks.size() - Kept);
  FLandMarks.resize(Kept);
  LandMarksChanged();
  RefreshPaint();
  return Removed;
}

// Strictly inside a circle measured in degrees, so Radius 0 removes nothing.
int TGeoMap::RemoveLandMark(double Lat, double Long, int ClassFlag, double Radius) {
  return RemoveMarked([&](const TLandMark& LM) {
    return ClassMatches(ClassFlag, LM) && DistSq(LM, Lat, Long) < Radius * Radius;
  });
}

int TGeoMap::RemoveLandMark(const TRectDouble& Rect, int ClassFlag) {
  return RemoveMarked([&](const TLandMark& LM) {
    // Longitude is passed as the first coordinate and latitude as the second.
    return ClassMatches(ClassFlag, LM) && Rect.ContainsStrictly(LM.Longitude, LM.Latitude);
  });
}

void TGeoMap::RemoveAllLandMarks(std::uint8_t ClassFlag) {
  // Exact byte match here: no value stands for all classes.
  RemoveMarked([&](const TLandMark& LM) { return LM.ClassFlag == ClassFlag; });
}

void TGeoMap::RemoveLastLandMark() {
  // Only the last landmark is offered to the event.
  if (!FLandMarks.empty() && LandMarkActionAllowed(lmaRemove, FLandMarks.back())) {
    FLandMarks.pop_back();
    LandMarksChanged();
  }
  RefreshPaint();
}

void TGeoMap::RemoveAllLandMarks() {
  // No event is asked before everything is cleared.
  FLandMarks.clear();
  LandMarksChanged();
  RefreshPaint();
}

TLandMark TGeoMap::GetLandMarkData(int Index) const {
  // 1-based. An out-of-range index yields the default landmark.
  if (Index < 1 || Index > NumLandMarks()) return FDefaultLM;
  return FLandMarks[Index - 1];
}

void TGeoMap::SetLandMarkData(int Index, const TLandMark& LandMark) {
  if (Index < 1 || Index > NumLandMarks()) return;
  // Replaces the landmark without asking the event.
  FLandMarks[Index - 1] = LandMark;
  RefreshPaint();
}

void TGeoMap::SetClassVisibility(std::uint8_t ClassFlag, bool Visible) {
  FLMClassVisible[ClassFlag] = Visible;
  RefreshPaint();
}

void TGeoMap::SetHighLightProperties(TColor ColorFG, TColor ColorBG, bool Transparent) {
  FHighLMColFG = ColorFG;
  FHighLMColBG = ColorBG;
  FHighLMTrans = Transparent;
  RefreshPaint();
}

void TGeoMap::SetHighLightLandMark(int Value) {
  // Any value outside 0..count means no highlight. An unchanged value skips the repaint.
  if (Value < 0 || Value > NumLandMarks()) Value = 0;
  if (Value == FHighLM) return;
  FHighLM = Value;
  RefreshPaint();
}

void TGeoMap::SetLMRandomDisplayThreshold(int Value) {
  // Limits of 1000 or less are ignored and the previous limit stays.
  if (Value <= 1000 || Value == FLMRandSampleLimit) return;
  FLMRandSampleLimit = Value;
  RefreshPaint();
}

// ---- Drawing ----

void TGeoMap::DrawOneLandMark(TCanvas& C, const TLandMark& LM, TColor FG, TColor BG,
                              bool Transparent) {
  int x = 0, y = 0;
  // A landmark with no pixel position is skipped before the event sees it.
  if (!CalcPixelCoords(LM.Latitude, LM.Longitude, x, y)) return;
  const TPoint P = MapImageToControl(TPoint{x, y});
  bool Handled = false;
  if (OnDrawLandmark) OnDrawLandmark(this, Handled, C, P, LM);
  // The handler draws the landmark itself by setting Handled. Otherwise the symbol is drawn only
  // strictly inside the view, so the edge pixels are excluded.
  if (!Handled && P.X > 0 && P.X < ViewWidth() && P.Y > 0 && P.Y < ViewHeight()) {
    const TSymbolProperties& S = LM.SymbolProps;
    DrawLandMarkSymbolOnCanvas(C, P.X, P.Y, S.Kind, FG, BG, S.Size, S.Direction, S.Length,
                               Transparent);
  }
}

void TGeoMap::DrawLandMarks(TCanvas& C) {
  double q = 1;
  // Thinning is considered only when the whole list exceeds the limit. The view corners are mapped
  // back to coordinates, ignoring Valid, and landmarks of visible classes inside them are counted.
  if (FLMRandSampleLimit < NumLandMarks()) {
    TCornerArray View;
    const TPoint Corners[] = {{0, 0}, {0, ViewHeight()}, {ViewWidth(), ViewHeight()}, {ViewWidth(), 0}};
    for (int k = 0; k < 4; ++k) {
      const TPoint M = ControlToMapImage(Corners[k]);
      bool Valid = false;
      View[k] = TCoords{CalcLatitude(M, Valid), CalcLongitude(M, Valid)};
    }
    int InView = 0;
    for (const TLandMark& LM : FLandMarks)
      InView += FLMClassVisible[LM.ClassFlag] && PositionInMap(LM.Latitude, LM.Longitude, View);
    // A limit of 2000 with 8000 in view gives q = 0.25. Otherwise q stays 1.
    if (InView > FLMRandSampleLimit) q = static_cast<double>(FLMRandSampleLimit) / InView;
  }
  for (const TLandMark& LM : FLandMarks) {
    // Hidden classes are skipped before BRandom is consulted.
    if (!FLMClassVisible[LM.ClassFlag] || !BRandom(q)) continue;
    const TSymbolProperties& S = LM.SymbolProps;
    DrawOneLandMark(C, LM, S.FGColor, S.BGColor, S.Transparent);
  }
}

void TGeoMap::DrawHighLightedLandMark(TCanvas& C) {
  // Drawn in the highlight colours instead of its own. A hidden class hides the highlight too.
  if (FHighLM < 1 || FHighLM > NumLandMarks()) return;
  const TLandMark& LM = FLandMarks[FHighLM - 1];
  if (FLMClassVisible[LM.ClassFlag]) DrawOneLandMark(C, LM, FHighLMColFG, FHighLMColBG, FHighLMTrans);
}

}  // namespace zyl
