#pragma once

// Component classes the engine host registers for the script API's tests: a light (class Light) that
// fills the light services of the bindings, a variant derived from it, and a box collider (class
// BoxCollider under Collider).
void RegisterHostComponentClasses();
// Fills the bindings' light services with the host light's fields.
void InstallHostLightServices();
