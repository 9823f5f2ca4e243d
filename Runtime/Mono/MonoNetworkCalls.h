#pragma once

// Fills the networking's script-call services: remote-call names from script classes, method lookup by
// name with parameter kinds, and invocation with decoded values.
void InstallMonoNetworkCalls();
