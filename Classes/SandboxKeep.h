#pragma once

#include <string>

// The input script's "keep-sandbox NAME": the sandbox and the keychain as they stand at the command's frame,
// copied into "Kept/NAME/Sandbox" and "Kept/NAME/Keychain" beside the sandbox (a later run can start from
// them). The copy is made on the main thread between two frames, so no save is half written. A name that is
// not plain is refused with a line in the log and nothing is copied.
void RegisterSandboxKeepCommand();
// Copies the sandbox and keychain into the folder (made afresh); false, with a line in the log, on failure.
bool KeepSandboxInto(const std::string& folder);
