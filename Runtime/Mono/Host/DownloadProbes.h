#pragma once

// Internal calls of the engine host's own, under "VantleHost.DownloadProbe::", for managed tests of
// downloads: a loopback server serving a folder, containers with an asset bundle, pumping the run loop.
void RegisterDownloadProbes();
