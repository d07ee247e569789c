/*
 * Records a tick walk as plain data for tests. WalkOf runs WalkTicks into a new recorder. The
 * recorder keeps the walk kind, the last message and every tick, with its label and optional date
 * line copied into owned strings. Values, Labels and DateLines then pick ticks by length.
 */
#pragma once
// Collects the ticks of a walk for comparison in tests.

#include "scales/ZYL_ScaleTicks.h"

#include <optional>
#include <string>
#include <vector>

namespace zyl::testing_support {

struct RecordedTick {
  double Value;
  bool Long;
  std::string Label;
  std::optional<std::string> DateLine;
};

class TickRecorder : public TTickVisitor {
public:
  void Walk(TTickWalkKind K) override { Kind = K; }
  void Tick(const TTickMark& M) override {
    // A mark without a date line is stored as nullopt, not as an empty string.
    Ticks.push_back({M.Value, M.Long, std::string(M.Label),
                     M.HasDateLine ? std::optional<std::string>(std::string(M.DateLine)) : std::nullopt});
  }
  void Message(TScaleMessage M) override { Msg = M; }

  std::vector<double> Values(bool Long) const {
    std::vector<double> R;
    for (const auto& T : Ticks)
      if (T.Long == Long) R.push_back(T.Value);
    return R;
  }
  std::vector<std::string> Labels() const {
    std::vector<std::string> R;
    for (const auto& T : Ticks)
      if (T.Long) R.push_back(T.Label);
    return R;
  }
  std::vector<std::string> DateLines() const {
    std::vector<std::string> R;
    for (const auto& T : Ticks)
      if (T.Long) R.push_back(T.DateLine.value_or("-"));
    return R;
  }

  std::optional<TTickWalkKind> Kind;
  std::optional<TScaleMessage> Msg;
  std::vector<RecordedTick> Ticks;
};

inline TickRecorder WalkOf(const TTickSettings& S, bool Vertical = false) {
  TickRecorder R;
  WalkTicks(S, Vertical, R);
  return R;
}

}  // namespace zyl::testing_support
