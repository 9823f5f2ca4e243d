/*
 * Turns the entries of builtin.json into engine objects and serializes them into one resource
 * file, each under the local ID that the engine's table gives its name and class. The main loop
 * makes shaders, materials, textures, meshes and fonts in turn, while skins are set aside and
 * filled after it, because their references look up the objects made so far. Two maps carry the
 * links between entries, one for shaders and one for the other referable objects, so an entry can
 * use only what was made before it. The finished bytes are compared with the file on disk, which
 * is replaced only when they differ.
 */
#include "Tools/ContentBuilder/ContentBuiltinResources.h"
#include "External/hueframe/Library/FastPropertyName.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Tools/Common/SerializedFileWriter.h"
#include "Tools/ContentBuilder/ContentAssetKinds.h"
#include "Tools/ContentBuilder/ContentFontKind.h"
#include "Tools/ContentBuilder/ContentJson.h"
#include "Tools/ContentBuilder/ContentScripts.h"
#include "Tools/ContentBuilder/ContentState.h"
#include "Tools/ContentBuilder/JsonObjectFiller.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

namespace
{
namespace fs = std::filesystem;

const char kSourceFile[] = "builtin.json";
const char kOutputName[] = "vantle default resources";
// The script assets of the built-in file are made apart from every other file's.
const int kBuiltinScriptScope = -1;

// The size test comes first because the subtraction is unsigned and would wrap for a text shorter
// than the ending.
bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// References of a built-in script object name other entries of the file by their file names.
class BuiltinReferenceResolver : public ContentReferenceResolver
{
public:
    // Keeps a reference to the caller's map, not a copy, so the map must outlive the resolver.
    explicit BuiltinReferenceResolver(const std::map<std::string, Object*>& byName) : m_ByName(byName) {}
    // Succeeds only for an entry already in the map and of a fitting class; instanceID is written
    // on success alone, error on failure alone. Shaders are kept in a separate map and cannot be
    // found here.
    bool Resolve(const std::string& text, const std::string& wantedClass, SInt32& instanceID,
                 std::string& error) override
    {
        auto found = m_ByName.find(text);
        if (found == m_ByName.end())
        {
            error = "'" + text + "' names no entry of " + kSourceFile + " listed before it";
            return false;
        }
        // A class name without a class ID gives a negative number, and then the type check is
        // skipped. Otherwise a derived class is accepted where its base is wanted.
        const int wanted = Object::StringToClassIDFromString(wantedClass);
        if (wanted >= 0 && !found->second->IsDerivedFrom(wanted))
        {
            error = "'" + text + "' is no " + wantedClass;
            return false;
        }
        instanceID = found->second->GetInstanceID();
        return true;
    }

private:
    const std::map<std::string, Object*>& m_ByName;
};

// A script object of the built-in file: its script asset (under the table's ID of its class name) and the
// MonoBehaviour filled from the entry, engine fields first, then the script's own.
bool MakeBuiltinScriptObject(const ContentJson& entry, const ContentStepContext& context,
                             ContentScripts& scripts, const std::map<std::string, Object*>& byName,
                             std::vector<std::pair<SInt32, Object*>>& made, SInt32 localID,
                             std::vector<std::pair<SInt32, Object*>>& scriptAssets, std::string& error)
{
    (void)context;
    if (!entry.is_object() || !entry.contains("script") || !entry["script"].is_string())
    {
        error = "expected {\"script\": a ScriptableObject class, ...}";
        return false;
    }
    const std::string className = entry["script"].get<std::string>();
    // The scope is switched just for this lookup and set back before the result is tested, so the
    // early return on failure cannot leave later lookups in the built-in scope.
    scripts.SetScope(kBuiltinScriptScope);
    MonoScript* script = scripts.FindScriptableObjectScript(className, error);
    scripts.SetScope(0);
    if (script == nullptr)
        return false;
    // The table is asked for the name the script asset itself carries, not for the text of the
    // entry, which may include a namespace: "VantleEngine.GUISkin" in the entry is looked up by
    // what GetName returns. An ID of 0 means the table has no place for it.
    const SInt32 scriptID = GetBuiltinResourceLocalID("MonoScript", script->GetName());
    if (scriptID == 0)
    {
        error = "the engine's built-in resources keep no script asset of class '" +
                std::string(script->GetName()) + "'";
        return false;
    }
    // Several skins may share one class, and the class may also have its own script entry. Its
    // asset must go into the file once, so it is added only if the same pointer is not there yet.
    bool listed = false;
    for (const auto& asset : scriptAssets)
        listed = listed || asset.second == script;
    if (!listed)
        scriptAssets.emplace_back(scriptID, script);

    // The object is handed to the caller's list as soon as it exists, so it is destroyed with the
    // others even when a later step here fails.
    MonoBehaviour* object = Object::Produce<MonoBehaviour>();
    made.emplace_back(localID, object);
    object->Reset();
    object->SetScript(PPtr<MonoScript>(script));
    // "script" and "name" are keys of the entry format, not fields of the object. The first has
    // been used above; the second is passed on as m_Name and replaces an m_Name given directly.
    ContentJson fields = ContentJson::object();
    for (auto it = entry.begin(); it != entry.end(); ++it)
        if (it.key() != "script" && it.key() != "name")
            fields[it.key()] = it.value();
    if (entry.contains("name"))
        fields["m_Name"] = entry["name"];
    // The entry gives its class under "script", so the fill gets the instance ID for m_Script from
    // this preset instead of resolving a text.
    std::map<std::string, SInt32> presets{{"m_Script", script->GetInstanceID()}};
    BuiltinReferenceResolver resolver(byName);
    FillSettings settings;
    settings.presetReferences = &presets;
    settings.ignoreUnknownFields = true;
    std::string field, message;
    // Two passes over the same fields: the first lets unknown keys by, the second refuses them, so
    // a misspelled field still ends in an error. The second runs only if the first succeeded.
    bool ok = FillObjectFromJson(*object, fields, resolver, settings, field, message);
    settings.ignoreUnknownFields = false;
    ok = ok && FillObjectFromJson(*object, fields, resolver, settings, field, message);
    if (!ok)
        error = "field '" + field + "': " + message;
    return ok;
}

// Owns the objects made for the file and destroys them on each way out of the build, after success
// as well as after an error. Script assets are kept in separate lists and are not destroyed here,
// since they come from the script host.
struct Made
{
    std::vector<std::pair<SInt32, Object*>> objects;
    ~Made()
    {
        for (auto& o : objects)
            DestroySingleObject(o.second);
    }
};
} // namespace

// Returns true with outWritten false both when there is no source file and when the output is
// already current; outWritten becomes true only after the new file is in place.
bool BuildBuiltinResources(const std::string& contentFolder, const std::string& dataFolder,
                           ContentScripts& scripts, bool& outWritten, std::string& error)
{
    outWritten = false;
    // The class steps (textures, materials) are needed also when the rest of the build was up to date.
    RegisterBuiltinContentKinds();
    ContentStepContext context;
    context.contentFolder = contentFolder;
    context.sourceFile = kSourceFile;
    std::string text;
    // A source file that cannot be read counts as absent: the content folder simply has no
    // built-in resources.
    if (!context.ReadSourceFile(kSourceFile, text))
        return true;
    // Parsing without exceptions gives a discarded value for malformed text, which is tested below
    // together with the expected shape.
    const ContentJson root = ContentJson::parse(text, nullptr, false);
    // Sets the message and returns false, so that callers can return its result directly. With
    // what "Arial.ttf" and message "x" the error reads "builtin.json: resource 'Arial.ttf': x";
    // with an empty what it is "builtin.json: x".
    auto fail = [&error](const std::string& what, const std::string& message)
    {
        error = std::string(kSourceFile) + (what.empty() ? "" : ": resource '" + what + "'") + ": " + message;
        return false;
    };
    if (root.is_discarded() || !root.is_object() || !root.contains("resources") ||
        !root["resources"].is_object())
        return fail("", "expected {\"resources\": {file name: source}}");

    Made made;
    // Script assets of the engine's classes that the file keeps, apart from the skins' scripts.
    std::vector<std::pair<SInt32, Object*>> builtinScripts;
    // Shaders are keyed by their entry name, such as "Normal-Diffuse.shader", and not by the name
    // declared in the shader text.
    std::map<std::string, Shader*> shaders;
    std::map<std::string, Object*> byName;
    // Name and local ID of each skin, kept until all other entries are made.
    std::vector<std::pair<std::string, SInt32>> skins;
    for (auto it = root["resources"].begin(); it != root["resources"].end(); ++it)
    {
        const std::string& name = it.key();
        const bool isShader = EndsWith(name, ".shader");
        const bool isMaterial = EndsWith(name, ".mat");
        const bool isFont = EndsWith(name, ".ttf");
        const bool isTexture = EndsWith(name, ".png") || EndsWith(name, ".psd");
        const bool isSkin = EndsWith(name, ".guiskin");
        const bool isMesh = EndsWith(name, ".fbx");
        // A name without a dot is taken for a script class, so it cannot clash with the endings
        // tested above.
        const bool isScript = name.find('.') == std::string::npos;
        // The name's ending picks the class and the table then gives the ID for class and name
        // together. Both an unknown ending and a name the table lacks come out as 0 and are
        // refused.
        const SInt32 localID = isShader     ? GetBuiltinResourceLocalID("Shader", name)
                               : isMaterial ? GetBuiltinResourceLocalID("Material", name)
                               : isFont     ? GetBuiltinResourceLocalID("Font", name)
                               : isTexture  ? GetBuiltinResourceLocalID("Texture2D", name)
                               : isSkin     ? GetBuiltinResourceLocalID("MonoBehaviour", name)
                               : isMesh     ? GetBuiltinResourceLocalID("Mesh", name)
                               : isScript   ? GetBuiltinResourceLocalID("MonoScript", name)
                                            : 0;
        if (localID == 0)
            return fail(name, "not a shader, material, font, texture, mesh, script or skin of the engine's "
                              "built-in resources");
        if (isScript)
        {
            // {"script": a script class of the engine's assembly}: its script asset.
            if (!it.value().is_object() || !it.value().contains("script") ||
                !it.value()["script"].is_string())
                return fail(name, "expected {\"script\": a script class}");
            std::string scriptError;
            scripts.SetScope(kBuiltinScriptScope);
            MonoScript* script =
                scripts.FindBehaviourScript(it.value()["script"].get<std::string>(), scriptError);
            scripts.SetScope(0);
            if (script == nullptr)
                return fail(name, scriptError);
            builtinScripts.emplace_back(localID, script);
            continue;
        }
        if (isMesh)
        {
            Mesh* mesh = Object::Produce<Mesh>();
            made.objects.emplace_back(localID, mesh);
            mesh->Reset();
            // Cuts the four characters of ".fbx"; the other endings cut in this way, ".png",
            // ".psd", ".ttf" and ".mat", have the same length.
            mesh->SetName(name.substr(0, name.size() - 4).c_str());
            // The class step does the actual import. It is found through the registry, which is
            // why the content kinds are registered at the start of this function.
            const ContentClassStep* step = FindContentClassStep(ClassID(Mesh));
            std::string stepError;
            if (!it.value().is_object() || !it.value().contains("file"))
                return fail(name, "expected {\"file\": a mesh file}");
            if (step == nullptr || !step->apply(*mesh, it.value(), context, stepError))
                return fail(name, stepError.empty() ? "the mesh could not be made" : stepError);
            byName[name] = mesh;
            continue;
        }
        if (isSkin)
        {
            // Script objects are filled last: their references name the other entries.
            skins.emplace_back(name, localID);
            continue;
        }
        if (isTexture)
        {
            Texture2D* texture = Object::Produce<Texture2D>();
            made.objects.emplace_back(localID, texture);
            texture->Reset();
            // The object's name loses both ending and folder: "GameSkin/box.png" becomes
            // "GameSkin/box" and then "box". Without a slash, find_last_of gives npos, and adding
            // 1 wraps to 0, so the whole name is kept. The entry is still referred to by its full
            // file name.
            const std::string base = name.substr(0, name.size() - 4);
            texture->SetName(base.substr(base.find_last_of('/') + 1).c_str());
            const ContentClassStep* step = FindContentClassStep(ClassID(Texture2D));
            std::string stepError;
            if (!it.value().is_object() || !it.value().contains("file"))
                return fail(name, "expected {\"file\": an image file}");
            if (step == nullptr || !step->apply(*texture, it.value(), context, stepError))
                return fail(name, stepError.empty() ? "the texture could not be made" : stepError);
            // Its other keys are its own fields ("m_TextureSettings").
            ContentJson fields = ContentJson::object();
            // "file" and "mipmaps" are not fields of the texture, so they must be held back from
            // the fill, whose default settings are used here.
            for (auto key = it.value().begin(); key != it.value().end(); ++key)
                if (key.key() != "file" && key.key() != "mipmaps")
                    fields[key.key()] = key.value();
            if (!fields.empty())
            {
                BuiltinReferenceResolver resolver(byName);
                std::string field, message;
                if (!FillObjectFromJson(*texture, fields, resolver, FillSettings(), field, message))
                    return fail(name, "field '" + field + "': " + message);
            }
            byName[name] = texture;
            continue;
        }
        if (isFont)
        {
            // The font and its atlas, baked from a TrueType file.
            const SInt32 atlasID = GetBuiltinResourceLocalID("Texture2D", name);
            if (atlasID == 0)
                return fail(name, "the engine's built-in resources have no texture for this font");
            Font* font = Object::Produce<Font>();
            made.objects.emplace_back(localID, font);
            Texture2D* atlas = Object::Produce<Texture2D>();
            made.objects.emplace_back(atlasID, atlas);
            font->Reset();
            atlas->Reset();
            const std::string base = name.substr(0, name.size() - 4);
            font->SetName(base.c_str());
            atlas->SetName(base.c_str());
            // References to the file name reach the font; the atlas and the material get no entry
            // of their own in the map.
            byName[name] = font;
            std::string bakeError;
            if (!BakeContentFont(it.value(), context, *font, *atlas, bakeError))
                return fail(name, bakeError);
            // "shader": the font's material draws the atlas with a shader listed before it.
            if (it.value().contains("shader"))
            {
                // A value that is no string is treated like an unknown shader, so both give the
                // same message.
                const ContentJson& shaderName = it.value()["shader"];
                auto shader =
                    shaderName.is_string() ? shaders.find(shaderName.get<std::string>()) : shaders.end();
                const SInt32 materialID = GetBuiltinResourceLocalID("Material", name);
                if (shader == shaders.end() || materialID == 0)
                    return fail(name, "\"shader\" must name a shader listed before the font");
                Material* material = Object::Produce<Material>();
                made.objects.emplace_back(materialID, material);
                material->SetName(base.c_str());
                material->SetShader(shader->second);
                // The atlas is bound by instance ID, so the object must exist by now, though it is
                // written under its own local ID later.
                material->GetWritableSavedProperties().m_TexEnvs[GetShaderPropertyID("_MainTex")].texture =
                    TextureRef(atlas->GetInstanceID());
                font->m_DefaultMaterial = PPtr<Material>(material);
            }
            continue;
        }
        if (isShader)
        {
            std::string script;
            // The value is a path relative to the content folder, and the file's text is stored in
            // the shader as it is.
            if (!it.value().is_string() || !context.ReadSourceFile(it.value().get<std::string>(), script))
                return fail(name, "expected the path of a readable shader file");
            Shader* shader = Object::Produce<Shader>();
            made.objects.emplace_back(localID, shader);
            // Without a device only the declared name is read; the player compiles it at first use.
            shader->SetScript(script);
            if (shader->GetDeclaredName().empty())
                return fail(name, "the shader text declares no shader name");
            shaders[name] = shader;
            continue;
        }
        // Every other kind has left the loop by now, so what remains is a material. Its shader is
        // required and must already be in the shader map.
        const ContentJson& entry = it.value();
        if (!entry.is_object() || !entry.contains("m_Shader") || !entry["m_Shader"].is_string())
            return fail(name, "expected {\"m_Shader\": a shader of this file, ...}");
        auto shader = shaders.find(entry["m_Shader"].get<std::string>());
        if (shader == shaders.end())
            return fail(name, "its shader '" + entry["m_Shader"].get<std::string>() +
                                  "' is not a shader listed before it");
        Material* material = Object::Produce<Material>();
        made.objects.emplace_back(localID, material);
        material->SetName(name.substr(0, name.size() - 4).c_str());
        material->SetShader(shader->second);
        // The step applies the rest of the entry; without a registered step the material keeps
        // just its name and shader.
        if (const ContentClassStep* step = FindContentClassStep(ClassID(Material)))
        {
            // Its textures name entries listed before it.
            BuiltinReferenceResolver resolver(byName);
            // The resolver lives only in this block, so its address goes into a copy of the
            // context. In the shared context it would dangle for later entries.
            ContentStepContext materialContext = context;
            materialContext.resolver = &resolver;
            std::string stepError;
            if (!step->apply(*material, entry, materialContext, stepError))
                return fail(name, stepError);
        }
        byName[name] = material;
    }

    // Starts with the scripts listed as entries, so that a skin of the same class finds its script
    // there and does not add it again.
    std::vector<std::pair<SInt32, Object*>> scriptAssets = builtinScripts;
    // Skins are not entered into the name map, so one skin cannot refer to another.
    for (const auto& skin : skins)
    {
        std::string skinError;
        if (!MakeBuiltinScriptObject(root["resources"][skin.first], context, scripts, byName, made.objects,
                                     skin.second, scriptAssets, skinError))
            return fail(skin.first, skinError);
    }

    SerializedFileWriter writer(kOutputName);
    // The file is built in memory first, so that it can be compared with the existing one before
    // anything on disk is touched.
    for (auto& o : made.objects)
        writer.AddObject(o.first, *o.second);
    for (auto& o : scriptAssets)
        writer.AddObject(o.first, *o.second);
    dynamic_array<UInt8> bytes;
    if (!writer.WriteToBuffer(bytes))
        return fail("", std::string("could not write ") + kOutputName);
    const fs::path path = fs::path(dataFolder) / kOutputName;
    std::string existing;
    // The sizes must match before std::equal runs, because it reads as many characters from the
    // old text as there are new bytes. The cast matters where char is signed: byte 255 would
    // otherwise be compared with -1 and differ on every build.
    if (ReadContentFile(path.string(), existing) && existing.size() == bytes.size() &&
        std::equal(bytes.begin(), bytes.end(), existing.begin(),
                   [](UInt8 a, char b) { return a == UInt8(b); }))
        return true;
    // The bytes go to a neighbouring file that is then renamed over the old one, so a failed write
    // leaves the previous output untouched. The inner block closes the stream before the rename.
    const fs::path temporary = path.string() + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out)
            return fail("", "could not write " + temporary.string());
    }
    std::error_code code;
    // The overload with an error code reports a failure as a value, so it becomes an ordinary
    // build error instead of an exception.
    fs::rename(temporary, path, code);
    if (code)
        return fail("", "could not move " + temporary.string() + " into place: " + code.message());
    outWritten = true;
    return true;
}
