#pragma once

// The wall clock the engine reads: seconds since 1970-01-01 00:00 UTC. It is the machine's own until the
// device installs a clock of its own (a device whose clock starts at a set date).
double GetWallClockSeconds();
// The wall clock in whole seconds.
long long GetWallClockTime();
// Null: the machine's clock again.
void SetWallClockSource(double (*source)());
// Whether a clock other than the machine's is installed.
bool HasWallClockSource();
// The machine's own wall clock, whatever is installed.
double GetMachineWallClockSeconds();
