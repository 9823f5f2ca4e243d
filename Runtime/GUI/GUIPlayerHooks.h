#pragma once

// Fills the player loop's GUI hooks: queued events, repaint, text-layout collection and flush, and the
// creation and deletion of the GUI singletons.
void InstallGUIPlayerHooks();
