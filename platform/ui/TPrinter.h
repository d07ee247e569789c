#pragma once
// The printer: a document of pages drawn on a canvas at printer resolution.

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"

#include <memory>
#include <string>
#include <vector>

namespace zyl {

enum TPrinterOrientation { poPortrait, poLandscape };

/// Prints A4 pages. Each page is a white TBitmap of PageWidth × PageHeight pixels at
/// Resolution dots per inch, drawn through Canvas (IsPrinter is true, the font's point
/// sizes refer to the printer resolution). Finished pages are kept in memory until the
/// next BeginDoc and can be written as PNG files or as one PDF document.
class TPrinter {
public:
  TPrinter();
  ~TPrinter();

  /// Dots per inch, 10..1200 (clamped); default 150. Cannot change while printing.
  int Resolution() const { return FResolution; }
  void SetResolution(int Value);
  TPrinterOrientation Orientation() const { return FOrientation; }
  void SetOrientation(TPrinterOrientation Value);
  /// Page size in pixels for the current resolution and orientation.
  int PageWidth() const;
  int PageHeight() const;

  /// Name of the document.
  const std::string& Title() const { return FTitle; }
  void SetTitle(const std::string& Value) { FTitle = Value; }

  /// Starts a document with one empty page; raises an Exception when already printing.
  void BeginDoc();
  /// Finishes the current page and starts the next; raises an Exception when not printing.
  void NewPage();
  /// Finishes the document; raises an Exception when not printing.
  void EndDoc();
  /// Drops the document being printed.
  void Abort();
  bool Printing() const { return FPrinting; }
  bool Aborted() const { return FAborted; }
  /// Number of the page being drawn (1-based), 0 when not printing.
  int PageNumber() const { return FPrinting ? static_cast<int>(FPages.size()) : 0; }
  /// The canvas of the current page; raises an Exception when not printing.
  TCanvas& Canvas();

  /// Pages of the last finished document.
  int PageCount() const { return FPrinting ? 0 : static_cast<int>(FPages.size()); }
  /// Page Index (0-based) of the last finished document; raises an Exception when out of range.
  const TBitmap& Pages(int Index) const;
  /// Writes page Index as a PNG file.
  void SavePageAsPNG(int Index, const std::string& FileName) const;
  /// Writes the pages of the last finished document as a PDF file: each page is one
  /// JPEG image at the printer's resolution on a page of the printed size, and Title is
  /// the document's title. Raises an Exception when there are no pages or the file cannot
  /// be written.
  void SaveAsPDF(const std::string& FileName) const;

private:
  void StartPage();

  int FResolution = 150;
  TPrinterOrientation FOrientation = poPortrait;
  std::string FTitle;
  bool FPrinting = false;
  bool FAborted = false;
  std::vector<std::unique_ptr<TBitmap>> FPages;
  std::unique_ptr<TCanvas> FCanvas;
};

/// The printer of the program's application.
TPrinter& Printer();

}  // namespace zyl
