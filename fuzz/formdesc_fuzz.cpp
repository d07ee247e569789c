// Feeds arbitrary text to the form description reader. Any input must end in a complete
// component tree or an Exception, never a crash, a leak or unbounded work.
#include "platform/core/Exception.h"
#include "platform/core/FormDescription.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace {

using namespace zyl;

// The enumerators are listed in ShapeNames in the same order; the Shape enum property and the
// Style set property both use these names.
enum TShape { shNone, shBox, shRound };
constexpr std::array<std::string_view, 3> ShapeNames{"shNone", "shBox", "shRound"};
// Lets the Color integer property also be written as clRed or clBlack instead of a number.
constexpr std::array<TIdentMapEntry, 2> ColorIdents{{{0xFF, "clRed"}, {0, "clBlack"}}};

// A nested persistent object reached through the Font property; its initial size of 9 equals the
// default registered for Size.
class TFuzzFont : public TPersistent {
public:
  int Size() const { return FSize; }
  void SetSize(int V) { FSize = V; }

private:
  int FSize = 9;
};

// One property of every kind, so every conversion path of the reader is reachable.
class TFuzzItem : public TComponent {
public:
  using TComponent::TComponent;
  int Left() const { return FLeft; }
  void SetLeft(int V) { FLeft = V; }
  double Scale() const { return FScale; }
  void SetScale(double V) { FScale = V; }
  bool Visible() const { return FVisible; }
  void SetVisible(bool V) { FVisible = V; }
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& V) { FCaption = V; }
  TShape Shape() const { return FShape; }
  void SetShape(TShape V) { FShape = V; }
  std::uint64_t Style() const { return FStyle; }
  void SetStyle(std::uint64_t V) { FStyle = V; }
  const std::vector<std::string>& Items() const { return FItems; }
  void SetItems(const std::vector<std::string>& V) { FItems = V; }
  TFuzzItem* Link() const { return FLink; }
  // The free notification on the old link is removed before the new one is registered, so that
  // only the current link's destruction reaches Notification.
  void SetLink(TFuzzItem* V) {
    if (FLink != nullptr) RemoveFreeNotification(FLink);
    FLink = V;
    if (V != nullptr) FreeNotification(V);
  }
  std::int32_t Color() const { return FColor; }
  void SetColor(std::int32_t V) { FColor = V; }
  TFuzzFont& Font() { return FFont; }

protected:
  // Clears FLink when the linked component goes away, so Link never returns a destroyed component.
  void Notification(TComponent* C, TOperation Op) override {
    if (Op == opRemove && C == FLink) FLink = nullptr;
  }

private:
  int FLeft = 0;
  double FScale = 1;
  bool FVisible = true;
  std::string FCaption;
  TShape FShape = shNone;
  std::uint64_t FStyle = 0;
  std::vector<std::string> FItems;
  TFuzzItem* FLink = nullptr;
  std::int32_t FColor = 0;
  TFuzzFont FFont;
};

// Each default passed here equals the field's initializer, so writing does not depend on a
// mismatch between the registered default and the initial state.
bool Register() {
  RegisterComponentClass();
  RegisterClass<TFuzzFont>("TFuzzFont").Integer("Size", &TFuzzFont::Size, &TFuzzFont::SetSize, 9);
  RegisterClass<TFuzzItem>("TFuzzItem", "TComponent")
      .Integer("Left", &TFuzzItem::Left, &TFuzzItem::SetLeft, 0)
      .Double("Scale", &TFuzzItem::Scale, &TFuzzItem::SetScale, 1.0)
      .Boolean("Visible", &TFuzzItem::Visible, &TFuzzItem::SetVisible, true)
      .String("Caption", &TFuzzItem::Caption, &TFuzzItem::SetCaption, std::string())
      .Enum("Shape", ShapeNames, &TFuzzItem::Shape, &TFuzzItem::SetShape, shNone)
      .Set("Style", ShapeNames, &TFuzzItem::Style, &TFuzzItem::SetStyle, 0)
      .Strings("Items", &TFuzzItem::Items, &TFuzzItem::SetItems)
      .Reference<TFuzzItem>("Link", &TFuzzItem::Link, &TFuzzItem::SetLink)
      .Integer("Color", &TFuzzItem::Color, &TFuzzItem::SetColor, 0, ColorIdents)
      .Object<TFuzzFont>("Font", &TFuzzItem::Font);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  // The static local runs the registration once per process, before the first input is read.
  static const bool Registered = Register();
  (void)Registered;
  const std::string_view Text(reinterpret_cast<const char*>(Data), Size);
  try {
    const auto Root = CreateComponentFromText(Text);
    // What was read must write and read back.
    const std::string Written = WriteComponentText(*Root);
    const auto Again = CreateComponentFromText(Written);
    // __builtin_trap ends the run at once, so the fuzzer reports this input as a crash.
    if (WriteComponentText(*Again) != Written) __builtin_trap();
  } catch (const Exception&) {
  }
  return 0;
}
