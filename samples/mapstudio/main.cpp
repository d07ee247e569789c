// mapstudio: calibrates map images, reads positions off them and places landmarks. It
// opens on the bundled world map; see RunProgram for the off-screen screenshot.

#include "samples/common/RunProgram.h"
#include "samples/mapstudio/MapForm.h"

int main(int argc, char** argv) {
  return zyl::samples::RunProgram(argc, argv, "mapstudio", [] {
    auto* Form = zyl::Application().CreateForm<zyl::mapstudio::TFrmMap>();
    Form->GratPointDialog();
    return Form;
  });
}
