#pragma once

// Textures from image files: ".png", ".jpg" and ".jpeg" files are 2D textures named after the file, and a
// texture entry's "file" names its image ({"class": "Texture2D", "file": "textures/a.png", "mipmaps": true}).
// A cube map's "file" is a strip of its six square faces side by side (+X, -X, +Y, -Y, +Z, -Z).
void RegisterContentTextureKinds();
