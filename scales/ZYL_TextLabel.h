#pragma once
// The text label a chart carries (30 of them): TCustomTextLabel with its properties
// published, so that a chart stored in a form description keeps its labels.

#include "base/ZYL_zylbase.h"

namespace zyl {

/// A text label whose properties are published (see TCustomTextLabel for their meaning
/// and rules). Registered by RegisterScaleClasses (ZYL_Scale.h) as "TTextLabel".
class TTextLabel : public TCustomTextLabel {};

}  // namespace zyl
