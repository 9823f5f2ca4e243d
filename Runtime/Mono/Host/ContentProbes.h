#pragma once

// Internal calls of the engine host's own, under "VantleHost.ContentProbe::", for managed tests of built
// content: the content builder run over a test project of Content/tests/.
void RegisterContentProbes();
