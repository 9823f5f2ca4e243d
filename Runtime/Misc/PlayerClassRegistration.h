#pragma once

// Registers the classes of the engine core and the player runtime with the class registry (their
// callbacks; Object::InitializeAllClasses then registers them).
void RegisterPlayerRuntimeClasses();

// The class registry made ready without starting the engine (tools, tests and benchmarks): the classes
// above, then extra when given, initialised with the message tables and the manager class IDs.
void InitializeClassesWithoutEngine(void (*extra)() = nullptr);
