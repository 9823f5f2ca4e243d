#pragma once

#include <string>
#include <vector>

class Object;

// The fixed table of assets in the built-in resource file (default shaders, the default font,
// primitive meshes, the default GUI skin and its textures), looked up by class and file name. An
// asset is read from the file on first use.
class BuiltinResourceManager
{
public:
    struct Resource
    {
        const char* name;
        int classID;
        int localID;
        int instanceID;
    };

    // Fills the table once (graphics start-up).
    void InitializeBuiltinResources();
    // The asset of exactly that class and name, or null. A listed asset that cannot be read is logged.
    Object* GetResource(int classID, const std::string& name);
    // The instance ID of the entry, or 0.
    int GetResourceInstanceID(int classID, const std::string& name) const;

    const std::vector<Resource>& GetResources() const { return m_Resources; }
    const std::string& GetResourcePath() const { return m_ResourcePath; }
    // Back to the empty table (engine shutdown).
    void Clear();

private:
    const Resource* Find(int classID, const std::string& name) const;

    std::vector<Resource> m_Resources;
    std::string m_ResourcePath;
};

BuiltinResourceManager& GetResourceManager();

// The local ID the built-in resource file keeps an asset of that class name and file name under (0: none).
int GetBuiltinResourceLocalID(const std::string& className, const std::string& name);

// Typed lookups.
Object* GetBuiltinFont(const std::string& name);
Object* GetBuiltinMaterial(const std::string& name);
Object* GetBuiltinShader(const std::string& name);
Object* GetBuiltinTexture(const std::string& name);
Object* GetBuiltinMesh(const std::string& name);
Object* GetBuiltinScript(const std::string& name);
// The default GUI skin ("GameSkin/GameSkin.guiskin").
Object* GetBuiltinGUISkin();
