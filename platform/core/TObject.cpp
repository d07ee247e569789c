/*
 * Assign rejects null and delegates to Source->AssignTo, whose base version throws naming both
 * runtime types, so copying works only where one side overrides.
 */
#include "platform/core/TObject.h"

#include "platform/core/Exception.h"

#include <typeinfo>

namespace zyl {

void TPersistent::Assign(const TPersistent* Source) {
  if (Source == nullptr)
    throw Exception("Cannot assign nil to a " + std::string(typeid(*this).name()));
  Source->AssignTo(this);
}

void TPersistent::AssignTo(TPersistent* Dest) const {
  throw Exception("Cannot assign a " + std::string(typeid(*this).name()) + " to a " +
                  std::string(typeid(*Dest).name()));
}

}  // namespace zyl
