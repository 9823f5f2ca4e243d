#pragma once

#include "Runtime/Misc/WWW.h"
#include <string>

// A platform download of local files ("file://" URLs or absolute paths), done when created. A file
// gives a stream of that one file; a folder gives its files in name order. With writeToCache the files
// are written into a download folder of the cache (holding its "__lock"), moved into the cache under
// their bundle folder and indexed; a failure leaves the cache as it was and sets the web stream's error.
// Other URLs fail until the application shell installs its own download factory.
WWW* CreateLocalFileDownload(const char* url, bool writeToCache, int version);
