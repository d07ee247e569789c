#include "platform/core/TComponent.h"

#include "platform/core/Exception.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zyl {
namespace {

// Records what it hears and when it dies, into a log the test keeps.
class Probe : public TComponent {
public:
  Probe(TComponent* Owner, std::string Tag, std::vector<std::string>& Log)
      : TComponent(Owner), Tag(std::move(Tag)), Log(Log) {
    SetName(this->Tag);
  }
  ~Probe() override { Log.push_back("free " + Tag); }
  std::string Tag;
  std::vector<std::string>& Log;
  int LoadedCalls = 0;

protected:
  void Loaded() override { ++LoadedCalls; }
  void Notification(TComponent* C, TOperation Op) override {
    // Only the TComponent part of C is sure to be alive here: it may be mid-destruction.
    if (Op == opRemove) Log.push_back(Tag + " hears removal of " + C->Name());
  }
};

TEST(TComponent, OwnerFreesOwnedComponentsLastFirst) {
  std::vector<std::string> Log;
  {
    Probe Root(nullptr, "root", Log);
    new Probe(&Root, "a", Log);
    new Probe(&Root, "b", Log);
    EXPECT_EQ(Root.ComponentCount(), 2);
  }
  // The root's own destructor body runs first; its children go last-inserted first, and
  // each one still owned hears of its sibling's removal before that sibling dies.
  EXPECT_EQ(Log, (std::vector<std::string>{"free root", "a hears removal of b", "free b", "free a"}));
}

TEST(TComponent, WatcherHearsOfFreedComponentAndLinkIsUndone) {
  std::vector<std::string> Log;
  Probe Watcher(nullptr, "watcher", Log);
  {
    Probe Watched(nullptr, "watched", Log);
    Watcher.FreeNotification(&Watched);
  }
  EXPECT_EQ(Log, (std::vector<std::string>{"free watched", "watcher hears removal of watched"}));
  Log.clear();
  // A link removed before destruction sends nothing.
  {
    Probe Watched(nullptr, "watched", Log);
    Watcher.FreeNotification(&Watched);
    Watcher.RemoveFreeNotification(&Watched);
  }
  EXPECT_EQ(Log, (std::vector<std::string>{"free watched"}));
}

TEST(TComponent, NamesAreUniqueAmongSiblingsIgnoringCase) {
  std::vector<std::string> Log;
  Probe Root(nullptr, "root", Log);
  auto* A = new Probe(&Root, "a", Log);
  auto* B = new Probe(&Root, "b", Log);
  B->SetName("");
  A->SetName("Chart1");
  EXPECT_THROW(B->SetName("CHART1"), Exception);
  EXPECT_EQ(B->Name(), "");
  EXPECT_EQ(Root.FindComponent("chart1"), A);
  EXPECT_EQ(Root.Components(5), nullptr);
}

TEST(TComponent, LoadingStateEndsWithLoaded) {
  std::vector<std::string> Log;
  Probe C(nullptr, "c", Log);
  C.BeginLoading();
  EXPECT_TRUE(C.HasState(csLoading));
  C.EndLoading();
  EXPECT_FALSE(C.HasState(csLoading));
  EXPECT_EQ(C.LoadedCalls, 1);
}

TEST(TComponent, RemovedComponentBelongsToCaller) {
  std::vector<std::string> Log;
  Probe Root(nullptr, "root", Log);
  auto* A = new Probe(&Root, "a", Log);
  Root.RemoveComponent(A);
  EXPECT_EQ(A->Owner(), nullptr);
  EXPECT_EQ(Root.ComponentCount(), 0);
  delete A;
}

}  // namespace
}  // namespace zyl
