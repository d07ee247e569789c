/*
 * Records a print job as bitmaps sized for A4 at FResolution dots per inch. BeginDoc starts the
 * first page, NewPage adds one, and Canvas draws on the newest page until EndDoc; the pages stay
 * readable afterwards and can be saved as PNG. FPrinting guards every step, and Abort discards the
 * whole job.
 */
#include "platform/ui/TPrinter.h"

#include "platform/core/Exception.h"
#include "platform/graphics/PngCodec.h"

#include <algorithm>
#include <cmath>

namespace zyl {

namespace {
// A4 paper size in millimetres.
constexpr double A4WidthMm = 210, A4HeightMm = 297;
}

TPrinter::TPrinter() = default;
TPrinter::~TPrinter() = default;

void TPrinter::SetResolution(int Value) {
  if (FPrinting) throw Exception("Cannot change the printer resolution while printing");
  // Kept between 10 and 1200 dots per inch.
  FResolution = std::clamp(Value, 10, 1200);
}

void TPrinter::SetOrientation(TPrinterOrientation Value) {
  if (FPrinting) throw Exception("Cannot change the printer orientation while printing");
  FOrientation = Value;
}

int TPrinter::PageWidth() const {
  const double Mm = FOrientation == poPortrait ? A4WidthMm : A4HeightMm;
  // Millimetres to inches, times dots per inch, rounded: portrait at 300 dpi gives 210 / 25.4 ×
  // 300 = 2480.3, so 2480 pixels wide.
  return static_cast<int>(std::lround(Mm / 25.4 * FResolution));
}

int TPrinter::PageHeight() const {
  const double Mm = FOrientation == poPortrait ? A4HeightMm : A4WidthMm;
  return static_cast<int>(std::lround(Mm / 25.4 * FResolution));
}

void TPrinter::BeginDoc() {
  if (FPrinting) throw Exception("Printing is already in progress");
  // A new job discards the pages of the previous one.
  FPages.clear();
  FAborted = false;
  FPrinting = true;
  StartPage();
}

void TPrinter::NewPage() {
  if (!FPrinting) throw Exception("Printer is not printing");
  StartPage();
}

void TPrinter::EndDoc() {
  if (!FPrinting) throw Exception("Printer is not printing");
  // Only the canvas is dropped; the pages stay readable.
  FCanvas.reset();
  FPrinting = false;
}

// Works whether or not a job is running, and leaves no pages.
void TPrinter::Abort() {
  FCanvas.reset();
  FPages.clear();
  FPrinting = false;
  FAborted = true;
}

TCanvas& TPrinter::Canvas() {
  if (!FPrinting) throw Exception("Printer is not printing");
  return *FCanvas;
}

const TBitmap& TPrinter::Pages(int Index) const {
  if (Index < 0 || Index >= PageCount()) throw Exception("Printed page " + std::to_string(Index) + " does not exist");
  return *FPages[static_cast<std::size_t>(Index)];
}

void TPrinter::SavePageAsPNG(int Index, const std::string& FileName) const { SavePngToFile(Pages(Index), FileName); }

// The canvas settings carry over from page to page, as on paper.
void TPrinter::StartPage() {
  FPages.push_back(std::make_unique<TBitmap>(PageWidth(), PageHeight()));
  auto Next = std::make_unique<TCanvas>(FPages.back().get());
  // Pen, brush and font come from the previous page's canvas; the first page starts with a new
  // canvas's defaults.
  if (FCanvas) {
    Next->Pen().Assign(&FCanvas->Pen());
    Next->Brush().Assign(&FCanvas->Brush());
    Next->Font().Assign(&FCanvas->Font());
  }
  Next->SetIsPrinter(true);
  Next->SetPixelsPerInch(FResolution);
  FCanvas = std::move(Next);
}

}  // namespace zyl
