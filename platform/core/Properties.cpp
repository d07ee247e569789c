/*
 * Keeps a process-wide registry of TClassInfo entries and looks classes up by name
 * (case-insensitive) or by C++ type, each time with a linear search. Lookups on a class walk its
 * parent chain, so a derived class inherits its bases' properties and their Children and Adopt
 * hooks. NewClassInfo is the only place that adds entries, and it refuses a name or type that is
 * registered already. Entries are never removed, and each is kept behind its own unique_ptr, so
 * the pointers handed out stay valid as the registry grows.
 */
#include "platform/core/Properties.h"

#include "platform/core/AsciiText.h"
#include "platform/core/Exception.h"

#include <algorithm>

namespace zyl {

namespace {

std::vector<std::unique_ptr<TClassInfo>>& Registry() {
  // Built on first use, so a registration run during static initialisation still finds it.
  static std::vector<std::unique_ptr<TClassInfo>> Classes;
  return Classes;
}

// The number of registered ancestors, used to pick the most derived match.
int Depth(const TClassInfo& C) {
  int D = 0;
  for (const TClassInfo* P = C.Parent(); P != nullptr; P = P->Parent()) ++D;
  return D;
}

}  // namespace

const TClassInfo& TPropInfo::SubClass() const {
  const TClassInfo* C = ClassInfoOf(SubType);
  if (C == nullptr) throw Exception("The class of property " + Name + " is not registered");
  return *C;
}

bool TClassInfo::InheritsFrom(const TClassInfo& Other) const {
  for (const TClassInfo* C = this; C != nullptr; C = C->FParent)
    if (C == &Other) return true;
  return false;
}

TComponent* TClassInfo::Create(TComponent* AOwner) const {
  if (!FFactory) throw Exception("Cannot create an instance of class " + FClassName);
  return FFactory(AOwner);
}

// A class that registers a property of its base again (with another default, or not
// stored) replaces the base's entry in place.
std::vector<const TPropInfo*> TClassInfo::Properties() const {
  std::vector<const TPropInfo*> Result;
  if (FParent != nullptr) Result = FParent->Properties();
  for (const auto& P : FProperties) {
    auto Same = std::find_if(Result.begin(), Result.end(), [&](const TPropInfo* Q) { return SameTextAscii(Q->Name, P->Name); });
    if (Same != Result.end())
      *Same = P.get();
    else
      Result.push_back(P.get());
  }
  return Result;
}

const TPropInfo* TClassInfo::FindProperty(std::string_view Name) const {
  // Searches the class itself first, so a property it registers again wins, as in Properties.
  for (const TClassInfo* C = this; C != nullptr; C = C->FParent)
    for (const auto& P : C->FProperties)
      if (SameTextAscii(P->Name, Name)) return P.get();
  return nullptr;
}

std::vector<TComponent*> TClassInfo::Children(TComponent& Self, TComponent& Root) const {
  // The nearest class up the chain that has a hook decides.
  for (const TClassInfo* C = this; C != nullptr; C = C->FParent)
    if (C->FChildren) return C->FChildren(Self, Root);
  std::vector<TComponent*> Result;
  // By default only the root has children, namely its owned components, so they are all written
  // directly inside the root.
  if (&Self == &Root)
    for (int I = 0; I < Root.ComponentCount(); ++I) Result.push_back(Root.Components(I));
  return Result;
}

void TClassInfo::Adopt(TComponent& Self, TComponent& Child) const {
  // Without a hook anywhere up the chain, nothing happens and the child stays only owned by the
  // root.
  for (const TClassInfo* C = this; C != nullptr; C = C->FParent)
    if (C->FAdopt) {
      C->FAdopt(Self, Child);
      return;
    }
}

TClassInfo& NewClassInfo(std::string ClassName, const TClassInfo* Parent, std::type_index Type,
                         std::function<bool(const TPersistent&)> IsInstance) {
  for (const auto& C : Registry())
    if (SameTextAscii(C->FClassName, ClassName) || C->Type() == Type)
      throw Exception("Class " + ClassName + " is already registered");
  auto Info = std::make_unique<TClassInfo>();
  Info->FClassName = std::move(ClassName);
  Info->FParent = Parent;
  Info->FType = Type;
  Info->FIsInstance = std::move(IsInstance);
  Registry().push_back(std::move(Info));
  return *Registry().back();
}

const TClassInfo* FindClass(std::string_view ClassName) {
  for (const auto& C : Registry())
    if (SameTextAscii(C->ClassName(), ClassName)) return C.get();
  return nullptr;
}

const TClassInfo* ClassInfoOf(std::type_index Type) {
  for (const auto& C : Registry())
    if (C->Type() == Type) return C.get();
  return nullptr;
}

const TClassInfo* ClassInfoOf(const TPersistent& Obj) {
  // An exact type match wins. Otherwise the deepest registered class the object is an instance of
  // wins: a TMyForm derived from a registered TForm gives TForm rather than TComponent. On a tie,
  // the earlier registration is kept.
  if (const TClassInfo* Exact = ClassInfoOf(std::type_index(typeid(Obj)))) return Exact;
  const TClassInfo* Best = nullptr;
  for (const auto& C : Registry())
    if (C->IsInstance(Obj) && (Best == nullptr || Depth(*C) > Depth(*Best))) Best = C.get();
  return Best;
}

void RegisterComponentClass() {
  // The static initialiser runs once, so later calls do nothing.
  static const bool Done = [] {
    RegisterClass<TComponent>("TComponent");
    return true;
  }();
  (void)Done;
}

}  // namespace zyl
