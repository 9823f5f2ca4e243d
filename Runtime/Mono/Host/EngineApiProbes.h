#pragma once

// Internal calls of the engine host's own, under "VantleHost.EngineApiProbe::", for managed tests of the
// script API's bindings: the random generator's state, the registered internal calls and the declared
// ones without a body, the binding conventions' conversions, and a light component class.
void RegisterEngineApiProbes();
