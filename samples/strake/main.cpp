// strake: lines, their intersections and draggable control points. Without options it
// opens its window; see RunProgram for the off-screen screenshot.

#include "samples/common/RunProgram.h"
#include "samples/strake/StrakeForm.h"

int main(int argc, char** argv) { return zyl::samples::RunProgram<zyl::strake::TForm1>(argc, argv, "strake"); }
