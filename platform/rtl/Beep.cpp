/*
 * Keeps one process-wide handler in a function-local static. SetBeepHandler swaps it in, and Beep
 * calls it only when one is set.
 */
#include "platform/rtl/Beep.h"

#include <utility>

namespace zyl {

namespace {
TBeepHandler& Handler() {
  static TBeepHandler H;
  return H;
}
}  // namespace

TBeepHandler SetBeepHandler(TBeepHandler NewHandler) {
  return std::exchange(Handler(), std::move(NewHandler));
}

void Beep() {
  if (Handler()) Handler()();
}

}  // namespace zyl
