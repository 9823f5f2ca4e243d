#pragma once

// A shader property addressed by a 32-bit ID. The top two bits give the kind: 00 an ordinary property
// (numbered from 0 in order of first use), 01 a built-in vector, 10 a built-in matrix, 11 a built-in
// texture; the low 30 bits of a built-in are its index. -1 is unset.
enum ShaderPropertyKind
{
    kShaderPropertyUnset = -1,
    kShaderPropertyOrdinary = 0,
    kShaderPropertyBuiltinVector = 1,
    kShaderPropertyBuiltinMatrix = 2,
    kShaderPropertyBuiltinTexture = 3,
};

struct FastPropertyName
{
    enum : unsigned
    {
        kKindMask = 0xC0000000u,
        kIndexMask = 0x3FFFFFFFu,
        kBuiltinVectorBits = 0x40000000u,
        kBuiltinMatrixBits = 0x80000000u,
        kBuiltinTextureBits = 0xC0000000u,
    };

    int index = -1;

    constexpr FastPropertyName() = default;
    constexpr explicit FastPropertyName(int id) : index(id) {}
    explicit FastPropertyName(const char* name) { Init(name); }
    void Init(const char* name);
    const char* GetName() const;

    bool IsValid() const { return index != -1; }
    ShaderPropertyKind GetKind() const
    {
        if (index == -1)
            return kShaderPropertyUnset;
        return ShaderPropertyKind((unsigned(index) & kKindMask) >> 30);
    }
    bool IsBuiltin() const { return index != -1 && (unsigned(index) & kKindMask) != 0; }
    bool IsBuiltinVector() const { return GetKind() == kShaderPropertyBuiltinVector; }
    bool IsBuiltinMatrix() const { return GetKind() == kShaderPropertyBuiltinMatrix; }
    bool IsBuiltinTexture() const { return GetKind() == kShaderPropertyBuiltinTexture; }
    int BuiltinIndex() const { return int(unsigned(index) & kIndexMask); }

    bool operator==(const FastPropertyName& o) const { return index == o.index; }
    bool operator!=(const FastPropertyName& o) const { return index != o.index; }
    bool operator<(const FastPropertyName& o) const { return index < o.index; }
};

// The ID of a property name; built-in names get their kind bits, other names the next ordinary number.
int GetShaderPropertyID(const char* name);
// The name of an ID; "<noninit>" for -1 and for IDs never handed out.
const char* GetShaderPropertyName(int id);

// Frees the name map and the built-in lookup tables and restarts the ordinary numbering.
void CleanupShaderPropertyNames();
// Changes at every clean-up: IDs remembered from before it may mean other names now.
unsigned GetShaderPropertyNamesGeneration();
