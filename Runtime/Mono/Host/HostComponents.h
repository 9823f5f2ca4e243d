#pragma once

// Component classes the engine host registers for the script API's tests: the engine's light (and the
// render manager), a variant derived from the light, and the physics classes.
void RegisterHostComponentClasses();
