#pragma once
// The sections of the gallery's drawing page. Each paints into Canvas starting at row Top
// and returns the first free row below it.

namespace zyl {

class TCanvas;

int PaintMarkers(TCanvas& Canvas, int Top);
int PaintFrames(TCanvas& Canvas, int Top);
int PaintPens(TCanvas& Canvas, int Top);
int PaintTexts(TCanvas& Canvas, int Top);
int PaintImages(TCanvas& Canvas, int Top);

/// A section title in bold at (10, Top); returns the row below it.
int PaintHeading(TCanvas& Canvas, int Top, const char* Title);

}  // namespace zyl
