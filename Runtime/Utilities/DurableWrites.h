#pragma once

#include <functional>
#include <string>

// The durable file writes of the game and the device (saves, keychain, notifications, caches), done on one
// writer thread in the order they were queued, so that the main thread never waits on the disk's flushes.
// A job is queued under the path it writes and reports its own failures to the log. A reader of a path
// first waits for the jobs queued for it; the pause and quit paths wait for every job. A process killed
// meanwhile loses only the jobs not yet done, newest first: never an older one while a newer one stays.
void QueueDurableWrite(const std::string& path, std::function<void()> job);
// Returns once every job queued for the path so far has run (at once when there is none).
void WaitForDurableWrites(const std::string& path);
// Returns once every job queued so far has run.
void FinishDurableWrites();
