#pragma once
// The component model: ownership, names, state flags and removal notifications.

#include "platform/core/TObject.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zyl {

/// State flags of a component, combined in TComponentState.
enum TComponentStateFlag : std::uint32_t {
  csLoading = 1u << 0,     ///< properties are being read from a form description
  csReading = 1u << 1,     ///< the reader is inside this component's block
  csDesigning = 1u << 2,   ///< the component lives in a designer, not in a running program
  csDestroying = 1u << 3,  ///< the destructor has started
};
using TComponentState = std::uint32_t;

enum TOperation { opInsert, opRemove };

/// A component is owned by another component (or by the caller when the owner is nullptr),
/// has a Name unique among its owner's components, and is told through Notification when a
/// component it owns or has asked to watch (FreeNotification) goes away.
class TComponent : public TPersistent {
public:
  /// AOwner takes ownership and frees this component in its own destructor; with nullptr
  /// the caller owns it.
  explicit TComponent(TComponent* AOwner);
  /// Frees every owned component (last inserted first) and tells the watchers.
  ~TComponent() override;

  const std::string& Name() const { return FName; }
  /// Renames the component. Raises an Exception when the owner already has another
  /// component of the same name (names compare case-insensitively; empty names may repeat).
  void SetName(const std::string& NewName);

  TComponent* Owner() const { return FOwner; }
  TComponentState ComponentState() const { return FComponentState; }
  bool HasState(TComponentStateFlag Flag) const { return (FComponentState & Flag) != 0; }

  int ComponentCount() const { return static_cast<int>(FComponents.size()); }
  /// The owned component at Index (0-based), or nullptr when out of range.
  TComponent* Components(int Index) const;
  /// The owned component with this name (case-insensitive), or nullptr.
  TComponent* FindComponent(const std::string& AName) const;

  /// Moves ownership of AComponent to this component.
  void InsertComponent(TComponent* AComponent);
  /// Gives up ownership of AComponent; the caller owns it afterwards.
  void RemoveComponent(TComponent* AComponent);

  /// Asks to be told (Notification with opRemove) when AComponent is destroyed, although
  /// this component does not own it. The link is mutual and undone by either destructor.
  void FreeNotification(TComponent* AComponent);
  void RemoveFreeNotification(TComponent* AComponent);

  /// Sets or clears designing state on this component and all it owns.
  void SetDesigning(bool Value);

  /// Marks the start and end of reading a form description; EndLoading calls Loaded.
  void BeginLoading();
  void EndLoading();

protected:
  /// Called after all properties were read from a form description.
  virtual void Loaded();
  /// Called when AComponent (owned or watched) is inserted or is about to be removed.
  virtual void Notification(TComponent* AComponent, TOperation Operation);

private:
  void NotifyOwned(TComponent* AComponent, TOperation Operation);

  std::string FName;
  TComponent* FOwner = nullptr;
  TComponentState FComponentState = 0;
  std::vector<TComponent*> FComponents;
  std::vector<TComponent*> FFreeNotifies;
};

}  // namespace zyl
