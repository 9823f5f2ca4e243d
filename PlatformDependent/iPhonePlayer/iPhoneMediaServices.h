#pragma once

// Advertising views, game services, movies and camera textures in the player: the input-script commands
// of the advertising stand-in, the game-services callback delivery, the camera texture class and the
// script bindings' game-services calls.
void InstallMediaServicesIntoShell();
