#pragma once
// Base classes of every framework object.

namespace zyl {

/// Root of the class tree; owns nothing, exists for polymorphic deletion and casting.
class TObject {
public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;
};

/// An object whose state can be copied from another object with Assign.
class TPersistent : public TObject {
public:
  /// Copies the state of Source into this object. The default asks Source to do it
  /// (AssignTo); if neither side knows the other's class, an Exception is raised.
  virtual void Assign(const TPersistent* Source);

protected:
  /// Copies this object's state into Dest; the default raises an Exception.
  virtual void AssignTo(TPersistent* Dest) const;
};

}  // namespace zyl
