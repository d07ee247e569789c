// wavescope: one Daubechies wavelet, picked by order and coefficient. Without options it
// opens its window; see RunProgram for the off-screen screenshot.

#include "samples/common/RunProgram.h"
#include "samples/wavescope/WavescopeForm.h"

int main(int argc, char** argv) { return zyl::samples::RunProgram<zyl::wavescope::TForm1>(argc, argv, "wavescope"); }
