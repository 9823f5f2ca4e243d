#pragma once

// The signed game data: a text asset with "gameDataPayload" (a file of the payload) becomes the array of
// the signature record and the compact payload, signed with the build configuration's GameDataKey (a
// random key is written there when it has none). The payload is checked first: unique event ids, tier
// sets 0-4, restriction types 0-15, categories 0-2, usable level settings and the shapes the game's
// readers index. A text asset with "manufacturerList" holds the compact list, with unique keys.
void RegisterGameDataContentSteps();
