// The item list: commands, access, search, clearing, visibility and data sharing.

#include "chart/ZYL_rchart.h"
#include "platform/ui/Dialogs.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace zyl {

namespace {
constexpr double BigDistance = 1.7e308;

void ShareRefused(const char* Text) { MessageDlg(Text, mtInformation, MsgButtons({mbOK})); }
}  // namespace

// Every field read here (and FillColor, read by point commands that draw) is set only by a
// setter that calls DrawStateChanged: point commands rely on it to skip building records.
inline TChartItemRest TCustomRChart::NewItem(std::uint8_t Kind) const {
  TChartItemRest R{};
  R.Kind = Kind;
  R.Layer = FActiveLayer;
  R.ClassNo = FClassDefault;
  R.Color = FDataColor;
  R.PenStyle = static_cast<std::uint8_t>(FPenStyle);
  R.LineWidth = FLineWidth;
  R.Tag = FItemTag;
  return R;
}

TChartItemRest TCustomRChart::ShapeItem(std::uint8_t Kind, double X2, double Y2) const {
  TChartItemRest R = NewItem(Kind);
  R.X2 = X2;
  R.Y2 = Y2;
  R.FillColor = FFillColor;
  return R;
}

// A chart that left a group, or stayed behind when its owner went away, still holds the
// group's storage together with charts that are no longer its partners. Whichever of them
// writes first takes its own copy, so that none overwrites the items of another. A write
// by a sharer counts as its group's: the group takes the copy together.
void TCustomRChart::DetachStore() {
  TCustomRChart& Group = FDataOwner != nullptr ? *FDataOwner : *this;
  if (!FStore || FStore != Group.FStore) return;
  if (FStore.use_count() <= 1 + static_cast<long>(Group.FSharers.size())) return;
  Group.FStore = FStore->Copy(Group.FItemCount);
  for (TCustomRChart* S : Group.FSharers) S->FStore = Group.FStore;
}

void TCustomRChart::PrepareAppend() {
  DetachStore();
  if (!FStore) FStore = std::make_shared<TChartItemStore>();
  if (FItemCount >= FStore->Capacity()) {
    const long long Grown = static_cast<long long>(FStore->Capacity()) + FAllocSize;
    if (Grown > 0x7FFFFFFF) throw std::bad_alloc();
    FStore->Grow(static_cast<int>(Grown));
  }
}

// Hosts append millions of items, so the common case (a store of this chart alone, with
// room) takes no detour.
inline void TCustomRChart::Append(double X1, double Y1, const TChartItemRest& Rest, std::uint64_t Key) {
  if (!FStore || FStore.use_count() > 1 || FItemCount >= FStore->Capacity()) PrepareAppend();
  FStore->Append(FItemCount, X1, Y1, Rest, Key);
  ++FItemCount;
  if (FDataOwner != nullptr || !FSharers.empty()) Propagate();
}

std::uint64_t TCustomRChart::NewDrawState() {
  // Keys are unique across charts, as a store outlives the chart that appended to it
  // last and goes on to another one.
  static std::atomic<std::uint64_t> Next{1};
  return Next.fetch_add(1, std::memory_order_relaxed) << 8;
}

// A polyline appended point by point is the bulk of every large chart: while neither the
// drawing state nor the store changed since the last point, only the coordinates are added.
// The rest lives apart, so that this path saves no registers and makes no call.
inline void TCustomRChart::AppendPoint(std::uint8_t Kind, double X, double Y, bool Draws) {
  const std::uint64_t Key = FDrawState | Kind;
  if (FStore && FStore.use_count() == 1 && FStore->AppendLikeTail(FItemCount, X, Y, Key)) {
    // A store held by this chart alone has no group to tell.
    ++FItemCount;
    return;
  }
  AppendNewPoint(Kind, X, Y, Draws);
}

void TCustomRChart::AppendNewPoint(std::uint8_t Kind, double X, double Y, bool Draws) {
  TChartItemRest R = NewItem(Kind);
  if (Draws) R.FillColor = FFillColor;
  Append(X, Y, R, FDrawState | Kind);
}

void TCustomRChart::MoveTo(double X, double Y) { AppendPoint(tkMoveTo, X, Y, false); }

void TCustomRChart::DrawTo(double X, double Y) { AppendPoint(tkLineTo, X, Y, true); }

void TCustomRChart::PlaceMarker(double X, double Y, std::uint8_t MarkType) {
  TChartItemRest R = NewItem(tkMarker);
  R.Style = MarkType;
  Append(X, Y, R);
}

void TCustomRChart::TextAt(double X, double Y, int Size, const std::string& Text) {
  TChartItemRest R = NewItem(tkText);
  R.Size = Size;
  TChartItemStore::SetText(R, Text);
  R.Style = static_cast<std::uint8_t>(FTextAlignment);
  Append(X, Y, R);
}

void TCustomRChart::Line(double X1, double Y1, double X2, double Y2) { Append(X1, Y1, ShapeItem(tkLine, X2, Y2)); }

void TCustomRChart::Rectangle(double X1, double Y1, double X2, double Y2, bool Transparent) {
  TChartItemRest R = ShapeItem(tkRect, X2, Y2);
  TChartItemStore::SetTransparent(R, Transparent);
  Append(X1, Y1, R);
}

void TCustomRChart::FramedRectangle(double X1, double Y1, double X2, double Y2, TFrameStyle FrameStyle,
                                    TColor FrameColor1, TColor FrameColor2) {
  TChartItemRest R = ShapeItem(tkRectFrame, X2, Y2);
  TChartItemStore::SetFrameStyle(R, FrameStyle);
  R.FrameColor1 = FrameColor1;
  R.FrameColor2 = FrameColor2;
  Append(X1, Y1, R);
}

void TCustomRChart::Bar3D(double X1, double Y1, double X2, double Y2, int Depth, int Angle) {
  TChartItemRest R = ShapeItem(tkBar3D, X2, Y2);
  R.Depth = Depth;
  R.Size = Angle;
  Append(X1, Y1, R);
}

void TCustomRChart::Ellipse(double X, double Y, double HalfWidth, double HalfHeight, bool Transparent) {
  TChartItemRest R = ShapeItem(tkEllipse, HalfWidth, HalfHeight);
  TChartItemStore::SetTransparent(R, Transparent);
  Append(X, Y, R);
}

void TCustomRChart::MoveToRel(int Dx, int Dy) { AppendPoint(tkMoveRelPix, Dx, Dy, false); }

void TCustomRChart::DrawToRel(int Dx, int Dy) { AppendPoint(tkLineRelPix, Dx, Dy, true); }

void TCustomRChart::Arrow(double X1, double Y1, double X2, double Y2, int HeadLength, bool Transparent) {
  TChartItemRest R = ShapeItem(tkArrow, X2, Y2);
  R.Size = HeadLength;
  TChartItemStore::SetTransparent(R, Transparent);
  Append(X1, Y1, R);
}

void TCustomRChart::TextAtOffset(double X, double Y, int Dx, int Dy, int Size, const std::string& Text) {
  TChartItemRest R = NewItem(tkTextOffset);
  R.X2 = Dx;
  R.Y2 = Dy;
  R.Size = Size;
  TChartItemStore::SetText(R, Text);
  R.Style = static_cast<std::uint8_t>(FTextAlignment);
  Append(X, Y, R);
}

void TCustomRChart::BoxAt(double X, double Y, int HalfWidth, int HalfHeight, bool Transparent) {
  TChartItemRest R = ShapeItem(tkBoxAt, HalfWidth, HalfHeight);
  TChartItemStore::SetTransparent(R, Transparent);
  Append(X, Y, R);
}

void TCustomRChart::SetAllocSize(int Value) {
  if (Value >= 1 && Value <= 1000000) FAllocSize = Value;
}

void TCustomRChart::SetActiveLayer(int Value) {
  if (Value < 1 || Value > MaxLayers) return;
  FActiveLayer = Value;
  DrawStateChanged();
}

void TCustomRChart::SetClassDefault(std::uint8_t Value) {
  if (Value == 255) return;
  FClassDefault = Value;
  DrawStateChanged();
}

void TCustomRChart::SetDataColor(TColor Value) {
  FDataColor = Value;
  DrawStateChanged();
}

void TCustomRChart::SetFillColor(TColor Value) {
  FFillColor = Value;
  DrawStateChanged();
}

void TCustomRChart::SetPenStyle(TPenStyle Value) {
  FPenStyle = Value;
  DrawStateChanged();
}

void TCustomRChart::SetLineWidth(std::uint8_t Value) {
  FLineWidth = Value;
  DrawStateChanged();
}

void TCustomRChart::SetItemTag(int Value) {
  FItemTag = Value;
  DrawStateChanged();
}

void TCustomRChart::GetItem(int Index, TChartItem& Item) const {
  if (Index < 0 || Index >= FItemCount) {
    Item.Kind = 0;
    return;
  }
  FStore->Get(Index, Item);
}

void TCustomRChart::ReplaceItem(int Index, const TChartItem& Item) {
  if (Index < 0 || Index >= FItemCount) return;
  DetachStore();
  FStore->Put(Index, Item);
}

int TCustomRChart::FindNearestItem(int Kind, int ClassNo, double X, double Y, double& Distance) const {
  double Best = BigDistance;
  int Found = -1;
  if (Kind != 0) {
    int PX = 0, PY = 0;
    WorldToPixel(FActiveLayer, X, Y, PX, PY);
    for (int I = 0; I < FItemCount; ++I) {
      const TChartItemRest& R = FStore->Rest(I);
      const bool KindMatches = (Kind == tkNotMoveTo && R.Kind != tkMoveTo) || Kind == tkEverything || Kind == R.Kind;
      if (!KindMatches || (ClassNo != 255 && ClassNo != R.ClassNo)) continue;
      int QX = 0, QY = 0;
      WorldToPixel(FActiveLayer, FStore->X(I), FStore->Y(I), QX, QY);
      const double DX = static_cast<double>(QX) - PX, DY = static_cast<double>(QY) - PY;
      const double D2 = DX * DX + DY * DY;
      if (D2 < Best) {
        Best = D2;
        Found = I;
      }
    }
  }
  Distance = std::sqrt(Best);
  return Found;
}

void TCustomRChart::ClearItems() {
  if (FDataOwner != nullptr) {
    // The items belong to the owner; a sharer shows them again rather than emptying a
    // list it does not own.
    ReceiveData(FDataOwner->FStore, FDataOwner->FItemCount);
    return;
  }
  if (!FPlotBmp.Empty() || PlotWidth() > 0) DrawBackground(FPlotBmp.Canvas(), 0, 0);
  FItemCount = 0;
  FStore.reset();
  Propagate();
}

// Charts of a group hold one store; the owner's count is the group's count, so a sharer
// never counts more items than the store holds.
void TCustomRChart::Propagate() {
  if (FDataOwner != nullptr) {
    ReceiveData(FDataOwner->FStore, FDataOwner->FItemCount);
    return;
  }
  for (TCustomRChart* S : FSharers) S->ReceiveData(FStore, FItemCount);
}

void TCustomRChart::ReceiveData(const std::shared_ptr<TChartItemStore>& Store, int Count) {
  FStore = Store;
  FItemCount = Store ? std::min(Count, Store->Capacity()) : 0;
}

bool TCustomRChart::ClassVisible(int ClassNo) const {
  return ClassNo >= 0 && ClassNo <= 255 && FClassVisible[static_cast<std::size_t>(ClassNo)];
}

void TCustomRChart::SetClassVisible(int ClassNo, bool Value) {
  if (ClassNo >= 0 && ClassNo <= 255) FClassVisible[static_cast<std::size_t>(ClassNo)] = Value;
}

bool TCustomRChart::LayerVisible(int Layer) const {
  return Layer >= 1 && Layer <= MaxLayers && FLayerVisible[static_cast<std::size_t>(Layer - 1)];
}

void TCustomRChart::SetLayerVisible(int Layer, bool Value) {
  if (Layer >= 1 && Layer <= MaxLayers) FLayerVisible[static_cast<std::size_t>(Layer - 1)] = Value;
}

TCustomRChart* TCustomRChart::Sharer(int Index) const {
  return Index >= 0 && Index < SharerCount() ? FSharers[static_cast<std::size_t>(Index)] : nullptr;
}

void TCustomRChart::LeaveOwner() {
  if (FDataOwner == nullptr) return;
  auto& L = FDataOwner->FSharers;
  L.erase(std::remove(L.begin(), L.end(), this), L.end());
  RemoveFreeNotification(FDataOwner);
  FDataOwner = nullptr;
}

void TCustomRChart::SetUseDataOf(TCustomRChart* Value) {
  if (Value == this) return ShareRefused("RChart: Cannot share data with myself");
  if (!FSharers.empty()) return ShareRefused("RChart: Cannot use foreign data. Other RCharts are using my own data.");
  if (Value == FDataOwner) return;
  if (Value == nullptr) {
    LeaveOwner();
    RepaintIfAuto();
    return;
  }
  if (Value->FDataOwner != nullptr) Value = Value->FDataOwner;
  if (Value == FDataOwner) return;
  if (static_cast<int>(Value->FSharers.size()) >= MaxShares)
    return ShareRefused("RChart: Max. number of data shares exceeded");
  LeaveOwner();
  FDataOwner = Value;
  FreeNotification(Value);
  ReceiveData(Value->FStore, Value->FItemCount);
  Value->FSharers.push_back(this);
  RepaintIfAuto();
}

void TCustomRChart::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomControl::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FDataOwner) {
    // The owner goes away; this chart keeps showing the items it shared.
    FDataOwner = nullptr;
  }
  FSharers.erase(std::remove(FSharers.begin(), FSharers.end(), AComponent), FSharers.end());
}

void TCustomRChart::NotifyGroup() {
  auto RepaintOther = [](TCustomRChart* C) {
    if (C->FAutoRedraw || C->Designing()) C->Paint();
  };
  if (FDataOwner != nullptr) {
    RepaintOther(FDataOwner);
    for (TCustomRChart* S : FDataOwner->FSharers) RepaintOther(S);
  }
  for (TCustomRChart* S : FSharers) RepaintOther(S);
}

void TCustomRChart::ShowItems() {
  if (Visible()) {
    Propagate();
    if (FAutoRedraw)
      PartialPaint();
    else
      Paint();
  }
  NotifyGroup();
}

}  // namespace zyl
