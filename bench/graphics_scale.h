#pragma once
// The smooth-scaling goals, printed by the graphics benchmark main after the runs.
#include "bench/BenchSummary.h"

void PrintScaleGoals(const zyl::bench::SummaryReporter& Reporter);
