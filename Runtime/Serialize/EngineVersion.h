#pragma once

// The engine version string, a constant of the build. Serialized files carry it and are checked
// against it when read.
inline const char* GetVantleVersion()
{
    return "1.0.0f1";
}
