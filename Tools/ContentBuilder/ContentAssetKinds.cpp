#include "Tools/ContentBuilder/ContentAssetKinds.h"
#include "External/hueframe/Library/FastPropertyName.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/TextAssets/TextAsset.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Tools/ContentBuilder/ContentArt.h"
#include "Tools/ContentBuilder/ContentArtStep.h"
#include "Tools/ContentBuilder/ContentCarDataStep.h"
#include "Tools/ContentBuilder/ContentClipKind.h"
#include "Tools/ContentBuilder/ContentFontKind.h"
#include "Tools/ContentBuilder/ContentGameDataStep.h"
#include "Tools/ContentBuilder/ContentMeshKind.h"
#include "Tools/ContentBuilder/ContentSkinStep.h"
#include "Tools/ContentBuilder/ContentSoundKind.h"
#include "Tools/ContentBuilder/ContentSoundDescriptionStep.h"
#include "Tools/ContentBuilder/ContentState.h"
#include "Tools/ContentBuilder/ContentTextures.h"
#include <algorithm>

namespace
{
std::vector<ContentClassStep>& ClassSteps()
{
    static std::vector<ContentClassStep> steps;
    return steps;
}

std::vector<ContentSceneStep>& SceneSteps()
{
    static std::vector<ContentSceneStep> steps;
    return steps;
}

std::vector<ContentFileImporter>& FileImporters()
{
    static std::vector<ContentFileImporter> importers;
    return importers;
}

std::string LowerExtension(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::string();
    std::string extension = path.substr(dot);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return extension;
}

std::string BaseName(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// A localisation table file: a JSON object whose "table" member, when present, is an object of strings.
bool CheckLocalisationTable(const std::string& name, const std::string& text, std::string& error)
{
    const ContentJson root = ContentJson::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object())
    {
        error = "the localisation table '" + name + "' is not a JSON object";
        return false;
    }
    auto table = root.find("table");
    if (table == root.end())
        return true;
    if (!table->is_object())
    {
        error = "the localisation table '" + name + "': \"table\" is not an object of strings";
        return false;
    }
    for (auto item = table->begin(); item != table->end(); ++item)
        if (!item.value().is_string())
        {
            error = "the localisation table '" + name + "': the text of '" + item.key() + "' is not a string";
            return false;
        }
    return true;
}

// A text asset's text: given inline as "m_Script", read from the file named by "file", or from the
// localisation table file named by "localisationTable" (checked first).
bool ApplyTextAssetFile(Object& object, const ContentJson& entry, const ContentStepContext& context,
                        std::string& error)
{
    // "spriteFont": the definition of a sprite font baked from a TrueType file ({"file", "size"}).
    auto spriteFont = entry.find("spriteFont");
    if (spriteFont != entry.end())
    {
        std::string definition;
        if (!BakeSpriteFontDefinition(*spriteFont, context, &definition, nullptr, error))
        {
            error = "\"spriteFont\": " + error;
            return false;
        }
        static_cast<TextAsset&>(object).SetText(definition);
        return true;
    }
    auto table = entry.find("localisationTable");
    if (table != entry.end())
    {
        std::string text;
        if (!table->is_string() || !context.ReadSourceFile(table->get<std::string>(), text))
        {
            error = "\"localisationTable\" must name a readable file";
            return false;
        }
        if (!CheckLocalisationTable(table->get<std::string>(), text, error))
            return false;
        static_cast<TextAsset&>(object).SetText(text);
        return true;
    }
    auto file = entry.find("file");
    if (file == entry.end())
        return true;
    if (!file->is_string())
    {
        error = "\"file\" must be a file name (text)";
        return false;
    }
    std::string text;
    if (!context.ReadSourceFile(file->get<std::string>(), text))
    {
        error = "cannot read the file '" + file->get<std::string>() + "'";
        return false;
    }
    static_cast<TextAsset&>(object).SetText(text);
    return true;
}

// A ".txt" or ".bytes" file is one text asset named after the file.
bool ImportTextFile(const std::string& path, const std::string& bytes, ContentJson& entries, std::string&)
{
    entries = ContentJson::array();
    entries.push_back({{"class", "TextAsset"}, {"name", BaseName(path)}, {"m_Script", bytes}});
    return true;
}
// A ".shader" file is one shader asset holding the Hueframe text, named after the file.
bool ImportShaderFile(const std::string& path, const std::string& bytes, ContentJson& entries, std::string&)
{
    entries = ContentJson::array();
    entries.push_back({{"class", "Shader"}, {"name", BaseName(path)}, {"m_Script", bytes}});
    return true;
}

bool ReadVector2(const ContentJson& value, Vector2f& out)
{
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
        return false;
    out = Vector2f(value[0].get<float>(), value[1].get<float>());
    return true;
}

// A material's texture by property name: a texture reference ("textures/checker.png", "#Detail", null), or
// {"texture": reference, "scale": [x, y], "offset": [x, y]}.
bool ReadMaterialTexture(const std::string& property, const ContentJson& value,
                         const ContentStepContext& context, VantleTexEnv& env, std::string& error)
{
    const std::string what = "texture '" + property + "'";
    const ContentJson* reference = &value;
    if (value.is_object())
    {
        for (auto it = value.begin(); it != value.end(); ++it)
            if (it.key() != "texture" && it.key() != "scale" && it.key() != "offset")
            {
                error = what + ": unknown key '" + it.key() + "' (texture, scale, offset)";
                return false;
            }
        auto texture = value.find("texture");
        if (texture == value.end())
        {
            error = what + " names no \"texture\"";
            return false;
        }
        reference = &*texture;
        auto scale = value.find("scale");
        auto offset = value.find("offset");
        if ((scale != value.end() && !ReadVector2(*scale, env.scale)) ||
            (offset != value.end() && !ReadVector2(*offset, env.offset)))
        {
            error = what + ": scale and offset are lists of 2 numbers (x, y)";
            return false;
        }
    }
    if (reference->is_null())
        return true;
    if (!reference->is_string())
    {
        error = what +
                " must be a texture reference or {\"texture\": ..., \"scale\": [x, y], \"offset\": [x, y]}";
        return false;
    }
    if (!context.resolver)
    {
        error = what + ": textures cannot be referenced here";
        return false;
    }
    SInt32 instanceID = 0;
    std::string why;
    if (!context.resolver->Resolve(reference->get<std::string>(), "Texture", instanceID, why))
    {
        error = what + ": " + why;
        return false;
    }
    env.texture = TextureRef(instanceID);
    return true;
}

// A material's saved values by property name: "colors" {"_Color": [r, g, b, a]}, "floats" {"_Gloss": 0.5}
// and "textures" {"_MainTex": "textures/checker.png"}; the shader's other properties take their defaults
// when the material is used.
bool ApplyMaterialValues(Object& object, const ContentJson& entry, const ContentStepContext& context,
                         std::string& error)
{
    VantlePropertySheet& saved = static_cast<Material&>(object).GetWritableSavedProperties();
    auto textures = entry.find("textures");
    if (textures != entry.end())
    {
        if (!textures->is_object())
        {
            error = "\"textures\" must be an object of textures by property name";
            return false;
        }
        for (auto it = textures->begin(); it != textures->end(); ++it)
        {
            VantleTexEnv env;
            if (!ReadMaterialTexture(it.key(), it.value(), context, env, error))
                return false;
            saved.m_TexEnvs[GetShaderPropertyID(it.key().c_str())] = env;
        }
    }
    auto colors = entry.find("colors");
    if (colors != entry.end())
    {
        if (!colors->is_object())
        {
            error = "\"colors\" must be an object of colours by property name";
            return false;
        }
        for (auto it = colors->begin(); it != colors->end(); ++it)
        {
            const ContentJson& c = it.value();
            if (!c.is_array() || c.size() != 4 || !c[0].is_number() || !c[1].is_number() ||
                !c[2].is_number() || !c[3].is_number())
            {
                error = "colour '" + it.key() + "' must be a list of 4 numbers (r, g, b, a)";
                return false;
            }
            saved.m_Colors[GetShaderPropertyID(it.key().c_str())] =
                ColorRGBAf(c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), c[3].get<float>());
        }
    }
    auto floats = entry.find("floats");
    if (floats != entry.end())
    {
        if (!floats->is_object())
        {
            error = "\"floats\" must be an object of numbers by property name";
            return false;
        }
        for (auto it = floats->begin(); it != floats->end(); ++it)
        {
            if (!it.value().is_number())
            {
                error = "float '" + it.key() + "' must be a number";
                return false;
            }
            saved.m_Floats[GetShaderPropertyID(it.key().c_str())] = it.value().get<float>();
        }
    }
    return true;
}
} // namespace

bool ContentStepContext::ReadSourceFile(const std::string& path, std::string& bytes) const
{
    const std::string full = !path.empty() && path[0] == '/' ? path : AppendPathName(contentFolder, path);
    if (reads != nullptr)
        reads->insert(full);
    return ReadContentFile(full, bytes);
}

std::string ContentStepContext::FontPath(const std::string& file) const
{
    if (file.empty() || file.find('/') != std::string::npos)
        return !file.empty() && file[0] == '/' ? file : AppendPathName(contentFolder, file);
    return AppendPathName(VANTLE_FONTS_DIR, file);
}

void RegisterContentClassStep(const ContentClassStep& step)
{
    ClassSteps().push_back(step);
}

void RegisterContentSceneStep(const ContentSceneStep& step)
{
    SceneSteps().push_back(step);
}

const std::vector<ContentSceneStep>& GetContentSceneSteps()
{
    return SceneSteps();
}

void BeginContentSceneSteps()
{
    for (const ContentSceneStep& step : SceneSteps())
        if (step.begin != nullptr)
            step.begin();
}

void RegisterContentFileImporter(const ContentFileImporter& importer)
{
    FileImporters().push_back(importer);
}

const ContentClassStep* FindContentClassStep(int classID)
{
    const ContentClassStep* best = nullptr;
    int bestDepth = -1;
    for (const ContentClassStep& step : ClassSteps())
    {
        const int stepClass = Object::StringToClassID(step.className);
        if (stepClass < 0 || !Object::IsDerivedFromClassID(classID, stepClass))
            continue;
        int depth = 0;
        for (int c = stepClass; c > 0; c = Object::GetSuperClassID(c))
            ++depth;
        if (depth > bestDepth)
        {
            best = &step;
            bestDepth = depth;
        }
    }
    return best;
}

const ContentFileImporter* FindContentFileImporter(const std::string& path)
{
    const std::string extension = LowerExtension(path);
    for (const ContentFileImporter& importer : FileImporters())
        if (extension == importer.extension)
            return &importer;
    return nullptr;
}

void RegisterBuiltinContentKinds()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    RegisterContentClassStep({"TextAsset", {"file", "spriteFont", "localisationTable"}, &ApplyTextAssetFile});
    RegisterContentFileImporter({".txt", &ImportTextFile});
    RegisterContentFileImporter({".bytes", &ImportTextFile});
    RegisterContentFileImporter({".shader", &ImportShaderFile});
    RegisterContentClassStep({"Material", {"colors", "floats", "textures"}, &ApplyMaterialValues});
    RegisterMeshContentKinds();
    RegisterClipContentKinds();
    RegisterContentTextureKinds();
    RegisterSkinContentSteps();
    RegisterCarDataContentSteps();
    RegisterGameDataContentSteps();
    RegisterSoundContentKinds();
    RegisterSoundDescriptionContentSteps();
    RegisterArtContentSteps();
    RegisterArtContentKinds();
}
