#include "samples/mapstudio/BundledMaps.h"

#include "geo/ZYL_geobasics.h"
#include "geo/ZYL_geomap.h"
#include "platform/graphics/Canvas.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <system_error>
#include <vector>

namespace zyl::mapstudio {

std::string BundledMapDir() {
  std::error_code Error;
  const std::filesystem::path Exe = std::filesystem::read_symlink("/proc/self/exe", Error);
  if (Error) return "";
  const std::filesystem::path Dir = Exe.parent_path() / "maps";
  return std::filesystem::is_directory(Dir, Error) ? Dir.string() : "";
}

namespace {

std::string BundledFile(const char* Name) {
  const std::string Dir = BundledMapDir();
  if (Dir.empty()) return "";
  const std::filesystem::path File = std::filesystem::path(Dir) / Name;
  std::error_code Error;
  return std::filesystem::exists(File, Error) ? File.string() : "";
}

}  // namespace

std::string BundledWorldMap() { return BundledFile("world.xml"); }

std::string BundledCapitals() { return BundledFile("capitals.xml"); }

void DrawCapitalNames(TGeoMap& Map, TCanvas& Canvas) {
  if (!Map.GetClassVisibility(CapitalClass)) return;
  Canvas.Font().SetName("DejaVu Sans");
  Canvas.Font().SetHeight(11);
  Canvas.Brush().SetStyle(bsClear);
  // The capitals in view and their symbols: a name covers neither another name nor a symbol.
  std::vector<std::pair<TPoint, int>> Capitals;
  std::vector<TRect> Taken;
  for (int I = 1; I <= Map.NumLandMarks(); ++I) {
    const TLandMark LM = Map.GetLandMarkData(I);
    if (LM.ClassFlag != CapitalClass || LM.Tag < 1 || LM.Tag > CountryCount) continue;
    int X = 0, Y = 0;
    if (!Map.CalcPixelCoords(LM.Latitude, LM.Longitude, X, Y)) continue;
    const TPoint P = Map.MapImageToControl({X, Y});
    if (P.X < 0 || P.Y < 0 || P.X >= Map.Width() || P.Y >= Map.Height()) continue;
    const int S = LM.SymbolProps.Size + 1;
    Taken.push_back({P.X - S, P.Y - S, P.X + S + 1, P.Y + S + 1});
    Capitals.emplace_back(P, LM.Tag);
  }
  // The most isolated capitals are named first: in a crowd every name placed blocks
  // several others, so a crowd gets fewer names and the map as a whole more.
  std::vector<std::pair<long long, std::size_t>> Order;
  for (std::size_t C = 0; C < Capitals.size(); ++C) {
    long long Nearest = std::numeric_limits<long long>::max();
    for (std::size_t O = 0; O < Capitals.size(); ++O) {
      if (O == C) continue;
      const long long DX = Capitals[O].first.X - Capitals[C].first.X, DY = Capitals[O].first.Y - Capitals[C].first.Y;
      Nearest = std::min(Nearest, DX * DX + DY * DY);
    }
    Order.emplace_back(-Nearest, C);
  }
  std::sort(Order.begin(), Order.end());
  const int Gap = 6;
  for (const auto& [Isolation, C] : Order) {
    const auto& [P, Tag] = Capitals[C];
    const std::string Name(CountryData[Tag - 1].Capital);
    const int W = Canvas.TextWidth(Name), H = Canvas.TextHeight(Name);
    const TRect R{P.X + Gap, P.Y - H / 2, P.X + Gap + W, P.Y - H / 2 + H};
    // The frame takes two pixels at each edge.
    if (R.Left < 3 || R.Top < 3 || R.Right > Map.Width() - 3 || R.Bottom > Map.Height() - 3) continue;
    bool Free = true;
    for (std::size_t T = 0; T < Taken.size() && Free; ++T)
      if (T != C && R.Left < Taken[T].Right + 2 && Taken[T].Left < R.Right + 2 && R.Top < Taken[T].Bottom &&
          Taken[T].Top < R.Bottom)
        Free = false;
    if (!Free) continue;
    Taken.push_back(R);
    // A dark rim keeps the white name readable on ice and on dark sea alike.
    Canvas.Font().SetColor(clBlack);
    for (const TPoint D : {TPoint{-1, 0}, TPoint{1, 0}, TPoint{0, -1}, TPoint{0, 1}})
      Canvas.TextOut(R.Left + D.X, R.Top + D.Y, Name);
    Canvas.Font().SetColor(clWhite);
    Canvas.TextOut(R.Left, R.Top, Name);
  }
  Canvas.Brush().SetStyle(bsSolid);
}

}  // namespace zyl::mapstudio
