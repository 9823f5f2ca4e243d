/*
 * Replaces the "art" directives of a content file with the game objects, meshes, materials and
 * textures described in a separate art source file. The registered step hands the object list to a
 * single expander, which takes the directives in order, loads the source each one names and builds
 * either a car or a tree of scenery pieces. New entries collect in a list beside the original
 * objects, while sets of names and shape texts carry over between directives so that equal meshes
 * and materials are shared. The object list is rebuilt after the last directive has succeeded,
 * because the expander addresses the old list by index until then. Failures travel as a false
 * return, with the reason in a shared error record.
 */
#include "Tools/ContentBuilder/ContentArtStep.h"
#include "Tools/ContentBuilder/ContentArtMesh.h"
#include "Tools/ContentBuilder/ContentAssetKinds.h"
#include "Tools/ContentBuilder/ContentError.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace
{
// Looked up in the project's tag list when a car body is written; a project without this tag gets
// a body with no tag.
const char* const kCarBodyTag = "CarBody";
// A project tag's number is this base plus its position in the context's tag list, so a tag at
// position 2 becomes 20002.
const int kFirstProjectTag = 20000;
// Left is the word a source material uses in "shader", right the path written to m_Shader. The
// failure text in Material spells out the same words, so a new row needs a change there too.
const char* const kShaders[][2] = {{"lit", "shaders/ArtLit.shader"},
                                   {"unlit", "shaders/ArtUnlit.shader"},
                                   {"sky", "shaders/ArtSky.shader"},
                                   {"floor", "shaders/GarageFloor.shader"},
                                   {"mirrorFloor", "shaders/GarageMirrorFloor.shader"}};

// What "#name" finds: the entry's "id", else its "name".
std::string LocalName(const ContentJson& entry)
{
    // An empty result means "no name", which the callers test for.
    if (!entry.is_object())
        return std::string();
    // The order matters: several objects may share a display name such as "Body", while the id
    // tells them apart. An id that is not a string is passed over and the name is tried.
    for (const char* key : {"id", "name"})
    {
        auto found = entry.find(key);
        if (found != entry.end() && found->is_string())
            return found->get<std::string>();
    }
    return std::string();
}

// Accepts 3 or 4 numbers from 0 to 1, both ends included. Rgba and the colour arithmetic in
// Material index the value without checks of their own, so this test has to come first.
bool IsColour(const ContentJson& value)
{
    if (!value.is_array() || (value.size() != 3 && value.size() != 4))
        return false;
    for (const ContentJson& c : value)
        if (!c.is_number() || c.get<float>() < 0.0f || c.get<float>() > 1.0f)
            return false;
    return true;
}

// Expects a value that passed IsColour. [0.2, 0.4, 0.6] becomes [0.2, 0.4, 0.6, 1.0]; a colour
// that already has an alpha is returned unchanged.
ContentJson Rgba(const ContentJson& colour)
{
    ContentJson out = colour;
    if (out.size() == 3)
        out.push_back(1.0);
    return out;
}

// The size is tested before the elements are indexed, so a short list gives false and is not read
// past its end.
bool IsVector3(const ContentJson& value)
{
    return value.is_array() && value.size() == 3 && value[0].is_number() && value[1].is_number() &&
           value[2].is_number();
}

// Euler angles in degrees (z, then x, then y) as a quaternion [x, y, z, w].
ContentJson Rotation(const ContentJson& euler)
{
    // Pi / 360 rather than pi / 180, because a quaternion is built from half angles. For [0, 180,
    // 0] the half angle of y is 90 degrees, so sy is 1 and cy about 0, which gives [0, 1, 0, 0].
    const double d = 3.14159265358979 / 360.0;
    const double x = euler[0].get<double>() * d, y = euler[1].get<double>() * d,
                 z = euler[2].get<double>() * d;
    const double cx = std::cos(x), sx = std::sin(x), cy = std::cos(y), sy = std::sin(y), cz = std::cos(z),
                 sz = std::sin(z);
    // q = qy * qx * qz
    const double qx = cy * sx * cz + sy * cx * sz;
    const double qy = sy * cx * cz - cy * sx * sz;
    const double qz = cy * cx * sz - sy * sx * cz;
    const double qw = cy * cx * cz + sy * sx * sz;
    return ContentJson::array({qx, qy, qz, qw});
}

// The field a shape's reason names: its leading quoted key ("\"profile[2]\": ...").
std::string FieldOf(const std::string& reason)
{
    // A reason that does not open with a quote, or whose quote is not closed, names no field; the
    // caller then reports the whole text as the message.
    if (reason.size() < 2 || reason[0] != '"')
        return std::string();
    const size_t end = reason.find('"', 1);
    return end == std::string::npos ? std::string() : reason.substr(1, end - 1);
}

// One instance serves all the directives of a file, which is what lets two cars share a tyre
// material or a wheel mesh. It keeps references to the object list, context, file list and error,
// so those must outlive it.
class ArtExpander
{
public:
    ArtExpander(ContentJson& objects, const ContentStepContext& context, std::vector<std::string>& filesRead,
                ContentError& error)
        : m_Objects(objects), m_Context(context), m_FilesRead(filesRead), m_Error(error)
    {
        // Index the file's own objects so that a scenery piece can fill one by name and new names
        // can be checked against them. Directives are left out: they vanish from the result, so a
        // car may take the name of its own directive. With duplicate names the first index stays,
        // as emplace does not overwrite.
        for (size_t i = 0; i < objects.size(); ++i)
        {
            const std::string name = LocalName(objects[i]);
            if (!name.empty() && !objects[i].contains("art"))
                m_Names.emplace(name, i);
        }
    }

    // Expands one directive; index serves only to label one without a name, as "#3" for example.
    // The source is loaded before the kind is judged, so an unreadable source is reported ahead of
    // an unknown kind.
    bool Expand(const ContentJson& directive, size_t index)
    {
        // The previous directive may have left its source path and object here, so each directive
        // starts from a blank record.
        m_Error = ContentError();
        m_Error.object = LocalName(directive).empty() ? "#" + std::to_string(index) : LocalName(directive);
        auto source = directive.find("source");
        const std::string kind = directive.value("art", std::string());
        if (source == directive.end() || !source->is_string())
            return Fail("source", "names the art source file (\"art/models.json\")");
        if (!ReadSource(source->get<std::string>()))
            return false;
        if (kind == "car")
            return ExpandCar(directive);
        if (kind == "scenery")
            return ExpandScenery(directive);
        return Fail("art", "must be \"car\" or \"scenery\"");
    }

    // Moves the list out, so call it once, after the last Expand.
    ContentJson TakeAdded() { return std::move(m_Added); }

private:
    // Returns false so that callers can write "return Fail(...)". It leaves the file and object of
    // the record alone: those must already be right, through Expand or InSource.
    bool Fail(const std::string& field, const std::string& message)
    {
        m_Error.field = field;
        m_Error.message = message;
        return false;
    }

    // From here on errors name the source file and its object.
    void InSource(const std::string& object)
    {
        m_Error.file = m_SourcePath;
        m_Error.object = object;
    }

    bool ReadSource(const std::string& path)
    {
        std::string bytes;
        // Noted before the read, so a file that cannot be read is listed among the files as well.
        m_FilesRead.push_back(path);
        if (!m_Context.ReadSourceFile(path, bytes))
            return Fail("source", "cannot read the art source '" + path + "'");
        // The last argument turns parse exceptions off; broken text yields a discarded value,
        // which the check below turns into an ordinary failure.
        m_Source = ContentJson::parse(bytes, nullptr, false);
        m_SourcePath = path;
        if (m_Source.is_discarded() || !m_Source.is_object())
        {
            // Set by hand because the fault lies in the source as a whole: the file is named, and
            // neither an object nor a field.
            m_Error.file = path;
            m_Error.object.clear();
            return Fail("", "the art source is not a JSON object");
        }
        return true;
    }

    // Checks and reserves in one go: a name that passes is taken from then on. A second call with
    // the same name fails, so call it once for an object, before the object is added.
    bool UniqueName(const std::string& name)
    {
        if (m_Names.count(name) || m_AddedNames.count(name))
            return Fail("", "makes an object named '" + name + "', which the file already has");
        m_AddedNames.insert(name);
        return true;
    }

    // The material of the source's "materials" table under key, added to the file once.
    bool Material(const std::string& key, const std::string& name, std::string& reference)
    {
        // Set before the lookup, so a material that already exists yields its reference too.
        reference = "#" + name;
        // The name alone decides, not the key or the source, so the first definition under a name
        // holds for all later directives.
        if (m_Materials.count(name))
            return true;
        auto table = m_Source.find("materials");
        if (table == m_Source.end() || !table->is_object() || !table->contains(key))
            return Fail("materials." + key, "the source's \"materials\" has no '" + key + "'");
        // Points into the loaded source, which stays in place until the next directive reads its
        // own.
        const ContentJson& m = (*table)[key];
        const std::string where = "materials." + key;
        if (!m.is_object())
            return Fail(where, "a material is {\"shader\": ..., \"color\": [r, g, b]}");
        const std::string shader = m.value("shader", std::string("lit"));
        // Stays null when no row matches, which is how an unknown shader word is told from a known
        // one.
        const char* path = nullptr;
        for (const auto& s : kShaders)
            if (shader == s[0])
                path = s[1];
        if (!path)
            return Fail(where + ".shader", "must be lit, unlit, sky, floor or mirrorFloor");
        if (!m.contains("color") || !IsColour(m["color"]))
            return Fail(where + ".color",
                        "must be a colour [r, g, b] or [r, g, b, a] of numbers from 0 to 1");
        // The alpha is fixed here, before the doubling for lit materials, which touches the first
        // three numbers only. A lit [0.4, 0.5, 0.8] is stored as [0.8, 1.0, 1.6, 1.0], so stored
        // values can pass 1 although the source's may not.
        ContentJson colour = Rgba(m["color"]);
        // A mirror floor: how much of the camera's mirror image lies over its tiles.
        if (m.contains("reflectivity"))
        {
            const ContentJson& r = m["reflectivity"];
            if (shader != "mirrorFloor")
                return Fail(where + ".reflectivity", "belongs to a mirrorFloor material");
            if (!r.is_number() || r.get<float>() < 0.0f || r.get<float>() > 1.0f)
                return Fail(where + ".reflectivity", "must be a number from 0 to 1");
        }
        // The flat lit shader has no texture stage to double the vertex lighting as Diffuse does, so the
        // colour carries the factor: both give min(2 * colour * light, 1).
        if (shader == "lit")
            for (int c = 0; c < 3; ++c)
                colour[size_t(c)] = 2.0f * colour[size_t(c)].get<float>();
        return AddMaterial(name, path, colour, m);
    }

    // A car's paint: the car body shader over a white base texture, which the car's appearance tints with
    // the paint chosen and bakes into the paint texture that its decals go on. Undressed, the material's
    // colour shows the standard paint.
    bool AddPaint(const std::string& model, const ContentJson& standard)
    {
        const ContentJson paint = {1.0f, 1.0f, 1.0f};
        const std::string name = model + " Paint";
        const std::string texture = name + " Base";
        // Both names are reserved before either entry is added, so a clash leaves no half-made
        // pair in the list.
        if (!UniqueName(name) || !UniqueName(texture))
            return false;
        // ExpandCar looks here before it calls AddPaint. Without this line a second car of the
        // same model would ask for the same names again and fail as a duplicate.
        m_Materials.insert(name);
        // Both tile colours and the grout are the same white, so the pattern cannot show and the
        // texture is plain white at any size.
        m_Added.push_back({{"class", "Texture2D"},
                           {"name", texture},
                           {"artTexture",
                            {{"pattern", "tiles"},
                             {"size", 8},
                             {"tiles", 1},
                             {"colors", {paint, paint}},
                             {"grout", paint}}}});
        m_Added.push_back({{"class", "Material"},
                           {"name", name},
                           {"m_Shader", "shaders/CarBody.shader"},
                           {"colors", {{"_Color", Rgba(standard)}}},
                           {"floats", {{"_Gloss", 0.5f}}},
                           {"textures", {{"_MainTex", {{"texture", "#" + texture}}}}}});
        return true;
    }

    // Writes the material entry, and a texture entry when the material has a floor pattern.
    // Material has checked the colour and the reflectivity by now, so they are copied as they are.
    bool AddMaterial(const std::string& name, const char* shader, const ContentJson& colour,
                     const ContentJson& m)
    {
        if (!UniqueName(name))
            return false;
        m_Materials.insert(name);
        ContentJson entry = {
            {"class", "Material"}, {"name", name}, {"m_Shader", shader}, {"colors", {{"_Color", colour}}}};
        if (m.contains("reflectivity"))
            entry["floats"] = {{"_Reflectivity", m["reflectivity"].get<float>()}};
        if (m.contains("floorTexture"))
        {
            const ContentJson& pattern = m["floorTexture"];
            const std::string texture = name + " Tiles";
            if (!UniqueName(texture))
                return false;
            // "repeat" belongs to the material and not to the picture: it becomes the texture
            // scale, so 4 gives [4, 4]. It is removed from the copy below so that the texture step
            // sees pattern fields alone.
            const float repeat = pattern.is_object() ? pattern.value("repeat", 1.0f) : 1.0f;
            ContentJson tiles = pattern;
            if (tiles.is_object())
                tiles.erase("repeat");
            m_Added.push_back({{"class", "Texture2D"}, {"name", texture}, {"artTexture", tiles}});
            entry["textures"] = {{"_FloorTex", {{"texture", "#" + texture}, {"scale", {repeat, repeat}}}}};
        }
        m_Added.push_back(entry);
        return true;
    }

    // The mesh of a shape, added to the file once per distinct shape; its reference.
    bool Mesh(const ContentJson& shape, const std::string& wanted, std::string& reference)
    {
        // The text of the description is the identity of the mesh. Four wheels, or two cars with
        // equal wheels, end up with one entry, which keeps the name wanted by whoever came first.
        // The numbers count as written: 1 and 1.0 make different texts.
        const std::string key = shape.dump();
        auto known = m_Meshes.find(key);
        if (known != m_Meshes.end())
        {
            reference = "#" + known->second;
            return true;
        }
        // Built as a trial and thrown away. It lets a bad shape fail here, where the source file
        // and object are known; the entry added below carries the description and not this
        // geometry.
        ArtMesh check;
        std::string reason;
        if (!BuildArtMesh(shape, check, reason))
        {
            const std::string field = FieldOf(reason);
            if (field.empty())
                return Fail(field, reason);
            // Cuts the field, its two quotes and the ": " off the reason, since the record holds
            // the field separately. With "profile[2]" as the field, 12 characters go first and
            // then the colon and space; without a colon just the leading spaces go.
            std::string rest = reason.substr(field.size() + 2);
            rest.erase(0, rest.rfind(": ", 0) == 0 ? 2 : rest.find_first_not_of(' '));
            return Fail(field, rest);
        }
        std::string name = wanted;
        // A mesh name is made up here, so a clash is resolved and not reported: "Bench Mesh" is
        // followed by "Bench Mesh 2", then "Bench Mesh 3". This is why UniqueName is not used.
        for (int n = 2; m_Names.count(name) || m_AddedNames.count(name); ++n)
            name = wanted + " " + std::to_string(n);
        m_AddedNames.insert(name);
        m_Meshes.emplace(key, name);
        m_Added.push_back({{"class", "Mesh"}, {"name", name}, {"artMesh", shape}});
        reference = "#" + name;
        return true;
    }

    // Writes just the fields that are present. Positions and scales pass through unchanged, while
    // the rotation turns from degrees into a quaternion. Rotation indexes three numbers, which is
    // why Piece checks its vectors before it gets here.
    static ContentJson TransformOf(const ContentJson& piece)
    {
        ContentJson t = {{"class", "Transform"}};
        if (piece.contains("position"))
            t["m_LocalPosition"] = piece["position"];
        if (piece.contains("rotation"))
            t["m_LocalRotation"] = Rotation(piece["rotation"]);
        if (piece.contains("scale"))
            t["m_LocalScale"] = piece["scale"];
        return t;
    }

    // ---- cars

    bool Definition(const std::string& path, float& width, float& height, float& radius)
    {
        // Reads the car's size from its definition file, so that the body and wheels match the
        // data the car drives with. The first CarInfo object decides; later ones are not looked
        // at.
        std::string bytes;
        m_FilesRead.push_back(path);
        if (!m_Context.ReadSourceFile(path, bytes))
            return Fail("definition", "cannot read the car definition '" + path + "'");
        // Text that does not parse is not an object, so it skips the search and ends at the
        // failure below the loop.
        const ContentJson root = ContentJson::parse(bytes, nullptr, false);
        if (root.is_object() && root.contains("objects") && root["objects"].is_array())
            for (const ContentJson& o : root["objects"])
                if (o.is_object() && o.value("script", std::string()) == "CarInfo")
                {
                    // The car data's own defaults where the definition leaves a value out.
                    const ContentJson chassis = o.value("Chassis", ContentJson::object());
                    const ContentJson tires = o.value("Tires", ContentJson::object());
                    width = chassis.value("width", 1.78f);
                    height = chassis.value("height", 1.28f);
                    radius = tires.value("radius", 0.3186f);
                    // Guards the arithmetic that follows: the wheel's diameter plus a tenth must
                    // be less than the car's height. The defaults pass, as 0.3186 * 2.2 is about
                    // 0.70 against 1.28.
                    if (!(width > 0.5f && height > 0.5f && radius > 0.1f && radius * 2.2f < height))
                        return Fail("definition", "the car definition '" + path +
                                                      "' gives no drivable width, height and tyre radius");
                    return true;
                }
        return Fail("definition", "the car definition '" + path + "' holds no CarInfo object");
    }

    // The output is written on success only, and the failure names the key, so calls can be
    // chained with || and stop at the first bad field.
    bool Positive(const ContentJson& car, const char* key, float& out)
    {
        if (!car.contains(key) || !car[key].is_number() || !(car[key].get<float>() > 0.0f))
            return Fail(key, "must be a positive number (metres)");
        out = car[key].get<float>();
        return true;
    }

    // Works in three stages: check the car's fields, derive its measurements and add the shared
    // meshes and materials, then add the root, body, wheels, glows and plate. The objects refer to
    // one another by id, so a changed id has to change at each place that builds it.
    bool ExpandCar(const ContentJson& directive)
    {
        auto modelKey = directive.find("model");
        if (modelKey == directive.end() || !modelKey->is_string())
            return Fail("model", "names the car of the source's \"cars\"");
        const std::string model = modelKey->get<std::string>();
        // The model names the meshes and the paint, this name the objects. Two directives with one
        // model and different names thus give two cars that share their geometry and paint
        // material.
        const std::string name = directive.value("name", model);
        // A copy that must live to the end of the method, since "car" below is a reference into
        // it.
        const ContentJson cars = m_Source.value("cars", ContentJson::object());
        if (!cars.is_object() || !cars.contains(model))
            return Fail("model", "the art source '" + m_SourcePath + "' has no car '" + model + "'");
        const ContentJson& car = cars[model];
        InSource(model);
        if (!car.is_object())
            return Fail("", "a car is an object of fields");
        for (auto it = car.begin(); it != car.end(); ++it)
        {
            // Any key outside this set is an error, so a misspelt field is reported instead of
            // being silently ignored. A new field must be added here before a source can use it.
            static const std::set<std::string> known = {
                "definition", "paint",      "length",     "wheelbase", "frontAxle", "clearance",
                "tyreWidth",  "rim",        "spokes",     "profile",   "plan",      "beltline",
                "tumblehome", "headLights", "tailLights", "archGap",   "paints"};
            if (!known.count(it.key()))
                return Fail(it.key(), "is not a field of a car");
        }
        if (!car.contains("definition") || !car["definition"].is_string())
            return Fail("definition", "names the car's definition file (\"cars/starter.json\")");
        if (!car.contains("paint") || !IsColour(car["paint"]))
            return Fail("paint", "must be a colour [r, g, b] of numbers from 0 to 1");
        // The paint choices: the standard paint first, then the car's other colours.
        ContentJson paints = ContentJson::array({Rgba(car["paint"])});
        if (car.contains("paints"))
        {
            if (!car["paints"].is_array())
                return Fail("paints", "must be a list of colours [r, g, b]");
            for (size_t i = 0; i < car["paints"].size(); ++i)
            {
                if (!IsColour(car["paints"][i]))
                    return Fail("paints[" + std::to_string(i) + "]",
                                "must be a colour [r, g, b] of numbers from 0 to 1");
                paints.push_back(Rgba(car["paints"][i]));
            }
        }
        float width = 0, height = 0, radius = 0, length = 0, wheelbase = 0, frontAxle = 0, clearance = 0,
              tyre = 0;
        // The order sets which problem is reported first. Width, height and tyre radius come from
        // the definition, the other five from the art source.
        if (!Definition(car["definition"].get<std::string>(), width, height, radius) ||
            !Positive(car, "length", length) || !Positive(car, "wheelbase", wheelbase) ||
            !Positive(car, "frontAxle", frontAxle) || !Positive(car, "clearance", clearance) ||
            !Positive(car, "tyreWidth", tyre))
            return false;
        // The front axle is measured back from the nose, and a whole wheel must fit at both ends.
        // With length 4, radius 0.3, front axle 0.8 and wheelbase 2.5, the rear axle lies at 3.3,
        // within the limit of 3.7.
        if (frontAxle < radius || frontAxle + wheelbase > length - radius)
            return Fail("wheelbase", "the wheels (front axle " + std::to_string(frontAxle) +
                                         " m from the nose, " + std::to_string(wheelbase) +
                                         " m apart) must sit inside the body's " + std::to_string(length) +
                                         " m");
        // The two tyres may take up at most 40% of the width: for a car 1.78 wide, 0.356 each.
        if (tyre * 2.0f > width * 0.4f)
            return Fail("tyreWidth", "the tyres are too wide for the car's width");
        const float gap = car.value("archGap", 0.06f);
        const float archRadius = radius + gap;
        // From here z runs from the middle of the car with the nose at +length / 2. A length of 4
        // and a front axle of 0.8 put the front wheels at 1.2, and a wheelbase of 2.5 the rear
        // ones at -1.3.
        const float front = length * 0.5f - frontAxle, rear = front - wheelbase;
        // Distance of a wheel's centre from the midline, with the tyre's outer face 3 cm inside
        // the body's side. Width 1.78 and tyre 0.2 give 0.89 - 0.1 - 0.03 = 0.76.
        const float track = width * 0.5f - tyre * 0.5f - 0.03f;

        ContentJson body = {{"shape", "carBody"}, {"length", length},       {"width", width},
                            {"height", height},   {"clearance", clearance}, {"wheelRadius", radius}};
        // Copied just where the car has them, so that the mesh step deals with missing or bad
        // values and its reason names the same field as the source.
        for (const char* key : {"profile", "plan", "beltline", "tumblehome", "headLights", "tailLights"})
            if (car.contains(key))
                body[key] = car[key];
        // Uses the same two z values as the wheels below, so the arches stay centred over them.
        // The radius is the tyre's plus the gap.
        body["arches"] = {{front, archRadius}, {rear, archRadius}};
        const ContentJson wheel = {{"shape", "wheel"},
                                   {"radius", radius},
                                   {"width", tyre},
                                   {"rim", car.value("rim", 0.62f)},
                                   {"spokes", car.value("spokes", 5)}};
        std::string bodyMesh, wheelMesh, paint, window, head, tail, tyreMaterial, rim;
        // Done while the error record still points at the source and its car, because a bad shape
        // is a fault of the source.
        if (!Mesh(body, model + " Body Mesh", bodyMesh) || !Mesh(wheel, model + " Wheel Mesh", wheelMesh))
            return false;
        // The check comes first because AddPaint treats names that are already taken as a failure.
        if (!m_Materials.count(model + " Paint") && !AddPaint(model, car["paint"]))
            return false;
        paint = "#" + model + " Paint";
        // These names do not contain the model, so all the cars of a file use the same five
        // materials.
        if (!Material("window", "Car Window", window) || !Material("headLight", "Car Head Light", head) ||
            !Material("tailLight", "Car Tail Light", tail) || !Material("tyre", "Car Tyre", tyreMaterial) ||
            !Material("rim", "Car Rim", rim))
            return false;

        // What can still fail is a name clash in the content file itself, so the record goes back
        // to the directive's object and drops the source path.
        m_Error.file.clear();
        m_Error.object = name;
        ContentJson root = {{"name", name}};
        ContentJson transform = TransformOf(directive);
        if (directive.contains("parent"))
            root["parent"] = directive["parent"];
        if (!UniqueName(name))
            return false;
        const std::string bodyId = name + " Body";
        // The appearance tints the white base with the paint chosen; decals in colour mode stay white.
        const ContentJson white = {1.0f, 1.0f, 1.0f, 1.0f};
        // One white entry for each paint, so that the paint and decal lists have the same length
        // and order.
        ContentJson decals = ContentJson::array();
        for (size_t i = 0; i < paints.size(); ++i)
            decals.push_back(white);
        ContentJson appearance = {{"script", "CarAppearance"},
                                  {"bodyObject", "#" + bodyId},
                                  {"paintColours", paints},
                                  {"decalColours", decals}};
        // Refers to wheels that are added further down. Both places build the ids from the car's
        // name and wheelNames, and must keep doing so.
        ContentJson wheels = ContentJson::array();
        const char* const wheelNames[] = {"Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"};
        for (const char* w : wheelNames)
            wheels.push_back("#" + name + " " + w);
        appearance["wheelObjects"] = wheels;
        root["components"] = ContentJson::array({transform, appearance});
        m_Added.push_back(root);

        if (!UniqueName(bodyId))
            return false;
        // "Body" is the name for display and is the same for all cars; the id, such as "Starter
        // Body", is what references use. The materials are matched to the mesh's sub-meshes by
        // position, so their order must not change.
        ContentJson bodyObject = {
            {"name", "Body"},
            {"id", bodyId},
            {"parent", "#" + name},
            {"components",
             {{{"class", "Transform"}},
              {{"class", "MeshFilter"}, {"m_Mesh", bodyMesh}},
              {{"class", "MeshRenderer"}, {"m_Materials", {paint, window, head, tail}}}}}};
        // The appearance finds the painted body by its tag, where the project has it.
        const auto tag = std::find(m_Context.tags.begin(), m_Context.tags.end(), kCarBodyTag);
        if (tag != m_Context.tags.end())
            bodyObject["m_Tag"] = kFirstProjectTag + int(tag - m_Context.tags.begin());
        m_Added.push_back(bodyObject);
        for (int i = 0; i < 4; ++i)
        {
            const std::string id = name + " " + wheelNames[i];
            if (!UniqueName(id))
                return false;
            // Follows the order of wheelNames: even indices are on the left (-x), and the first
            // two are at the front. The height equals the radius, so the tyres touch the car's y =
            // 0.
            const float x = (i % 2 == 0 ? -1.0f : 1.0f) * track;
            const float z = i < 2 ? front : rear;
            m_Added.push_back({{"name", wheelNames[i]},
                               {"id", id},
                               {"parent", "#" + name},
                               {"components",
                                {{{"class", "Transform"}, {"m_LocalPosition", {x, radius, z}}},
                                 {{"class", "MeshFilter"}, {"m_Mesh", wheelMesh}},
                                 {{"class", "MeshRenderer"}, {"m_Materials", {tyreMaterial, rim}}}}}});
        }
        return AddHeadGlows(car, name, width, height, clearance, length) && AddPlate(name, clearance, length);
    }

    // The number plate on the tail, facing back: the appearance finds it by its badge material and puts the
    // plate texture on it.
    bool AddPlate(const std::string& name, float clearance, float length)
    {
        const std::string mesh = "Car Plate Mesh", material = "Car Number Plate";
        // The mesh and material are shared by all the cars, so they are added with the first one.
        // Testing the material is enough, as the two names are reserved together.
        if (!m_AddedNames.count(material))
        {
            if (!UniqueName(mesh) || !UniqueName(material))
                return false;
            m_Added.push_back({{"class", "Mesh"}, {"name", mesh}, {"file", "dressing/SamplePlate.gltf"}});
            m_Added.push_back({{"class", "Material"},
                               {"name", material},
                               {"m_Shader", "shaders/CarBadge.shader"},
                               {"colors", {{"_Color", {1.0f, 1.0f, 1.0f, 1.0f}}}}});
        }
        const std::string id = name + " Number Plate";
        if (!UniqueName(id))
            return false;
        // Centred, 22 cm above the body's clearance and 2 cm behind the tail: z is -2.02 for a
        // length of 4. The rotation is a half turn about y, written directly as a quaternion.
        m_Added.push_back({{"name", "Number Plate"},
                           {"id", id},
                           {"parent", "#" + name},
                           {"components",
                            {{{"class", "Transform"},
                              {"m_LocalPosition", {0.0f, clearance + 0.22f, -length * 0.5f - 0.02f}},
                              {"m_LocalRotation", {0.0f, 1.0f, 0.0f, 0.0f}}},
                             {{"class", "MeshFilter"}, {"m_Mesh", "#" + mesh}},
                             {{"class", "MeshRenderer"}, {"m_Materials", {"#" + material}}}}}});
        return true;
    }

    // The share at t = 0 of a profile or plan ([[t, share], ...]); the mesh step reports a bad one.
    static float NoseShare(const ContentJson& car, const char* key, float fallback)
    {
        // A missing list or a malformed first point gives the fallback without an error, since the
        // body mesh built earlier has already judged the same data.
        if (!car.contains(key) || !car[key].is_array() || car[key].empty())
            return fallback;
        const ContentJson& first = car[key][0];
        if (!first.is_array() || first.size() != 2 || !first[1].is_number())
            return fallback;
        return first[1].get<float>();
    }

    // A glow sprite in front of each head light, facing out of the nose: the car's appearance finds them by
    // name and each turns into a directional glow when it starts.
    bool AddHeadGlows(const ContentJson& car, const std::string& name, float width, float height,
                      float clearance, float length)
    {
        const std::string mesh = "Car Glow Mesh", sprite = "Car Glow Sprite", material = "Car Glow";
        // Same scheme as for the number plate: the first car brings the three shared assets, later
        // cars find the material's name taken and reuse them.
        if (!m_AddedNames.count(material))
        {
            if (!UniqueName(mesh) || !UniqueName(sprite) || !UniqueName(material))
                return false;
            m_Added.push_back({{"class", "Mesh"}, {"name", mesh}, {"file", "dressing/SampleGlow.gltf"}});
            m_Added.push_back({{"class", "Texture2D"},
                               {"name", sprite},
                               {"file", "dressing/SampleGlowSprite.png"},
                               {"m_TextureSettings", {{"m_WrapMode", 1}}}});
            m_Added.push_back({{"class", "Material"},
                               {"name", material},
                               {"m_Shader", "shaders/LampGlow.shader"},
                               {"colors", {{"_Color", {1.0f, 0.95f, 0.8f, 1.0f}}}},
                               {"textures", {{"_MainTex", {{"texture", "#" + sprite}}}}}});
        }
        const ContentJson lights = car.value("headLights", ContentJson::object());
        // Estimates where the lamps sit from the body's height and half width at the nose. With
        // height 1.28 and a profile share of 0.5 the top is 0.64; with width 1.78 and a plan share
        // of 0.8 the half width is 0.712. The floor of 2 cm keeps a pointed nose from giving zero.
        const float top = NoseShare(car, "profile", 0.5f) * height;
        const float hw = std::max(0.02f, NoseShare(car, "plan", 0.8f) * width * 0.5f);
        // The light's x and y are shares and not metres: x runs from the midline to the nose's
        // edge, y from the clearance to the nose's top. With the figures above and a clearance of
        // 0.15, 0.62 for both gives about 0.44 and 0.45. Clamping keeps the glow on the nose.
        const float lx = std::clamp(lights.value("x", 0.62f), 0.0f, 1.0f) * hw;
        const float ly = clearance + std::clamp(lights.value("y", 0.62f), 0.0f, 1.0f) * (top - clearance);
        // Half the width of a lamp, which itself is limited to 70% of the nose's half width.
        const float lw = std::min(lights.value("width", 0.24f), hw * 0.7f) * 0.5f;
        const char* const sides[] = {"Head Glow L", "Head Glow R"};
        for (int i = 0; i < 2; ++i)
        {
            const std::string id = name + " " + sides[i];
            if (!UniqueName(id))
                return false;
            // A glow's centre stays at least half a lamp from the midline, so the two lamps cannot
            // overlap when x is near 0.
            const float x = (i == 0 ? -1.0f : 1.0f) * std::max(lx, lw);
            m_Added.push_back(
                {{"name", sides[i]},
                 {"id", id},
                 {"parent", "#" + name},
                 {"components",
                  {{{"class", "Transform"}, {"m_LocalPosition", {x, ly, length * 0.5f + 0.03f}}},
                   {{"class", "MeshFilter"}, {"m_Mesh", "#" + mesh}},
                   {{"class", "MeshRenderer"}, {"m_Materials", {"#" + material}}},
                   {{"script", "DirectionalGlowSetup"}, {"angle", 60}}}}});
        }
        return true;
    }

    // ---- scenery

    bool ExpandScenery(const ContentJson& directive)
    {
        auto pieces = m_Source.find("pieces");
        InSource("");
        if (pieces == m_Source.end() || !pieces->is_array())
            return Fail("pieces", "the scenery source lists its \"pieces\"");
        std::string parent;
        if (directive.contains("parent"))
        {
            // rfind with position 0 tests just the start of the text, so this asks for a leading
            // "#".
            if (!directive["parent"].is_string() || directive["parent"].get<std::string>().rfind('#', 0) != 0)
            {
                // The parent belongs to the directive and not to the art source, so the source
                // path is dropped from the record.
                m_Error.file.clear();
                return Fail("parent", "must be a reference \"#Name\"");
            }
            // Stored without its "#", because Piece puts one in front when it writes the parent.
            parent = directive["parent"].get<std::string>().substr(1);
        }
        for (size_t i = 0; i < pieces->size(); ++i)
            if (!Piece((*pieces)[i], parent, std::string(), "pieces[" + std::to_string(i) + "]"))
                return false;
        return true;
    }

    // A piece at the top (no idBase) or a child, whose id is its parent's id and its own name.
    bool Piece(const ContentJson& piece, const std::string& parent, const std::string& idBase,
               const std::string& where)
    {
        const std::string name = piece.is_object() ? piece.value("name", std::string()) : std::string();
        // A child "Leg" of "Bench" gets the id "Bench Leg"; with an "id" of "L1" it becomes "Bench
        // L1". Children of different parents may therefore share a name.
        std::string baseId = idBase.empty() ? name : idBase + " " + name;
        if (piece.is_object() && piece.contains("id"))
        {
            if (!piece["id"].is_string() || piece["id"].get<std::string>().empty())
                return Fail(where + ".id", "must be a text (the object's id in the file)");
            baseId = idBase.empty() ? piece["id"].get<std::string>()
                                    : idBase + " " + piece["id"].get<std::string>();
        }
        // Set before the first general check so that the messages below name this piece; one
        // without a name goes by its position, such as "pieces[3]".
        InSource(name.empty() ? where : baseId);
        if (!piece.is_object() || name.empty())
            return Fail(where + ".name", "a piece is an object with a \"name\"");
        for (auto it = piece.begin(); it != piece.end(); ++it)
        {
            static const std::set<std::string> known = {"name",     "id",     "parent",    "position",
                                                        "rotation", "scale",  "shape",     "material",
                                                        "children", "repeat", "components"};
            if (!known.count(it.key()))
                return Fail(it.key(), "is not a field of a piece");
        }
        // Must precede TransformOf and the repeat arithmetic, which index three numbers without
        // looking.
        for (const char* key : {"position", "rotation", "scale"})
            if (piece.contains(key) && !IsVector3(piece[key]))
                return Fail(key, "must be a list of 3 numbers (x, y, z)");
        if (piece.contains("components") && !piece["components"].is_array())
            return Fail("components", "must be a list of components");

        // A top piece's own "parent" replaces the one from the directive. A child cannot reach
        // that branch with a parent, since Children refuses it.
        std::string under = parent;
        if (piece.contains("parent"))
        {
            if (!piece["parent"].is_string())
                return Fail("parent", "names the object the piece is placed under");
            // Given as a bare name, unlike the directive's parent: the "#" is added when the
            // object is written.
            under = piece["parent"].get<std::string>();
        }
        int count = 1;
        ContentJson step = ContentJson::array({0, 0, 0});
        if (piece.contains("repeat"))
        {
            const ContentJson& repeat = piece["repeat"];
            if (!repeat.is_object() || !repeat.contains("count") || !repeat["count"].is_number_integer() ||
                repeat["count"].get<int>() < 1 || !repeat.contains("step") || !IsVector3(repeat["step"]))
                return Fail("repeat", "must be {\"count\": n, \"step\": [x, y, z]}");
            count = repeat["count"].get<int>();
            step = repeat["step"];
        }

        // A piece named like an object of the file fills it.
        auto existing = idBase.empty() ? m_Names.find(baseId) : m_Names.end();
        if (existing != m_Names.end())
        {
            if (count > 1 || piece.contains("position") || piece.contains("rotation") ||
                piece.contains("scale") || piece.contains("parent"))
                return Fail(
                    "name",
                    "fills the file's object '" + name +
                        "', which keeps its own place: no position, rotation, scale, parent or repeat");
            // Changed in place. The reference stays good because the list keeps its size until
            // ApplyArt rebuilds it.
            ContentJson& target = m_Objects[existing->second];
            if (!target.contains("components") || !target["components"].is_array())
                return Fail("name", "fills '" + name + "', which is not a game object with components");
            ContentJson extra;
            if (!Parts(piece, name, extra))
                return false;
            // Looks at the components the object has before this piece's are appended. Several
            // pieces may fill one object, but a second one with a shape fails here, as the first
            // has brought a MeshRenderer.
            for (const ContentJson& c : target["components"])
                if (c.is_object() && c.value("class", std::string()) == "MeshRenderer" &&
                    piece.contains("shape"))
                    return Fail("shape", "'" + name + "' has a renderer of its own already");
            for (const ContentJson& c : extra)
                target["components"].push_back(c);
            return Children(piece, baseId);
        }

        for (int k = 0; k < count; ++k)
        {
            // Set again for each copy, because the children of the copy before have put their own
            // ids in the error record.
            InSource(baseId);
            // The first copy keeps the plain id and numbering starts at 2: "Post", "Post 2", "Post
            // 3".
            const std::string id = k == 0 ? baseId : baseId + " " + std::to_string(k + 1);
            ContentJson object = {{"name", name}};
            // Left out when equal to the name, since a lookup falls back to the name anyway.
            if (id != name)
                object["id"] = id;
            if (!under.empty())
                object["parent"] = "#" + under;
            ContentJson transform = TransformOf(piece);
            if (k > 0)
            {
                // Each copy is offset from the first and not from the one before, so rounding does
                // not build up. Position [1, 0, 0] with step [2, 0, 0] gives x = 1, 3, 5; without
                // a position the row starts at the origin.
                ContentJson p = piece.value("position", ContentJson::array({0, 0, 0}));
                for (int a = 0; a < 3; ++a)
                    p[a] = p[a].get<double>() + step[a].get<double>() * k;
                transform["m_LocalPosition"] = p;
            }
            ContentJson components = ContentJson::array({transform});
            ContentJson extra;
            // Passes the base id and not the copy's. The shape is the same for all copies, so Mesh
            // returns the one entry made for the first.
            if (!Parts(piece, baseId, extra))
                return false;
            for (const ContentJson& c : extra)
                components.push_back(c);
            object["components"] = components;
            if (!UniqueName(id))
                return false;
            m_Added.push_back(object);
            // The children are expanded afresh for each copy under that copy's id, so "Post 2"
            // gets a child "Post 2 Lamp".
            if (!Children(piece, id))
                return false;
        }
        return true;
    }

    // The renderer of a piece's shape and its own further components.
    bool Parts(const ContentJson& piece, const std::string& name, ContentJson& out)
    {
        out = ContentJson::array();
        if (piece.contains("shape"))
        {
            std::string mesh;
            if (!piece["shape"].is_object())
                return Fail("shape", "a shape is {\"shape\": \"box\", ...}");
            if (!Mesh(piece["shape"], name + " Mesh", mesh))
            {
                // Mesh reports a field relative to the shape, so "size" becomes "shape.size". An
                // empty field becomes plain "shape".
                m_Error.field = "shape" + (m_Error.field.empty() ? std::string() : "." + m_Error.field);
                return false;
            }
            // One name is treated as a list of one. A shape without a material leaves a null here,
            // which fails the check below, so a drawn piece needs at least one.
            ContentJson keys = piece.value("material", ContentJson());
            if (keys.is_string())
                keys = ContentJson::array({keys});
            if (!keys.is_array() || keys.empty())
                return Fail("material", "names the piece's material (or a list, one for each sub-mesh)");
            ContentJson materials = ContentJson::array();
            for (const ContentJson& key : keys)
            {
                std::string reference;
                if (!key.is_string())
                    return Fail("material", "names materials of the source's \"materials\"");
                // The prefix keeps scenery materials apart from those of the cars, which start
                // with "Car". A key "wood" gives one "Art wood" for all the pieces that use it.
                const std::string materialName = "Art " + key.get<std::string>();
                if (!Material(key.get<std::string>(), materialName, reference))
                    return false;
                materials.push_back(reference);
            }
            out.push_back({{"class", "MeshFilter"}, {"m_Mesh", mesh}});
            out.push_back({{"class", "MeshRenderer"}, {"m_Materials", materials}});
        }
        if (piece.contains("components"))
            for (const ContentJson& c : piece["components"])
                out.push_back(c);
        return true;
    }

    // The parent's id is passed both as the parent and as the base of the child's id. It is not
    // empty, so a child is never taken for a top piece and cannot fill an object of the file.
    bool Children(const ContentJson& piece, const std::string& parentId)
    {
        if (!piece.contains("children"))
            return true;
        if (!piece["children"].is_array())
            return Fail("children", "must be a list of pieces");
        for (size_t i = 0; i < piece["children"].size(); ++i)
        {
            const ContentJson& child = piece["children"][i];
            if (child.is_object() && child.contains("parent"))
                return Fail("children[" + std::to_string(i) + "].parent",
                            "a child is placed under its piece");
            if (!Piece(child, parentId, parentId, "children[" + std::to_string(i) + "]"))
                return false;
        }
        return true;
    }

    ContentJson& m_Objects;
    const ContentStepContext& m_Context;
    std::vector<std::string>& m_FilesRead;
    ContentError& m_Error;
    // Name or id to index in m_Objects, filled once by the constructor. It is valid as long as the
    // list is neither reordered nor resized.
    std::map<std::string, size_t> m_Names;
    // m_AddedNames holds the names of everything added, whatever its kind. m_Materials holds just
    // the materials made through Material and AddPaint, and marks them as reusable; those of the
    // plate and the glow are recognised by m_AddedNames instead.
    std::set<std::string> m_AddedNames, m_Materials;
    // From a shape's text to the name of the mesh made for it.
    std::map<std::string, std::string> m_Meshes;
    // The source of the current directive, replaced by each ReadSource even when the path is the
    // same. References into it must not be kept from one directive to the next.
    ContentJson m_Source;
    std::string m_SourcePath;
    ContentJson m_Added = ContentJson::array();
};

bool ApplyArt(ContentJson& objects, const ContentStepContext& context, std::vector<std::string>& filesRead,
              ContentError& error)
{
    // A list without directives returns at once and is left exactly as it was.
    bool any = false;
    for (const ContentJson& o : objects)
        any = any || (o.is_object() && o.contains("art"));
    if (!any)
        return true;
    ArtExpander expander(objects, context, filesRead, error);
    ContentJson kept = ContentJson::array();
    // All directives are expanded before anything is moved, since the expander still reads and
    // changes the list by index. The first failure ends the step, with the reason in error.
    for (size_t i = 0; i < objects.size(); ++i)
    {
        if (!objects[i].is_object() || !objects[i].contains("art"))
            continue;
        if (!expander.Expand(objects[i], i))
            return false;
    }
    // The file's own objects come first in their old order, including what pieces added to them,
    // followed by the new entries in the order they were made. The directives are dropped.
    for (ContentJson& o : objects)
        if (!(o.is_object() && o.contains("art")))
            kept.push_back(std::move(o));
    for (ContentJson& o : expander.TakeAdded())
        kept.push_back(std::move(o));
    objects = std::move(kept);
    return true;
}
} // namespace

void RegisterArtContentSteps()
{
    // ApplyArt is local to this source file, so handing over its address here is how the scene
    // steps get to call it.
    RegisterContentSceneStep({&ApplyArt});
}
