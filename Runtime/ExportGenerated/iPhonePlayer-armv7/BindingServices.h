#pragma once

struct ColorRGBAf;
class Object;

// What the bindings ask of subsystems above the script host. Each subsystem fills its group when it
// starts; a call whose entry is null does nothing and answers zero.
struct BindingServices
{
    // The light component (class Light): its fields and its setters, which refresh its derived data.
    struct Light
    {
        int (*getType)(Object& light) = nullptr;
        float (*getIntensity)(Object& light) = nullptr;
        // Stores the value clamped to [0, 8].
        void (*setIntensity)(Object& light, float intensity) = nullptr;
        void (*getColor)(Object& light, ColorRGBAf& color) = nullptr;
        void (*setColor)(Object& light, const ColorRGBAf& color) = nullptr;
    } light;

    // The particle system component (class ParticleSystem): play (prewarming allowed) and stop.
    struct ParticleSystem
    {
        void (*play)(Object& system) = nullptr;
        void (*stop)(Object& system) = nullptr;
    } particleSystem;
};

BindingServices& GetBindingServices();
