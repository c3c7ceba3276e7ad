// This process's resident memory, as the system counts it.
#pragma once

namespace benchmark {

double ResidentMb();
double PeakResidentMb();
// From now on, the peak counts what is resident from now on. False where the system cannot do it.
bool RestartPeak();

}  // namespace benchmark
