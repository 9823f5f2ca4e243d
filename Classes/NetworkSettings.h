#pragma once

// The master server's host name, port and request value from the build settings "MasterServerHostName",
// "MasterServerPort" and "MasterServerRequestValue" (three bytes, "2,0,0"). A missing setting keeps the
// default; a malformed one keeps it too, with a warning that names the setting but never its value.
void ApplyNetworkBuildSettings();
