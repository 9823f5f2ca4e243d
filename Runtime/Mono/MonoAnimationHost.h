#pragma once

// Animation's script host: event delivery to script components, state wrappers and script fields.
void InstallMonoAnimationHost();
