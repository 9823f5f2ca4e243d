#pragma once

// Internal calls of the engine host's own, under "VantleHost.AccountProbe::", for managed tests of the
// account services: the simulated device (its lines, its reachability), turns of the main run loop and the
// native callbacks into scripts; the scheduled local notifications, the alerts and
// what the analytics stand-in was handed.
void RegisterAccountProbes();
