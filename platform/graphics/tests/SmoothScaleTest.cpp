// The area-averaging scaler: the same pixels whatever the number of threads, and the same
// pixels as the canvas has always produced (fingerprints of known results).
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/RowWorkers.h"
#include "platform/graphics/SmoothScale.h"
#include "CanvasTestUtil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace zyl {
namespace {

struct ScaleCase {
  int SW, SH;          // source picture
  int DW, DH;          // result size
  const char* Kind;
};

const ScaleCase Cases[] = {
    {640, 480, 320, 240, "whole 2"},  {640, 480, 160, 120, "whole 4"},   {639, 480, 213, 160, "whole 3"},
    {640, 480, 128, 480, "whole 5x1"}, {640, 480, 32, 24, "box over 257"}, {640, 480, 176, 132, "other"},
    {640, 480, 538, 403, "2^(1/4)"},   {300, 200, 640, 450, "enlarged"},   {1, 480, 1, 7, "one column"},
};

// Every result row of Area, computed with the given number of threads.
std::vector<std::uint32_t> Scale(const detail::SmoothScaleArea& Area, unsigned Threads) {
  const std::int64_t Width = Area.J1 - Area.J0;
  std::vector<std::uint32_t> Out(static_cast<std::size_t>(Width * (Area.I1 - Area.I0)));
  detail::SmoothScale(Area, [&](std::int64_t I, const std::uint32_t* Row) {
    std::copy(Row, Row + Width, Out.begin() + (I - Area.I0) * Width);
  }, Threads);
  return Out;
}

TEST(SmoothScale, ThreadCountDoesNotChangeThePixels) {
  for (const ScaleCase& C : Cases) {
    TBitmap Src(C.SW, C.SH);
    test::Noise(Src, static_cast<std::uint32_t>(C.SW + C.DW));
    // The whole picture, and an inner part of the result from an inner source rectangle.
    const detail::SmoothScaleArea Whole{&Src, 0, 0, C.SW, C.SH, C.DW, C.DH, 0, C.DW, 0, C.DH};
    const detail::SmoothScaleArea Part{&Src, C.SW / 5, C.SH / 7, C.SW - C.SW / 5, C.SH - C.SH / 7, C.DW, C.DH,
                                       C.DW / 3, C.DW, C.DH / 4, C.DH - C.DH / 5};
    for (const detail::SmoothScaleArea& A : {Whole, Part}) {
      const std::vector<std::uint32_t> One = Scale(A, 1);
      for (unsigned Threads : {2u, 3u, 8u, 100000u})
        ASSERT_EQ(Scale(A, Threads), One) << C.Kind << ", " << Threads << " threads";
    }
  }
}

TEST(RowWorkers, EveryTaskRunsOnceAndErrorsReachTheCaller) {
  for (unsigned Helpers : {0u, 1u, 3u, 50u}) {
    std::vector<std::atomic<int>> Runs(100);
    detail::RunTasks(100, Helpers, [&](unsigned I) { ++Runs[I]; });
    for (const auto& R : Runs) ASSERT_EQ(R.load(), 1) << Helpers << " helpers";
  }
  EXPECT_THROW(detail::RunTasks(10, 2,
                                [](unsigned I) {
                                  if (I == 7) throw std::runtime_error("task 7");
                                }),
               std::runtime_error);
  // Two callers at once: each gets all its tasks run.
  std::atomic<int> A = 0, B = 0;
  std::thread Other([&] {
    for (int K = 0; K < 50; ++K) detail::RunTasks(20, 2, [&](unsigned) { ++B; });
  });
  for (int K = 0; K < 50; ++K) detail::RunTasks(20, 2, [&](unsigned) { ++A; });
  Other.join();
  EXPECT_EQ(A.load(), 1000);
  EXPECT_EQ(B.load(), 1000);
}

// Helpers kept (and still watching) from a job that asked for all of them take no more of
// the next job's tasks than it asks for.
TEST(RowWorkers, NoMoreThreadsThanAsked) {
  const auto Slow = [](unsigned) { std::this_thread::sleep_for(std::chrono::microseconds(100)); };
  for (unsigned Helpers : {1u, 2u, 3u}) {
    detail::RunTasks(64, detail::MaxRowHelpers, Slow);
    std::mutex Lock;
    std::set<std::thread::id> Threads;
    detail::RunTasks(64, Helpers, [&](unsigned I) {
      {
        std::lock_guard Guard(Lock);
        Threads.insert(std::this_thread::get_id());
      }
      Slow(I);
    });
    EXPECT_LE(Threads.size(), Helpers + 1) << Helpers << " helpers asked for";
  }
}

// FNV-1a over the pixels, as a compact fingerprint of a known result.
std::uint64_t Fingerprint(const TBitmap& B) {
  std::uint64_t H = 14695981039346656037ull;
  for (int Y = 0; Y < B.Height(); ++Y)
    for (int X = 0; X < B.Width(); ++X) {
      H ^= B.ScanLine(Y)[X] & 0xFFFFFF;
      H *= 1099511628211ull;
    }
  return H;
}

TEST(SmoothScale, CanvasResultsStayAsTheyWere) {
  // Large enough that StretchDraw splits the work over threads on a machine with several
  // cores; the fingerprints were taken from the single-threaded scaler.
  struct Known {
    ScaleCase C;
    TRect Dest;
    std::uint64_t Print;
  };
  const Known Table[] = {
      {{1000, 600, 500, 300, "whole 2"}, {0, 0, 500, 300}, 0xbab817500d6cf9b7ull},
      {{1000, 600, 250, 150, "whole 4"}, {0, 0, 250, 150}, 0xc3ce8558e1865797ull},
      {{1000, 600, 333, 200, "whole 3"}, {0, 0, 333, 200}, 0x7db7d7d2b07dc7a0ull},
      {{1000, 600, 275, 165, "other"}, {0, 0, 275, 165}, 0x8a89e7f4eb7782cbull},
      {{1000, 600, 841, 505, "2^(1/4)"}, {0, 0, 841, 505}, 0x3d83f17ca27f6350ull},
      {{1000, 600, 400, 300, "mirrored, clipped"}, {380, 280, -20, -20}, 0x084146dac3bc149cull},
  };
  for (const Known& K : Table) {
    TBitmap Src(K.C.SW, K.C.SH);
    test::Noise(Src, 7);
    TBitmap Dst(K.C.DW, K.C.DH);
    Dst.Canvas().StretchDraw(K.Dest, Src, true);
    EXPECT_EQ(Fingerprint(Dst), K.Print) << K.C.Kind;
  }
}

}  // namespace
}  // namespace zyl
