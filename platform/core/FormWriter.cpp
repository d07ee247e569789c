/*
 * Writes a component and the components nested in it as a form description that FormReader can
 * read back: an "object Name: TClass" header, one "Path = value" line per stored property, the
 * nested blocks and "end", indented two spaces per level. TClassInfo::Children decides which
 * components are nested. Storage rules and StoredWhen filter the properties, and sub-object
 * properties appear as dotted paths. An unregistered class or a name that is not an identifier
 * raises an Exception.
 */
#include "platform/core/Exception.h"
#include "platform/core/FormDescription.h"
#include "platform/core/FormParser.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <sstream>

namespace zyl {

namespace {

// Special values become the identifiers the reader maps back. For others, to_chars without a
// precision gives the shortest text that reads back as the same double, such as "0.1".
std::string FormatDouble(double V) {
  if (std::isnan(V)) return "NAN";
  if (std::isinf(V)) return V > 0 ? "INF" : "NEGINF";
  char Buf[64];
  const auto R = std::to_chars(Buf, Buf + sizeof Buf, V);
  return std::string(Buf, R.ptr);
}

std::string FormatInteger(const TPropInfo& P, std::int64_t V) {
  // A value with a name in the identifier map is written by name; when two entries share a value,
  // the first one wins.
  for (const TIdentMapEntry& E : P.Idents)
    if (E.Value == V) return std::string(E.Name);
  return std::to_string(V);
}

class TWriter {
public:
  explicit TWriter(TComponent& Root) : FRoot(Root) {}

  std::string Run() {
    Object(FRoot, 0);
    return FOut.str();
  }

private:
  static const TClassInfo& InfoOf(const TPersistent& O, const std::string& What) {
    const TClassInfo* Info = ClassInfoOf(O);
    if (Info == nullptr) throw Exception("Cannot write " + What + ": its class is not registered");
    return *Info;
  }

  // Names are written bare, so they must read back as the same identifier.
  static void CheckName(const std::string& Name) {
    // An empty name is allowed for an unnamed object. Otherwise it must start with a letter or '_'
    // and go on with letters, digits or '_': "Button1" passes, "1Button" and "My Button" fail.
    bool Valid = Name.empty() || (std::isalpha(static_cast<unsigned char>(Name[0])) || Name[0] == '_');
    for (const char Ch : Name) Valid = Valid && (std::isalnum(static_cast<unsigned char>(Ch)) || Ch == '_');
    if (!Valid || Name == "nil") throw Exception("Cannot write component name '" + Name + "': not an identifier");
  }

  void Object(TComponent& C, int Indent) {
    CheckName(C.Name());
    const TClassInfo& Info = InfoOf(C, "component " + C.Name());
    const std::string Pad(static_cast<std::size_t>(Indent), ' ');
    // An unnamed object is written as "object TClass", with no colon.
    FOut << Pad << "object " << (C.Name().empty() ? "" : C.Name() + ": ") << Info.ClassName() << '\n';
    Properties(C, Info, "", Indent + 2);
    for (TComponent* Child : Info.Children(C, FRoot)) Object(*Child, Indent + 2);
    FOut << Pad << "end\n";
  }

  void Properties(TPersistent& O, const TClassInfo& Info, const std::string& Prefix, int Indent) {
    for (const TPropInfo* P : Info.Properties()) {
      // Tested before the kind, so for a pkObject property it hides all of its sub-properties.
      if (P->StoredWhen && !P->StoredWhen(O)) continue;
      if (P->Kind == pkObject) {
        // Sub-properties go at the same indent, prefixed with "Font." for example. A null
        // sub-object writes nothing.
        if (TPersistent* Sub = P->Object(O)) Properties(*Sub, P->SubClass(), Prefix + P->Name + ".", Indent);
        continue;
      }
      if (P->Stored == srNever) continue;
      const TPropValue V = P->Get(O);
      // Compares the whole variant, so an empty list of strings and an unset reference, whose
      // defaults are empty and nullptr, are left out.
      if (P->Stored == srDefault && V == P->Default) continue;
      std::string Text;
      if (!Format(*P, V, Indent, Text)) continue;
      FOut << std::string(static_cast<std::size_t>(Indent), ' ') << Prefix << P->Name << " = " << Text << '\n';
    }
  }

  // False when the value cannot be written (a reference outside the form).
  bool Format(const TPropInfo& P, const TPropValue& V, int Indent, std::string& Text) const {
    switch (P.Kind) {
      case pkInteger: Text = FormatInteger(P, std::get<std::int64_t>(V)); return true;
      case pkDouble: Text = FormatDouble(std::get<double>(V)); return true;
      case pkBoolean: Text = std::get<bool>(V) ? "True" : "False"; return true;
      case pkString: Text = QuoteFormString(std::get<std::string>(V)); return true;
      case pkEnum: {
        const std::int64_t I = std::get<std::int64_t>(V);
        // An ordinal outside the name table is written as a number.
        Text = I >= 0 && I < static_cast<std::int64_t>(P.Names.size()) ? P.Names[static_cast<std::size_t>(I)]
                                                                      : std::to_string(I);
        return true;
      }
      case pkSet: {
        const auto Mask = static_cast<std::uint64_t>(std::get<std::int64_t>(V));
        Text = "[";
        for (std::size_t I = 0; I < P.Names.size() && I < 64; ++I)
          if ((Mask >> I) & 1u) Text += (Text.size() > 1 ? ", " : "") + P.Names[I];
        Text += "]";
        return true;
      }
      case pkStrings: {
        const auto& Items = std::get<std::vector<std::string>>(V);
        if (Items.empty()) {
          Text = "()";
          return true;
        }
        const std::string Pad(static_cast<std::size_t>(Indent + 2), ' ');
        Text = "(";
        // Each text goes on its own line, indented two spaces deeper than the property.
        for (const std::string& S : Items) Text += "\n" + Pad + QuoteFormString(S);
        Text += ")";
        return true;
      }
      case pkComponent: {
        const TComponent* C = std::get<TComponent*>(V);
        if (C == nullptr) {
          Text = "nil";
          return true;
        }
        // Only the root or a named component it owns directly can be written, since those are the
        // only names the reader resolves without the text. Any other reference leaves the property
        // out.
        if (C->Name().empty() || (C != &FRoot && C->Owner() != &FRoot)) return false;
        Text = C->Name();
        return true;
      }
      case pkObject: break;
    }
    return false;
  }

  TComponent& FRoot;
  std::ostringstream FOut;
};

}  // namespace

std::string WriteComponentText(TComponent& Root) { return TWriter(Root).Run(); }

}  // namespace zyl
