#include "platform/rtl/FormatSettings.h"

namespace zyl {

TFormatSettings FormatSettings;

}  // namespace zyl
