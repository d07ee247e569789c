// Each program in a real X server: started in a window, driven with the mouse by xdotool
// as a person would, ended with its Exit button. The program writes what its window showed
// at the start and at the end, and the test checks that the drag changed the picture as
// it should.

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/PngCodec.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace zyl {
namespace {

using namespace std::chrono_literals;

bool OnPath(const std::string& Tool) {
  const char* Path = std::getenv("PATH");
  std::string Dirs = Path != nullptr ? Path : "";
  for (std::size_t Start = 0; Start <= Dirs.size();) {
    const std::size_t End = std::min(Dirs.find(':', Start), Dirs.size());
    if (End > Start && access((Dirs.substr(Start, End - Start) + "/" + Tool).c_str(), X_OK) == 0) return true;
    Start = End + 1;
  }
  return false;
}

pid_t Spawn(const std::vector<std::string>& Args, int StdOut = -1) {
  std::vector<char*> Argv;
  for (const std::string& A : Args) Argv.push_back(const_cast<char*>(A.c_str()));
  Argv.push_back(nullptr);
  posix_spawn_file_actions_t Actions;
  posix_spawn_file_actions_init(&Actions);
  if (StdOut >= 0) posix_spawn_file_actions_adddup2(&Actions, StdOut, 1);
  pid_t Pid = -1;
  if (posix_spawnp(&Pid, Argv[0], &Actions, nullptr, Argv.data(), environ) != 0) Pid = -1;
  posix_spawn_file_actions_destroy(&Actions);
  return Pid;
}

/// Exit status of Pid once it ends within Limit; -1 (and the process killed) otherwise.
int WaitFor(pid_t Pid, std::chrono::seconds Limit) {
  const auto End = std::chrono::steady_clock::now() + Limit;
  int Status = 0;
  while (std::chrono::steady_clock::now() < End) {
    if (waitpid(Pid, &Status, WNOHANG) == Pid) return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
    std::this_thread::sleep_for(50ms);
  }
  kill(Pid, SIGKILL);
  waitpid(Pid, &Status, 0);
  return -1;
}

/// A private X server for one test, on the display number it picks itself.
class XServer {
public:
  XServer() {
    int Pipe[2];
    if (pipe(Pipe) != 0) return;
    FPid = Spawn({"Xvfb", "-displayfd", std::to_string(Pipe[1]), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
    close(Pipe[1]);
    std::string Number;
    char C = 0;
    while (read(Pipe[0], &C, 1) == 1 && C != '\n') Number += C;
    close(Pipe[0]);
    if (!Number.empty()) FDisplay = ":" + Number;
  }
  ~XServer() {
    if (FPid > 0) {
      kill(FPid, SIGTERM);
      WaitFor(FPid, 10s);
    }
  }
  const std::string& Display() const { return FDisplay; }

private:
  pid_t FPid = -1;
  std::string FDisplay;
};

class XvfbSmoke : public ::testing::Test {
protected:
  void SetUp() override {
    if (!OnPath("Xvfb") || !OnPath("xdotool")) GTEST_SKIP() << "Xvfb or xdotool is not installed: no run in a real X server";
    Server = std::make_unique<XServer>();
    ASSERT_FALSE(Server->Display().empty()) << "Xvfb did not start";
    setenv("DISPLAY", Server->Display().c_str(), 1);
    unsetenv("QT_QPA_PLATFORM");
    Dir = std::filesystem::temp_directory_path() / ("zyl-xvfb-" + std::to_string(getpid()));
    std::filesystem::create_directories(Dir);
  }
  void TearDown() override {
    if (Program > 0) WaitFor(Program, 1s);
    Server.reset();
    std::filesystem::remove_all(Dir);
  }

  /// Starts Path with --record and waits until its window is shown; returns the window id.
  std::string Start(const std::string& Path, const std::string& Caption) {
    Program = Spawn({Path, "--record", (Dir / "shot").string()});
    EXPECT_GT(Program, 0);
    const auto End = std::chrono::steady_clock::now() + 60s;
    while (!std::filesystem::exists(Dir / "shot-start.png") && std::chrono::steady_clock::now() < End)
      std::this_thread::sleep_for(50ms);
    const std::filesystem::path Id = Dir / "window";
    const std::string Search = "xdotool search --sync --name '^" + Caption + "$' > " + Id.string();
    EXPECT_EQ(std::system(Search.c_str()), 0);
    std::ifstream In(Id);
    std::string Window;
    In >> Window;
    return Window;
  }
  /// Runs xdotool with Commands (window-relative moves name the window as %W).
  void Xdo(const std::string& Window, std::string Commands) {
    for (std::size_t At; (At = Commands.find("%W")) != std::string::npos;) Commands.replace(At, 2, Window);
    ASSERT_EQ(std::system(("xdotool " + Commands).c_str()), 0) << Commands;
  }
  /// A left-button drag from (X0, Y0) to (X1, Y1) of the window's client area. The mouse
  /// first moves one pixel right with the button down, where a drag of the chart starts.
  void Drag(const std::string& Window, int X0, int Y0, int X1, int Y1) {
    std::string Moves = "mousemove --sync --window %W " + std::to_string(X0) + " " + std::to_string(Y0) +
                        " sleep 0.2 mousedown 1 sleep 0.2 mousemove --sync --window %W " + std::to_string(X0 + 1) +
                        " " + std::to_string(Y0) + " sleep 0.1";
    for (int I = 1; I <= 5; ++I)
      Moves += " mousemove --sync --window %W " + std::to_string(X0 + (X1 - X0) * I / 5) + " " +
               std::to_string(Y0 + (Y1 - Y0) * I / 5) + " sleep 0.1";
    Xdo(Window, Moves + " mouseup 1 sleep 0.3");
  }
  void ClickAt(const std::string& Window, int X, int Y) {
    Xdo(Window, "mousemove --sync --window %W " + std::to_string(X) + " " + std::to_string(Y) + " sleep 0.2 click 1 sleep 0.3");
  }
  /// Ends the program with the click on its Exit button and reads what its window showed
  /// at the start and at the end into Before and After.
  void ExitAt(const std::string& Window, int X, int Y) {
    ClickAt(Window, X, Y);
    ASSERT_EQ(WaitFor(Program, 30s), 0) << "the program did not end cleanly on Exit";
    Program = -1;
    LoadPngFromFile(Before, (Dir / "shot-start.png").string());
    LoadPngFromFile(After, (Dir / "shot-end.png").string());
  }

  std::unique_ptr<XServer> Server;
  std::filesystem::path Dir;
  pid_t Program = -1;
  TBitmap Before, After;
};

TColor At(const TBitmap& B, int X, int Y) {
  if (X < 0 || Y < 0 || X >= B.Width() || Y >= B.Height()) return clNone;
  return PixelToColor(B.ScanLine(Y)[X]);
}

/// Count and centre of the pixels of Colour inside R.
struct TSpot {
  long Count = 0;
  double X = 0, Y = 0;
};
TSpot SpotOf(const TBitmap& B, TColor Colour, TRect R) {
  TSpot S;
  for (int Y = R.Top; Y < R.Bottom; ++Y)
    for (int X = R.Left; X < R.Right; ++X)
      if (At(B, X, Y) == Colour) {
        ++S.Count;
        S.X += X;
        S.Y += Y;
      }
  if (S.Count > 0) {
    S.X /= S.Count;
    S.Y /= S.Count;
  }
  return S;
}

TEST_F(XvfbSmoke, PolyfillPanMovesThePolygonWithTheDrag) {
  const std::string W = Start(ZYL_POLYFILL, "Example to draw filled polygons in RChart");
  // The chart lies below the 57-pixel strip; the polygon is fully inside the plot.
  Drag(W, 250, 280, 310, 310);
  ASSERT_NO_FATAL_FAILURE(ExitAt(W, 45, 28));
  const TRect Chart{0, 57, 559, 494};
  const TSpot From = SpotOf(Before, clYellow, Chart), To = SpotOf(After, clYellow, Chart);
  ASSERT_GT(From.Count, 5000);
  EXPECT_NEAR(To.Count, From.Count, From.Count / 50);
  EXPECT_NEAR(To.X - From.X, 59, 1.5);
  EXPECT_NEAR(To.Y - From.Y, 30, 1.5);
}

TEST_F(XvfbSmoke, StrakeDragMovesTheNearestControlPoint) {
  const std::string W = Start(ZYL_STRAKE, "Using TStrake to calculate the intersections of lines");
  // The isometric chart maps x −1..1 onto columns 50..637 and y 1.108..−0.8 onto rows
  // 20..580; P2 (0.5, −0.3) sits at about (490, 433). A drag starting near it takes it
  // to (0.6, 0.6), about (520, 167).
  const TRect AroundP2{475, 418, 505, 448}, AroundDrop{505, 152, 535, 182};
  Drag(W, 500, 425, 520, 167);
  ASSERT_NO_FATAL_FAILURE(ExitAt(W, 765, 588));
  EXPECT_GT(SpotOf(Before, clBlue, AroundP2).Count, 20);
  EXPECT_EQ(SpotOf(After, clBlue, AroundP2).Count, 0);
  EXPECT_EQ(SpotOf(Before, clBlue, AroundDrop).Count, 0);
  EXPECT_GT(SpotOf(After, clBlue, AroundDrop).Count, 20);
}

TEST_F(XvfbSmoke, WavescopeOrderArrowRedrawsTheWavelet) {
  const std::string W = Start(ZYL_WAVESCOPE, "Individual Daubechies Wavelets");
  // The right arrow of the order scroll bar (8, 32, 177 × 20) steps to order 2.
  ClickAt(W, 180, 42);
  ASSERT_NO_FATAL_FAILURE(ExitAt(W, 560, 32));
  long Changed = 0;
  for (int Y = 65; Y < 538; ++Y)
    for (int X = 0; X < 618; ++X) Changed += At(Before, X, Y) != At(After, X, Y);
  EXPECT_GT(Changed, 500);
  // Haar's shape is two flat levels, two long black rows inside the plot; order 2 has none.
  auto LongRows = [](const TBitmap& B) {
    int Rows = 0;
    for (int Y = 90; Y < 490; ++Y) {
      int Black = 0;
      for (int X = 60; X < 590; ++X) Black += At(B, X, Y) == clBlack;
      Rows += Black > 200;
    }
    return Rows;
  };
  EXPECT_EQ(LongRows(Before), 2);
  EXPECT_EQ(LongRows(After), 0);
}

TEST_F(XvfbSmoke, MapstudioDragPansAndPlusZoomsAboutTheCentre) {
  const std::string W = Start(ZYL_MAPSTUDIO, "Geographical Maps");
  // The world map fills the 600 × 532 map at magnification 0.52 with a meridian every 30°;
  // the prime meridian is the aqua column near x = 257. A drag 100 pixels to the left
  // moves it to about 158, and "+" (Panel2 at x 600: 830..860, 291..316) enlarges by
  // 2^(1/4) about the map's centre (300, 266), which takes it to about 131.
  Drag(W, 300, 300, 200, 300);
  ClickAt(W, 845, 303);
  ASSERT_NO_FATAL_FAILURE(ExitAt(W, 772, 648));
  // The column of a vertical aqua line: the one with the most aqua pixels in [X0, X1).
  auto MeridianIn = [](const TBitmap& B, int X0, int X1) {
    int Best = -1, Most = 0;
    for (int X = X0; X < X1; ++X) {
      int N = 0;
      for (int Y = 10; Y < 520; ++Y) N += At(B, X, Y) == clAqua;
      if (N > Most) Most = N, Best = X;
    }
    return Most > 300 ? Best : -1;
  };
  EXPECT_NEAR(MeridianIn(Before, 200, 300), 257, 3);
  EXPECT_NEAR(MeridianIn(After, 100, 170), 131, 4);
}

TEST_F(XvfbSmoke, MapstudioCalibrationPointGoesInThroughTheModalDialog) {
  const std::string W = Start(ZYL_MAPSTUDIO, "Geographical Maps");
  // "Add Calibration Point" (Panel2 at x 600: 8..172, 234..259), then a click on the map
  // opens the dialog; its OK button (216..297, 122..147) takes the position 0° N, 0° E.
  ClickAt(W, 690, 246);
  ClickAt(W, 450, 100);
  const std::filesystem::path Id = Dir / "dialog";
  ASSERT_EQ(std::system(("xdotool search --sync --name '^Graticule Calibration Point$' > " + Id.string()).c_str()), 0);
  std::ifstream In(Id);
  std::string Dialog;
  In >> Dialog;
  ClickAt(Dialog, 256, 134);
  ASSERT_NO_FATAL_FAILURE(ExitAt(W, 772, 648));
  // The new point's red marker (a diamond of radius 10) around the click.
  const TRect AroundClick{438, 88, 463, 113};
  EXPECT_EQ(SpotOf(Before, clRed, AroundClick).Count, 0);
  const TSpot Marker = SpotOf(After, clRed, AroundClick);
  EXPECT_GT(Marker.Count, 40);
  EXPECT_NEAR(Marker.X, 450, 1.5);
  EXPECT_NEAR(Marker.Y, 100, 1.5);
}

}  // namespace
}  // namespace zyl
