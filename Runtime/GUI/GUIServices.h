#pragma once

#include "Runtime/Math/Color.h"
#include <cstdint>

class GUIFont;

// A vertex of a GUI text mesh: position then one texture coordinate (20 bytes).
struct TextVertex
{
    float x, y, z;
    float u, v;
};

// What the GUI core needs of fonts, meshes, built-in resources and the frame clock, installed by the
// subsystems that own them. The default finds built-in resources, no font, and draws nothing.
class GUIServices
{
public:
    virtual ~GUIServices() {}

    // The font with this instance ID, while it exists.
    virtual GUIFont* FindFont(int /*instanceID*/) { return nullptr; }
    // A built-in resource of the class by name ("Arial.ttf", "Internal-GUITextureClip.shader"...), as an
    // instance ID (0 when missing); the built-in resource manager's by default.
    virtual int GetBuiltinResource(int classID, const char* name);

    // Text meshes: a hidden run-time mesh (hide flags 13), its data, its drawing with a shader pass, its
    // destruction. Handles are instance IDs; 0 when no mesh could be made.
    virtual int CreateTextMesh() { return 0; }
    virtual void SetTextMeshData(int /*mesh*/, const TextVertex* /*vertices*/, int /*vertexCount*/,
                                 const uint16_t* /*indices*/, int /*indexCount*/)
    {
    }
    virtual void DrawTextMesh(int /*mesh*/, int /*pass*/) {}
    virtual void DestroyTextMesh(int /*mesh*/) {}

    // GUI materials: a new material (hide flags 13) on a built-in shader, its properties and passes.
    virtual int CreateMaterialFromBuiltinShader(const char* /*shaderName*/) { return 0; }
    virtual void SetMaterialColor(int /*material*/, const char* /*property*/, const ColorRGBAf&) {}
    virtual void SetMaterialTexture(int /*material*/, const char* /*property*/, int /*texture*/) {}
    virtual int GetMaterialTexture(int /*material*/, const char* /*property*/) { return 0; }
    virtual int GetMaterialPassCount(int /*material*/) { return 0; }
    // Sets up a pass for drawing; the answer is the pass handed to DrawTextMesh.
    virtual int SetMaterialPass(int /*material*/, int pass) { return pass; }

    // Textures: a texture's image size, the GUI clip texture (one alpha byte a texel, filter 0, wrap 1,
    // hide flags 13) and its use as the global "_GUIClipTexture" with the "_GUIClipTextureMatrix", and
    // the built-in plain texture for cursors and selections.
    virtual bool GetTextureSize(int /*texture*/, float& /*width*/, float& /*height*/) { return false; }
    virtual int CreateGUIClipTexture(const uint8_t* /*alpha*/, int /*size*/) { return 0; }
    virtual void SetGlobalGUIClipTexture(int /*texture*/) {}
    virtual int GetWhiteTexture() { return 0; }

    // The frame count of the time manager.
    virtual int GetFrameCount();
};

// Services that answer from those installed before them (inner) unless a member is overridden: each
// subsystem installs its members over the previous ones.
class GUIServicesLayer : public GUIServices
{
public:
    GUIServices* inner = nullptr;

    GUIFont* FindFont(int instanceID) override { return inner->FindFont(instanceID); }
    int GetBuiltinResource(int classID, const char* name) override
    {
        return inner->GetBuiltinResource(classID, name);
    }
    int CreateTextMesh() override { return inner->CreateTextMesh(); }
    void SetTextMeshData(int mesh, const TextVertex* vertices, int vertexCount, const uint16_t* indices,
                         int indexCount) override
    {
        inner->SetTextMeshData(mesh, vertices, vertexCount, indices, indexCount);
    }
    void DrawTextMesh(int mesh, int pass) override { inner->DrawTextMesh(mesh, pass); }
    void DestroyTextMesh(int mesh) override { inner->DestroyTextMesh(mesh); }
    int CreateMaterialFromBuiltinShader(const char* shaderName) override
    {
        return inner->CreateMaterialFromBuiltinShader(shaderName);
    }
    void SetMaterialColor(int material, const char* property, const ColorRGBAf& color) override
    {
        inner->SetMaterialColor(material, property, color);
    }
    void SetMaterialTexture(int material, const char* property, int texture) override
    {
        inner->SetMaterialTexture(material, property, texture);
    }
    int GetMaterialTexture(int material, const char* property) override
    {
        return inner->GetMaterialTexture(material, property);
    }
    int GetMaterialPassCount(int material) override { return inner->GetMaterialPassCount(material); }
    int SetMaterialPass(int material, int pass) override { return inner->SetMaterialPass(material, pass); }
    bool GetTextureSize(int texture, float& width, float& height) override
    {
        return inner->GetTextureSize(texture, width, height);
    }
    int CreateGUIClipTexture(const uint8_t* alpha, int size) override
    {
        return inner->CreateGUIClipTexture(alpha, size);
    }
    void SetGlobalGUIClipTexture(int texture) override { inner->SetGlobalGUIClipTexture(texture); }
    int GetWhiteTexture() override { return inner->GetWhiteTexture(); }
    int GetFrameCount() override { return inner->GetFrameCount(); }
};

void SetGUIServices(GUIServices* services); // null restores the default
// Installs layer over the current services once (again only when it is not already current).
void InstallGUIServicesLayer(GUIServicesLayer& layer);
GUIServices& GetGUIServices();
