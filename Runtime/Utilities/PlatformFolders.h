#pragma once

#include <string>

// The simulated device's folders, kept in one place. The device layer (or a test) sets the bundle
// folder and the sandbox root; everything else is derived from them:
//   Documents  <sandbox>/Documents
//   Library    <sandbox>/Library
//   Caches     <sandbox>/Library/Caches
// Defaults: the bundle is the folder of the running executable, the sandbox is "<bundle>/Sandbox".

void SetBundlePath(const std::string& path);
void SetSandboxRoot(const std::string& path);
std::string GetSandboxRoot();

std::string GetBundlePath();
std::string GetDocumentsDirectory();
std::string GetLibraryDirectory();
std::string GetCachesDirectory();
