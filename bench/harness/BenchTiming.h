// How `make bench` times a figure: the processor time this thread used (the
// machine may be shared, and work that only computes is measured by what it
// costs, not by how long others kept it waiting), or wall time for work that
// waits on the disk or on other processes.
#pragma once

#include <functional>
#include <vector>

namespace bench {

double ThreadSeconds();
double WallSeconds();

// Seconds per call of `work`, repeated for at least `minimum` seconds of
// processor time, or of wall time when it `waits`.  QOR_BENCH_WALL_TIME in
// the environment measures everything in wall time.
double SecondsPerCall(const std::function<void()>& work, double minimum = 0.02, bool waits = false);

// The middle value (the upper of the two middle ones for an even count);
// 0 for none.
double Median(std::vector<double> values);

} // namespace bench
