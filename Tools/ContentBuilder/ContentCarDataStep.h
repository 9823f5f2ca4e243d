#pragma once

// Car definitions ({"script": "CarInfo", ...}) are checked before they are made: a tier of 0-4, a drive
// type of 0-2, exactly 35 upgrades, each an object of type 0-6 and level 0-4, and a key no other
// definition of the build has. A build with checkGameData off writes them as given (test bundles).
void RegisterCarDataContentSteps();
