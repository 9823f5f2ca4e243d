#pragma once

#include <functional>
#include <poll.h>
#include <vector>

// Wakes the main run loop as soon as a socket of the running transfers is ready, so that a transfer does
// not wait for the next pump of its timer. After each pump the main thread hands over the sockets the
// transfers wait on; a thread of its own polls them and posts the pump to the main run loop, once, until
// the next hand-over.
void WatchURLSockets(const std::vector<pollfd>& sockets, std::function<void()> pump);
