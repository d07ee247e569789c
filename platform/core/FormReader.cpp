/*
 * Reads a form description into components in three stages: ParseFormDescription turns the text
 * into a tree, TPlanner checks that tree against the class registry and turns every value into a
 * typed TPropValue or a pending component name, and TApplier creates the missing components and
 * assigns the values. All class, name, property and value checks finish before any component is
 * created, renamed or set. Names are collected over the whole tree first, so a reference may point
 * to an object further down the text. ReadComponentText fills an existing root and reuses
 * components it already owns by name; CreateComponentFromText creates the root from the top-level
 * class.
 */
#include "platform/core/AsciiText.h"
#include "platform/core/Exception.h"
#include "platform/core/FormDescription.h"
#include "platform/core/FormParser.h"

#include <algorithm>
#include <limits>

namespace zyl {

namespace {

// Every planning error goes through here, so its message starts with "Line N:" like those of the
// parser.
[[noreturn]] void Fail(int Line, const std::string& What) {
  throw Exception("Line " + std::to_string(Line) + ": " + What);
}

// A property assignment whose path and value were checked against the classes.
struct TPlannedProperty {
  std::vector<const TPropInfo*> Path;  // pkObject steps, then the property set
  TPropValue Value;
  // Empty for a nil reference, which is stored as a nullptr Value instead.
  std::string Reference;  // pkComponent: the name to look up once every object exists
  int Line = 0;
};

// An object block checked against the registry; Instance is filled while applying.
struct TPlannedObject {
  const TFormObject* Source = nullptr;
  const TClassInfo* Info = nullptr;
  // Set only when reading into an existing root that already has a component of this name; it is
  // then reused instead of created.
  TComponent* Existing = nullptr;
  TComponent* Instance = nullptr;
  std::vector<TPlannedProperty> Properties;
  std::vector<TPlannedObject> Children;
};

class TPlanner {
public:
  TPlanner(const TFormObject& Tree, TComponent* Root) : FTree(Tree), FRoot(Root) {}

  // The top-level block is checked on its own. When reading into FRoot, that component must be an
  // instance of the written class. Otherwise the class must have a factory.
  TPlannedObject Run() {
    TPlannedObject Plan;
    Plan.Source = &FTree;
    Plan.Info = FindClass(FTree.ClassName);
    if (Plan.Info == nullptr) Fail(FTree.Line, "class " + FTree.ClassName + " is not registered");
    if (FRoot != nullptr) {
      if (!Plan.Info->IsInstance(*FRoot)) {
        const TClassInfo* Actual = ClassInfoOf(*FRoot);
        Fail(FTree.Line, "class " + FTree.ClassName + " does not match the component read into (" +
                             (Actual != nullptr ? Actual->ClassName() : std::string("unregistered")) + ")");
      }
      Plan.Existing = FRoot;
    } else if (!Plan.Info->CanCreate()) {
      Fail(FTree.Line, "class " + FTree.ClassName + " cannot be created");
    }
    // The root's name is kept apart from FNames, so a reference to it can still be recognised.
    FRootName = FTree.Name;
    // Must run before Fill, because CheckReference looks names up in FNames.
    CollectNames(FTree, true);
    Fill(Plan);
    return Plan;
  }

private:
  // Every class and name is known before any property is checked, so that a reference
  // may point to an object further down the text.
  void CollectNames(const TFormObject& O, bool IsRoot) {
    // "nil" is the value of an empty reference, so a component of that name could never be
    // referenced.
    if (SameTextAscii(O.Name, "nil")) Fail(O.Line, "nil cannot name a component");
    if (!IsRoot && FindClass(O.ClassName) == nullptr) Fail(O.Line, "class " + O.ClassName + " is not registered");
    if (!IsRoot && !O.Name.empty()) {
      // Linear and case-insensitive, so "Button1" and "BUTTON1" count as the same name.
      for (const auto& [Name, Obj] : FNames)
        if (SameTextAscii(Name, O.Name)) Fail(O.Line, "duplicate component name " + O.Name);
      FNames.emplace_back(O.Name, &O);
    }
    for (const TFormObject& C : O.Children) CollectNames(C, false);
  }

  void Fill(TPlannedObject& Plan) {
    for (const TFormProperty& P : Plan.Source->Properties) Plan.Properties.push_back(Property(*Plan.Info, P));
    for (const TFormObject& C : Plan.Source->Children) {
      TPlannedObject Child;
      Child.Source = &C;
      Child.Info = FindClass(C.ClassName);
      if (Child.Info == nullptr) Fail(C.Line, "class " + C.ClassName + " is not registered");
      // Only a named block can match a component the existing root already owns; an unnamed one is
      // always created.
      if (FRoot != nullptr && !C.Name.empty()) Child.Existing = FRoot->FindComponent(C.Name);
      if (Child.Existing != nullptr && !Child.Info->IsInstance(*Child.Existing))
        Fail(C.Line, "component " + C.Name + " exists already with another class than " + C.ClassName);
      if (Child.Existing == nullptr && !Child.Info->CanCreate())
        Fail(C.Line, "class " + C.ClassName + " cannot be created");
      Fill(Child);
      Plan.Children.push_back(std::move(Child));
    }
  }

  // Walks a dotted path one segment at a time. For "Font.Name", Font must be a pkObject property
  // of Info; its sub-class then becomes Class, and Name, the last segment, is converted.
  TPlannedProperty Property(const TClassInfo& Info, const TFormProperty& P) {
    TPlannedProperty Out;
    Out.Line = P.Line;
    const TClassInfo* Class = &Info;
    std::string_view Rest = P.Path;
    for (;;) {
      const std::size_t Dot = Rest.find('.');
      const std::string_view Segment = Rest.substr(0, Dot);
      const TPropInfo* Prop = Class->FindProperty(Segment);
      if (Prop == nullptr)
        Fail(P.Line, "unknown property " + std::string(Segment) + " of " + Class->ClassName());
      Out.Path.push_back(Prop);
      if (Dot == std::string_view::npos) {
        // A path that ends at a sub-object has no value of its own to set.
        if (Prop->Kind == pkObject) Fail(P.Line, "property " + P.Path + " is an object; set its properties");
        Convert(*Prop, P, Out);
        return Out;
      }
      if (Prop->Kind != pkObject) Fail(P.Line, "property " + std::string(Segment) + " has no sub-properties");
      Class = &Prop->SubClass();
      Rest = Rest.substr(Dot + 1);
    }
  }

  // Accepts only the value kinds that fit the property's kind and turns them into the TPropValue
  // its setter expects.
  void Convert(const TPropInfo& Prop, const TFormProperty& P, TPlannedProperty& Out) {
    const TFormValue& V = P.Value;
    auto Bad = [&](const std::string& What) { Fail(P.Line, "property " + P.Path + ": " + What); };
    switch (Prop.Kind) {
      case pkInteger:
        // An identifier is looked up in the property's identifier map, case-insensitively; the
        // mapped value is not range-checked.
        if (V.Kind == TFormValue::vkIdent) {
          for (const TIdentMapEntry& E : Prop.Idents)
            if (SameTextAscii(E.Name, V.Text)) {
              Out.Value = E.Value;
              return;
            }
          Bad("unknown identifier " + V.Text);
        }
        if (V.Kind != TFormValue::vkInteger) Bad("integer expected");
        // Min and Max are the range of the C++ type: for a std::uint8_t property, 300 is rejected.
        if (V.Integer < Prop.Min || V.Integer > Prop.Max) Bad("value " + std::to_string(V.Integer) + " out of range");
        Out.Value = V.Integer;
        return;
      case pkDouble:
        // Integers are widened, and the identifiers NAN, INF and NEGINF are the ones FormatDouble
        // writes.
        if (V.Kind == TFormValue::vkInteger) {
          Out.Value = static_cast<double>(V.Integer);
        } else if (V.Kind == TFormValue::vkFloat) {
          Out.Value = V.Float;
        } else if (V.Kind == TFormValue::vkIdent && SameTextAscii(V.Text, "NAN")) {
          Out.Value = std::numeric_limits<double>::quiet_NaN();
        } else if (V.Kind == TFormValue::vkIdent && SameTextAscii(V.Text, "INF")) {
          Out.Value = std::numeric_limits<double>::infinity();
        } else if (V.Kind == TFormValue::vkIdent && SameTextAscii(V.Text, "NEGINF")) {
          Out.Value = -std::numeric_limits<double>::infinity();
        } else {
          Bad("number expected");
        }
        return;
      case pkBoolean:
        if (V.Kind == TFormValue::vkIdent && SameTextAscii(V.Text, "True")) {
          Out.Value = true;
        } else if (V.Kind == TFormValue::vkIdent && SameTextAscii(V.Text, "False")) {
          Out.Value = false;
        } else {
          Bad("True or False expected");
        }
        return;
      case pkString:
        if (V.Kind != TFormValue::vkString) Bad("string expected");
        Out.Value = V.Text;
        return;
      case pkEnum:
        if (V.Kind == TFormValue::vkIdent) {
          // A name gives its position in Names as the ordinal.
          for (std::size_t I = 0; I < Prop.Names.size(); ++I)
            if (SameTextAscii(Prop.Names[I], V.Text)) {
              Out.Value = static_cast<std::int64_t>(I);
              return;
            }
          Bad("unknown value " + V.Text);
        }
        // A bare ordinal is also accepted: with three names, only 0, 1 and 2 pass.
        if (V.Kind != TFormValue::vkInteger || V.Integer < 0 ||
            V.Integer >= static_cast<std::int64_t>(Prop.Names.size()))
          Bad("one of its value names expected");
        Out.Value = V.Integer;
        return;
      case pkSet: {
        if (V.Kind != TFormValue::vkSet) Bad("set expected");
        std::uint64_t Mask = 0;
        // Each item sets the bit at its index in Names. With Names [A, B, C], [A, C] gives mask 5;
        // an empty set gives 0, and a repeated item sets the same bit again.
        for (const std::string& Item : V.Items) {
          std::size_t I = 0;
          while (I < Prop.Names.size() && !SameTextAscii(Prop.Names[I], Item)) ++I;
          // Names at index 64 or later have no bit in the 64-bit mask.
          if (I == Prop.Names.size() || I >= 64) Bad("unknown set element " + Item);
          Mask |= std::uint64_t{1} << I;
        }
        Out.Value = static_cast<std::int64_t>(Mask);
        return;
      }
      case pkStrings:
        if (V.Kind != TFormValue::vkList) Bad("list of strings expected");
        Out.Value = V.Items;
        return;
      case pkComponent:
        if (V.Kind != TFormValue::vkIdent) Bad("component name expected");
        if (SameTextAscii(V.Text, "nil")) {
          Out.Value = static_cast<TComponent*>(nullptr);
          return;
        }
        // The name is only checked here. It is kept as text and resolved in TApplier::Assign, once
        // every component exists.
        CheckReference(Prop, V.Text, P);
        Out.Reference = V.Text;
        return;
      case pkObject: break;
    }
    // Only pkObject reaches this, and Property already rejects a path that ends at one.
    Bad("cannot be set");
  }

  // The referenced component must be in the text, or already owned by the root, and of
  // the class the property takes.
  void CheckReference(const TPropInfo& Prop, const std::string& Name, const TFormProperty& P) {
    // Throws when the referenced class was never registered.
    const TClassInfo& Wanted = Prop.SubClass();
    const TFormObject* InText = SameTextAscii(Name, FRootName) ? &FTree : nullptr;
    for (const auto& [N, Obj] : FNames)
      if (SameTextAscii(N, Name)) InText = Obj;
    if (InText != nullptr) {
      // Never nullptr: Run and CollectNames have already rejected unregistered classes.
      const TClassInfo* Info = FindClass(InText->ClassName);
      // An existing root may be of a class derived from the written one, so its real class is
      // tested instead.
      const bool Fits = (InText == &FTree && FRoot != nullptr) ? Wanted.IsInstance(*FRoot) : Info->InheritsFrom(Wanted);
      if (!Fits)
        Fail(P.Line, "property " + P.Path + ": " + Name + " is not a " + Wanted.ClassName());
      return;
    }
    // A name that is not in the text may still name a component the existing root already owns.
    // Accepts tests that component's C++ class.
    const TComponent* Existing = FRoot != nullptr ? FRoot->FindComponent(Name) : nullptr;
    if (Existing == nullptr) Fail(P.Line, "property " + P.Path + ": unknown component " + Name);
    if (!Prop.Accepts(Existing)) Fail(P.Line, "property " + P.Path + ": " + Name + " is not a " + Wanted.ClassName());
  }

  const TFormObject& FTree;
  TComponent* FRoot;
  std::string FRootName;
  std::vector<std::pair<std::string, const TFormObject*>> FNames;
};

class TApplier {
public:
  explicit TApplier(TPlannedObject& Plan) : FPlan(Plan) {}

  // Creates the missing components, then sets every property under csLoading and calls
  // Loaded. The plan has been checked, so only a component's own constructor or setter
  // can fail here; then the components created so far are freed again.
  void Run(TComponent& Root) {
    // The root takes the text's name before loading starts.
    FPlan.Instance = &Root;
    if (!FPlan.Source->Name.empty() && Root.Name() != FPlan.Source->Name) Root.SetName(FPlan.Source->Name);
    Root.BeginLoading();
    // FLoading records every component given BeginLoading, so each one gets exactly one
    // EndLoading.
    FLoading.push_back(&Root);
    try {
      // Creating every component before assigning any property lets references resolve regardless
      // of their order in the text.
      for (TPlannedObject& C : FPlan.Children) Create(C, FPlan, Root);
      Assign(FPlan, Root);
    } catch (...) {
      // Created components are freed newest first. Values already assigned to the root and to
      // reused components stay set.
      for (auto It = FCreated.rbegin(); It != FCreated.rend(); ++It) delete *It;
      for (TComponent* C : FLoading)
        if (std::find(FCreated.begin(), FCreated.end(), C) == FCreated.end()) C->EndLoading();
      throw;
    }
    for (TComponent* C : FLoading) C->EndLoading();
  }

private:
  // Works depth first, parent before children.
  void Create(TPlannedObject& Plan, TPlannedObject& Parent, TComponent& Root) {
    if (Plan.Existing != nullptr) {
      Plan.Instance = Plan.Existing;
    } else {
      // Every new component is owned by Root, however deeply it is nested; the parent's Adopt
      // decides where it sits.
      Plan.Instance = Plan.Info->Create(&Root);
      FCreated.push_back(Plan.Instance);
      if (!Plan.Source->Name.empty()) Plan.Instance->SetName(Plan.Source->Name);
    }
    Plan.Instance->BeginLoading();
    FLoading.push_back(Plan.Instance);
    Parent.Info->Adopt(*Parent.Instance, *Plan.Instance);
    for (TPlannedObject& C : Plan.Children) Create(C, Plan, Root);
  }

  void Assign(TPlannedObject& Plan, TComponent& Root) {
    for (TPlannedProperty& P : Plan.Properties) {
      TPersistent* Target = Plan.Instance;
      // Follows the pkObject steps through their Object getters. When a sub-object is missing, the
      // property is skipped silently.
      for (std::size_t I = 0; I + 1 < P.Path.size() && Target != nullptr; ++I) Target = P.Path[I]->Object(*Target);
      if (Target == nullptr) continue;
      if (!P.Reference.empty())
        P.Value = SameTextAscii(P.Reference, Root.Name()) ? &Root : Root.FindComponent(P.Reference);
      P.Path.back()->Set(*Target, P.Value);
    }
    for (TPlannedObject& C : Plan.Children) Assign(C, Root);
  }

  TPlannedObject& FPlan;
  std::vector<TComponent*> FCreated;
  std::vector<TComponent*> FLoading;
};

}  // namespace

void ReadComponentText(std::string_view Text, TComponent& Root) {
  const TFormObject Tree = ParseFormDescription(Text);
  // Passing Root lets the planner match the root's class and reuse the components it already owns.
  TPlannedObject Plan = TPlanner(Tree, &Root).Run();
  TApplier(Plan).Run(Root);
}

std::unique_ptr<TComponent> CreateComponentFromText(std::string_view Text) {
  const TFormObject Tree = ParseFormDescription(Text);
  TPlannedObject Plan = TPlanner(Tree, nullptr).Run();
  // The planner checked CanCreate, so this gives an unowned root. The unique_ptr frees it if
  // applying throws, after TApplier has freed the children it created.
  std::unique_ptr<TComponent> Root(Plan.Info->Create(nullptr));
  TApplier(Plan).Run(*Root);
  return Root;
}

}  // namespace zyl
