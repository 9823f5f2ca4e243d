#pragma once

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/RenderLayers/GUIElement.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector2.h"

#include <string>

class Font;
class Material;
class TextQuadGenerator;

// A string drawn with a font in screen space.
class GUIText : public GUIElement
{
    REGISTER_DERIVED_CLASS(GUIText, GUIElement)
    DECLARE_OBJECT_SERIALIZE(GUIText)

    GUIText(MemLabelId label, ObjectCreationMode mode) : GUIElement(label, mode) {}

    void Reset() override;

    void RenderGUIElement(const Rectf& cameraPixelRect) override;
    Rectf GetScreenRect(const Rectf& cameraPixelRect) override;

    // The element's font and material, falling back to the built-in "Arial.ttf" and its material; false
    // (logged) when those cannot be found.
    bool GetFontAndMaterial(Font*& font, Material*& material);
    void SetupTextGenerator(TextQuadGenerator& layout, Font& font);
    // The text layout's placement: the translation and scale of the text matrix.
    Matrix4x4f GetTextMatrix(const Rectf& cameraPixelRect, Font& font);

    std::string m_Text;
    SInt16 m_Alignment = 0;
    SInt16 m_Anchor = 0;
    float m_LineSpacing = 1.0f;
    float m_TabSize = 4.0f;
    bool m_PixelCorrect = true;
    Vector2f m_PixelOffset{0.0f, 0.0f};
    int m_FontSize = 0;
    int m_FontStyle = 0;
    PPtr<Font> m_Font;
    PPtr<Material> m_Material;

protected:
    ~GUIText() override {}
};

void RegisterClass_GUIText();
