// Published properties of the database component.

#include "geo/ZYL_GeoDB.h"
#include "platform/core/Properties.h"

namespace zyl {

void RegisterGeoDBClasses() {
  // The static local is initialised once, so the class is registered a single time, and the base
  // component class is registered before it.
  static const bool Done = [] {
    RegisterComponentClass();
    RegisterClass<TGeoDB>("TGeoDB", "TComponent")
        .Boolean("LazyWrite", &TGeoDB::LazyWrite, &TGeoDB::SetLazyWrite, false)
        .String("DBName", &TGeoDB::DBName, &TGeoDB::SetDBName, std::string());
    return true;
  }();
  (void)Done;
}

}  // namespace zyl
