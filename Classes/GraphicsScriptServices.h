#pragma once

// Fills the script bindings' screen, lightmap, texture, render-texture and drawing services with the
// engine's screen manager, lightmap settings, textures and render-texture pool.
void InstallGraphicsScriptServices();
