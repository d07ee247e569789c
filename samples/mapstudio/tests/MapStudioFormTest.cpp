#include "samples/mapstudio/MapForm.h"

#include "samples/common/tests/FormDriver.h"

namespace zyl::mapstudio {
namespace {

class MapStudio : public testing_support::ProgramForm<TFrmMap> {};

TEST_F(MapStudio, Starts) { EXPECT_EQ(Form->Width(), 945); }

}  // namespace
}  // namespace zyl::mapstudio
