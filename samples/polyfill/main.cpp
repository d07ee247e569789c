// polyfill: a chart's curve with a polygon that the program draws below or above it.
// Without options it opens its window; see RunProgram for the off-screen screenshot.

#include "samples/common/RunProgram.h"
#include "samples/polyfill/PolyfillForm.h"

int main(int argc, char** argv) { return zyl::samples::RunProgram<zyl::polyfill::TForm1>(argc, argv, "polyfill"); }
