#pragma once
// Published properties: what a class offers to the form description writer and reader.
//
// Each class that can be stored in a form description is registered once with its name,
// its base class, an optional factory and its published properties. A property has a
// kind, a getter, a setter and a storage rule: written only when it differs from a
// declared default, always written, or never written.
//
//   RegisterClass<TPanel>("TPanel", "TCustomControl")
//       .String("Caption", &TPanel::Caption, &TPanel::SetCaption, std::string())
//       .Enum("Alignment", AlignmentNames, &TPanel::Alignment, &TPanel::SetAlignment, taCenter);

#include "platform/core/Exception.h"
#include "platform/core/TComponent.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <variant>
#include <vector>

namespace zyl {

class TClassInfo;

enum TPropKind {
  pkInteger,    ///< integral value, optionally written with identifiers (colours)
  pkDouble,     ///< floating value
  pkBoolean,    ///< True / False
  pkString,     ///< quoted text
  pkEnum,       ///< one name of a name table
  pkSet,        ///< [name, name, ...]: bit i set means name i is in the set
  pkStrings,    ///< a list of texts: ('one' 'two')
  pkComponent,  ///< reference to another component of the same form, by name
  pkObject,     ///< owned persistent sub-object whose own properties are written as Prop.Sub
};

/// A property value on its way between an object and a form description. Integers, enum
/// ordinals and set masks travel as int64; references as TComponent*.
using TPropValue = std::variant<std::int64_t, double, bool, std::string, std::vector<std::string>,
                                TComponent*>;

/// When a property is written.
enum TStoredRule {
  srDefault,  ///< only when the value differs from the declared default
  srAlways,   ///< always
  srNever,    ///< never (derived or transient state)
};

/// Maps integer values to identifiers, for properties such as colours that are stored by
/// name when they have one (clRed) and as a number otherwise.
struct TIdentMapEntry {
  std::int64_t Value;
  std::string_view Name;
};
using TIdentMap = std::span<const TIdentMapEntry>;

/// One published property of a class.
struct TPropInfo {
  std::string Name;
  TPropKind Kind = pkInteger;
  TStoredRule Stored = srAlways;
  TPropValue Default;                   ///< meaningful with srDefault
  std::int64_t Min = 0, Max = 0;        ///< pkInteger: the range of the C++ type
  std::vector<std::string> Names;       ///< pkEnum and pkSet: the name table
  TIdentMap Idents;                     ///< pkInteger: identifiers for some values
  std::type_index SubType = typeid(void);  ///< pkObject: class of the sub-object; pkComponent: referenced class
  std::function<TPropValue(const TPersistent&)> Get;
  std::function<void(TPersistent&, const TPropValue&)> Set;  ///< empty for pkObject
  /// pkObject: the sub-object itself, whose properties are read and written in place.
  std::function<TPersistent*(TPersistent&)> Object;
  /// pkComponent: whether a component may be assigned (it is of the referenced class).
  std::function<bool(const TComponent*)> Accepts;
  /// When set, the property (for pkObject: its sub-properties) is written only for
  /// objects on which it returns true.
  std::function<bool(const TPersistent&)> StoredWhen;

  /// The class of the sub-object of a pkObject property, or the referenced class of a
  /// pkComponent property; raises an Exception when that class was never registered.
  const TClassInfo& SubClass() const;
};

/// A registered class: its name, base, factory and published properties.
class TClassInfo {
public:
  using TFactory = std::function<TComponent*(TComponent* AOwner)>;
  using TChildren = std::function<std::vector<TComponent*>(TComponent& Self, TComponent& Root)>;
  using TAdopt = std::function<void(TComponent& Self, TComponent& Child)>;

  const std::string& ClassName() const { return FClassName; }
  const TClassInfo* Parent() const { return FParent; }
  /// The C++ class registered under this name.
  std::type_index Type() const { return FType; }
  bool InheritsFrom(const TClassInfo& Other) const;
  /// True when Obj is an instance of this class or of a class derived from it.
  bool IsInstance(const TPersistent& Obj) const { return FIsInstance(Obj); }

  /// Whether Create can make an instance (abstract classes and plain persistent objects
  /// cannot be created by name).
  bool CanCreate() const { return static_cast<bool>(FFactory); }
  /// A new instance owned by AOwner; raises an Exception when the class cannot be created.
  TComponent* Create(TComponent* AOwner) const;

  /// Every published property, those of the base classes first, each in registration
  /// order; a property registered again by a derived class takes the base's place.
  std::vector<const TPropInfo*> Properties() const;
  /// The property of this name (case-insensitive), searching the base classes, or nullptr.
  const TPropInfo* FindProperty(std::string_view Name) const;

  /// The components written as nested objects inside Self when Root is being written.
  /// Unless a class says otherwise, the root's owned components are its children.
  std::vector<TComponent*> Children(TComponent& Self, TComponent& Root) const;
  /// Called when the reader created Child inside Self's block (controls take it as child).
  void Adopt(TComponent& Self, TComponent& Child) const;

private:
  template <class C>
  friend class TClassRegistrar;
  friend TClassInfo& NewClassInfo(std::string, const TClassInfo*, std::type_index,
                                  std::function<bool(const TPersistent&)>);

  std::string FClassName;
  const TClassInfo* FParent = nullptr;
  std::type_index FType = typeid(void);
  std::function<bool(const TPersistent&)> FIsInstance;
  TFactory FFactory;
  TChildren FChildren;
  TAdopt FAdopt;
  std::vector<std::unique_ptr<TPropInfo>> FProperties;
};

/// The registered class of this name (case-insensitive), or nullptr.
const TClassInfo* FindClass(std::string_view ClassName);
/// The registered class that describes Obj best: its own class when registered, otherwise
/// the most derived registered base (a program's own form class is stored as TForm).
/// nullptr when none fits.
const TClassInfo* ClassInfoOf(const TPersistent& Obj);
/// The registered class of a C++ type, or nullptr.
const TClassInfo* ClassInfoOf(std::type_index Type);

/// Creates the entry of a class; raises an Exception when the name or the C++ class is
/// registered already. Used through RegisterClass.
TClassInfo& NewClassInfo(std::string ClassName, const TClassInfo* Parent, std::type_index Type,
                         std::function<bool(const TPersistent&)> IsInstance);

/// Declares the published properties of class C. Getters are callables taking const C&
/// (member functions work), setters callables taking C& and the value.
template <class C>
class TClassRegistrar {
  // The value type a getter returns.
  template <class G>
  using ValueType = std::remove_cvref_t<std::invoke_result_t<G, const C&>>;

public:
  TClassRegistrar(TClassInfo& Info) : FInfo(Info) {}

  /// Integral property (any integer type). Without a default it is always written.
  template <class G, class S>
  TClassRegistrar& Integer(std::string Name, G Get, S Set,
                           std::optional<std::int64_t> Default = std::nullopt,
                           TIdentMap Idents = {}) {
    using T = ValueType<G>;
    static_assert(std::is_integral_v<T>);
    TPropInfo& P = Add(std::move(Name), pkInteger, Default.has_value());
    if (Default) P.Default = *Default;
    P.Min = static_cast<std::int64_t>(std::numeric_limits<T>::min());
    P.Max = std::cmp_greater(std::numeric_limits<T>::max(), std::numeric_limits<std::int64_t>::max())
                ? std::numeric_limits<std::int64_t>::max()
                : static_cast<std::int64_t>(std::numeric_limits<T>::max());
    P.Idents = Idents;
    P.Get = [Get](const TPersistent& O) -> TPropValue {
      return static_cast<std::int64_t>(std::invoke(Get, static_cast<const C&>(O)));
    };
    P.Set = [Set](TPersistent& O, const TPropValue& V) {
      std::invoke(Set, static_cast<C&>(O), static_cast<T>(std::get<std::int64_t>(V)));
    };
    return *this;
  }

  template <class G, class S>
  TClassRegistrar& Double(std::string Name, G Get, S Set,
                          std::optional<double> Default = std::nullopt) {
    TPropInfo& P = Add(std::move(Name), pkDouble, Default.has_value());
    if (Default) P.Default = *Default;
    P.Get = [Get](const TPersistent& O) -> TPropValue {
      return static_cast<double>(std::invoke(Get, static_cast<const C&>(O)));
    };
    P.Set = [Set](TPersistent& O, const TPropValue& V) {
      std::invoke(Set, static_cast<C&>(O), static_cast<ValueType<G>>(std::get<double>(V)));
    };
    return *this;
  }

  template <class G, class S>
  TClassRegistrar& Boolean(std::string Name, G Get, S Set, std::optional<bool> Default = std::nullopt) {
    TPropInfo& P = Add(std::move(Name), pkBoolean, Default.has_value());
    if (Default) P.Default = *Default;
    P.Get = [Get](const TPersistent& O) -> TPropValue {
      return static_cast<bool>(std::invoke(Get, static_cast<const C&>(O)));
    };
    P.Set = [Set](TPersistent& O, const TPropValue& V) {
      std::invoke(Set, static_cast<C&>(O), std::get<bool>(V));
    };
    return *this;
  }

  template <class G, class S>
  TClassRegistrar& String(std::string Name, G Get, S Set,
                          std::optional<std::string> Default = std::nullopt) {
    TPropInfo& P = Add(std::move(Name), pkString, Default.has_value());
    if (Default) P.Default = *Default;
    P.Get = [Get](const TPersistent& O) -> TPropValue {
      return std::string(std::invoke(Get, static_cast<const C&>(O)));
    };
    P.Set = [Set](TPersistent& O, const TPropValue& V) {
      std::invoke(Set, static_cast<C&>(O), std::get<std::string>(V));
    };
    return *this;
  }

  /// Enumeration property; Names lists the value names in ordinal order.
  template <class G, class S>
  TClassRegistrar& Enum(std::string Name, std::span<const std::string_view> Names, G Get, S Set,
                        std::optional<ValueType<G>> Default = std::nullopt) {
    using E = ValueType<G>;
    TPropInfo& P = Add(std::move(Name), pkEnum, Default.has_value());
    if (Default) P.Default = static_cast<std::int64_t>(*Default);
    P.Names.assign(Names.begin(), Names.end());
    P.Get = [Get](const TPersistent& O) -> TPropValue {
      return static_cast<std::int64_t>(std::invoke(Get, static_cast<const C&>(O)));
    };
    P.Set = [Set](TPersistent& O, const TPropValue& V) {
      std::invoke(Set, static_cast<C&>(O), static_cast<E>(std::get<std::int64_t>(V)));
    };
    return *this;
  }

  /// Set property: Get returns and Set takes a bit mask in which bit i stands for Names[i].
  template <class G, class S>
  TClassRegistrar& Set(std::string Name, std::span<const std::string_view> Names, G Get, S Set,
                       std::optional<std::uint64_t> Default = std::nullopt) {
    TPropInfo& P = Add(std::move(Name), pkSet, Default.has_value());
    if (Default) P.Default = static_cast<std::int64_t>(*Default);
    P.Names.assign(Names.begin(), Names.end());
    P.Get = [Get](const TPersistent& O) -> TPropValue {
      return static_cast<std::int64_t>(std::invoke(Get, static_cast<const C&>(O)));
    };
    P.Set = [Set](TPersistent& O, const TPropValue& V) {
      std::invoke(Set, static_cast<C&>(O), static_cast<std::uint64_t>(std::get<std::int64_t>(V)));
    };
    return *this;
  }

  /// List of texts; an empty list counts as the default and is not written.
  template <class G, class S>
  TClassRegistrar& Strings(std::string Name, G Get, S Set) {
    TPropInfo& P = Add(std::move(Name), pkStrings, true);
    P.Default = std::vector<std::string>();
    P.Get = [Get](const TPersistent& O) -> TPropValue {
      return std::vector<std::string>(std::invoke(Get, static_cast<const C&>(O)));
    };
    P.Set = [Set](TPersistent& O, const TPropValue& V) {
      std::invoke(Set, static_cast<C&>(O), std::get<std::vector<std::string>>(V));
    };
    return *this;
  }

  /// Reference to a component of class R; written by name, unset (nullptr) not written.
  template <class R, class G, class S>
  TClassRegistrar& Reference(std::string Name, G Get, S Set) {
    TPropInfo& P = Add(std::move(Name), pkComponent, true);
    P.Default = static_cast<TComponent*>(nullptr);
    P.Get = [Get](const TPersistent& O) -> TPropValue {
      return static_cast<TComponent*>(std::invoke(Get, static_cast<const C&>(O)));
    };
    P.Set = [Set](TPersistent& O, const TPropValue& V) {
      std::invoke(Set, static_cast<C&>(O), dynamic_cast<R*>(std::get<TComponent*>(V)));
    };
    P.SubType = typeid(R);
    P.Accepts = [](const TComponent* X) { return X == nullptr || dynamic_cast<const R*>(X) != nullptr; };
    return *this;
  }

  /// Owned sub-object of class R (registered separately); Get returns it (R* or R&).
  template <class R, class G>
  TClassRegistrar& Object(std::string Name, G Get) {
    TPropInfo& P = Add(std::move(Name), pkObject, false);
    P.SubType = typeid(R);
    P.Object = [Get](TPersistent& O) -> TPersistent* {
      if constexpr (std::is_pointer_v<std::invoke_result_t<G, C&>>)
        return std::invoke(Get, static_cast<C&>(O));
      else
        return &std::invoke(Get, static_cast<C&>(O));
    };
    return *this;
  }

  /// Marks the property added last as never written (it is still read).
  TClassRegistrar& NotStored() {
    FInfo.FProperties.back()->Stored = srNever;
    return *this;
  }

  /// Writes the property added last only for objects for which Fn (taking const C&)
  /// returns true.
  template <class F>
  TClassRegistrar& StoredWhen(F Fn) {
    FInfo.FProperties.back()->StoredWhen = [Fn](const TPersistent& O) { return Fn(static_cast<const C&>(O)); };
    return *this;
  }

  /// Which components are written nested inside an instance (see TClassInfo::Children).
  TClassRegistrar& Children(TClassInfo::TChildren Fn) {
    FInfo.FChildren = std::move(Fn);
    return *this;
  }
  /// What happens to a component read inside an instance's block (see TClassInfo::Adopt).
  TClassRegistrar& Adopt(TClassInfo::TAdopt Fn) {
    FInfo.FAdopt = std::move(Fn);
    return *this;
  }

  /// How the reader creates an instance by class name (set by RegisterClass for
  /// components constructible from an owner).
  TClassRegistrar& Factory(TClassInfo::TFactory Fn) {
    FInfo.FFactory = std::move(Fn);
    return *this;
  }

  const TClassInfo& Info() const { return FInfo; }

private:
  TPropInfo& Add(std::string Name, TPropKind Kind, bool HasDefault) {
    auto P = std::make_unique<TPropInfo>();
    P->Name = std::move(Name);
    P->Kind = Kind;
    P->Stored = HasDefault ? srDefault : srAlways;
    FInfo.FProperties.push_back(std::move(P));
    return *FInfo.FProperties.back();
  }

  TClassInfo& FInfo;
};

/// Registers class C under ClassName with the registered class ParentName as its base
/// (empty for none). Components with a constructor C(TComponent*) can then be created by
/// name. A name or C++ class registered twice raises an Exception, so each module
/// registers its classes from one function that runs once.
template <class C>
TClassRegistrar<C> RegisterClass(std::string ClassName, std::string_view ParentName = {}) {
  const TClassInfo* Parent = nullptr;
  if (!ParentName.empty()) {
    Parent = FindClass(ParentName);
    if (Parent == nullptr)
      throw Exception("Class " + std::string(ParentName) + " must be registered before " + ClassName);
  }
  TClassInfo& Info = NewClassInfo(std::move(ClassName), Parent, typeid(C), [](const TPersistent& O) {
    return dynamic_cast<const C*>(&O) != nullptr;
  });
  TClassRegistrar<C> R(Info);
  if constexpr (std::is_base_of_v<TComponent, C> && std::is_constructible_v<C, TComponent*> &&
                !std::is_abstract_v<C>)
    R.Factory([](TComponent* AOwner) -> TComponent* { return new C(AOwner); });
  return R;
}

/// Registers the component model's own base class TComponent (idempotent). Every other
/// registration function calls it first.
void RegisterComponentClass();

}  // namespace zyl
