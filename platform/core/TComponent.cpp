/*
 * Maintains trees of owned components. Each component keeps a list of what it owns and a mirrored
 * list of watchers linked by FreeNotification. InsertComponent and RemoveComponent keep a child's
 * FOwner and its owner's list in step, and they report each change to the owner and to every
 * sibling through the virtual Notification. Destruction runs in a fixed order: it first unlinks
 * and tells each watcher, then detaches and deletes owned components from last to first, and
 * finally leaves its own owner.
 */
#include "platform/core/TComponent.h"

#include "platform/core/AsciiText.h"
#include "platform/core/Exception.h"

#include <algorithm>

namespace zyl {

namespace {

// Removes every occurrence of Item, not just the first, so a pointer added twice leaves no stale
// entry.
void Erase(std::vector<TComponent*>& List, TComponent* Item) {
  List.erase(std::remove(List.begin(), List.end(), Item), List.end());
}

}  // namespace

TComponent::TComponent(TComponent* AOwner) {
  if (AOwner != nullptr) AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
  // The flag is set first so that Notification code reached from here can tell through HasState
  // that this object is going away.
  FComponentState |= csDestroying;
  // Watchers learn first, while this object is still whole.
  while (!FFreeNotifies.empty()) {
    // Each watcher is popped, and this object is erased from the watcher's own list, before the
    // watcher is called. The mutual link is therefore gone by the time Notification runs, and a
    // RemoveFreeNotification inside it finds nothing to undo.
    TComponent* Watcher = FFreeNotifies.back();
    FFreeNotifies.pop_back();
    Erase(Watcher->FFreeNotifies, this);
    Watcher->Notification(this, opRemove);
  }
  while (!FComponents.empty()) {
    TComponent* Child = FComponents.back();
    // Detaching before delete leaves the child's FOwner null, so the child's destructor does not
    // call back into this list; siblings still hear opRemove through NotifyOwned.
    RemoveComponent(Child);
    delete Child;
  }
  if (FOwner != nullptr) FOwner->RemoveComponent(this);
}

void TComponent::SetName(const std::string& NewName) {
  if (NewName == FName) return;
  if (FOwner != nullptr && !NewName.empty()) {
    // The lookup is case-insensitive, so "chart1" collides with "Chart1". A match that is this
    // object itself, as in renaming "Chart1" to "CHART1", is allowed, and an empty name skips the
    // check.
    const TComponent* Existing = FOwner->FindComponent(NewName);
    if (Existing != nullptr && Existing != this)
      throw Exception("A component named " + NewName + " already exists");
  }
  FName = NewName;
}

TComponent* TComponent::Components(int Index) const {
  if (Index < 0 || Index >= ComponentCount()) return nullptr;
  return FComponents[static_cast<std::size_t>(Index)];
}

TComponent* TComponent::FindComponent(const std::string& AName) const {
  if (AName.empty()) return nullptr;
  for (TComponent* C : FComponents)
    if (SameTextAscii(C->FName, AName)) return C;
  return nullptr;
}

void TComponent::InsertComponent(TComponent* AComponent) {
  // A component already owned here is left alone. Otherwise it leaves its old owner, with opRemove
  // notifications there, before the name check runs.
  if (AComponent == nullptr || AComponent->FOwner == this) return;
  if (AComponent->FOwner != nullptr) AComponent->FOwner->RemoveComponent(AComponent);
  if (!AComponent->FName.empty() && FindComponent(AComponent->FName) != nullptr)
    throw Exception("A component named " + AComponent->FName + " already exists");
  FComponents.push_back(AComponent);
  AComponent->FOwner = this;
  // A component inserted under a designing owner becomes designing, together with everything it
  // owns.
  if (HasState(csDesigning)) AComponent->SetDesigning(true);
  // Notification goes out only after the child is listed and its FOwner is set.
  NotifyOwned(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
  if (AComponent == nullptr || AComponent->FOwner != this) return;
  // Listeners are told before the erase, while the component is still listed and owned.
  NotifyOwned(AComponent, opRemove);
  Erase(FComponents, AComponent);
  AComponent->FOwner = nullptr;
}

// Every component owned by this one hears about insertions and removals of its siblings,
// so that references between siblings (a chart sharing another chart's data) never dangle.
void TComponent::NotifyOwned(TComponent* AComponent, TOperation Operation) {
  Notification(AComponent, Operation);
  // A copy is iterated because a Notification handler may insert or remove components, which would
  // invalidate iterators over FComponents.
  const std::vector<TComponent*> Siblings = FComponents;
  for (TComponent* C : Siblings)
    if (C != AComponent) C->Notification(AComponent, Operation);
}

void TComponent::FreeNotification(TComponent* AComponent) {
  if (AComponent == nullptr || AComponent == this) return;
  // Only AComponent's list is searched. Both push_backs always happen together, so the two lists
  // stay mirrored and a repeated call adds nothing.
  if (std::find(AComponent->FFreeNotifies.begin(), AComponent->FFreeNotifies.end(), this) ==
      AComponent->FFreeNotifies.end()) {
    AComponent->FFreeNotifies.push_back(this);
    FFreeNotifies.push_back(AComponent);
  }
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) {
  if (AComponent == nullptr) return;
  // Erasing on both sides undoes the link that FreeNotification made; a pair that was never linked
  // is left unchanged.
  Erase(AComponent->FFreeNotifies, this);
  Erase(FFreeNotifies, AComponent);
}

void TComponent::SetDesigning(bool Value) {
  if (Value)
    FComponentState |= csDesigning;
  else
    FComponentState &= ~static_cast<TComponentState>(csDesigning);
  // Recurses depth-first over the whole owned subtree.
  for (TComponent* C : FComponents) C->SetDesigning(Value);
}

void TComponent::BeginLoading() { FComponentState |= csLoading | csReading; }

void TComponent::EndLoading() {
  FComponentState &= ~static_cast<TComponentState>(csLoading | csReading);
  // The flags are cleared before Loaded runs, so Loaded sees neither csLoading nor csReading.
  Loaded();
}

void TComponent::Loaded() {}

void TComponent::Notification(TComponent*, TOperation) {}

}  // namespace zyl
