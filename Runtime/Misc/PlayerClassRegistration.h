#pragma once

// Registers the classes of the engine core and the player runtime with the class registry (their
// callbacks; Object::InitializeAllClasses then registers them).
void RegisterPlayerRuntimeClasses();
