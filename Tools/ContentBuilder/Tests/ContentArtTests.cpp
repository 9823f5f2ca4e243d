/*
 * Checks the art side of the content builder at three depths. The strip project is built whole and
 * its output is compared byte for byte or loaded back as engine objects. Small sources written by
 * a test are built to check either the saved material or the exact text of the first error. The
 * last test skips the build and runs the scene steps directly on a JSON array of objects. The
 * builds share the fixture's data folder, bundle folder and state file, so a test that builds more
 * than once removes the state file in between.
 */
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Filters/Mesh/MeshMemory.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Tools/ContentBuilder/ContentAssetKinds.h"
#include "Tools/ContentBuilder/ContentError.h"
#include "Tools/ContentBuilder/ContentJson.h"
#include "Tools/ContentBuilder/Tests/ContentTestSupport.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace
{
namespace fs = std::filesystem;

// Every file under folder by its path relative to it, with its bytes.
std::map<std::string, std::string> Files(const fs::path& folder)
{
    // Relative paths as keys let the trees of two builds be compared by name. A folder that does
    // not exist gives an empty map, where the directory iterator would throw.
    std::map<std::string, std::string> out;
    if (!fs::exists(folder))
        return out;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
        {
            // Binary mode and a copy of the whole stream buffer keep the bytes exact, zeros and
            // line ends included.
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            out[fs::relative(entry.path(), folder).string()] = bytes.str();
        }
    return out;
}

// The art test project of the shipped content: the strip with the four cars as its level, the cars'
// model bundles beside it.
class ContentArtTest : public ContentTest
{
protected:
    // The base set-up runs first, so the content folder and project given here are the ones in
    // force when the test body starts.
    void SetUp() override
    {
        ContentTest::SetUp();
        m_Content = VANTLE_CONTENT_DIR;
        m_Project = "tests/art/strip.project.json";
    }

    std::map<std::string, std::string> Output() const
    {
        // Bundles are written beside the data folder, not in it. The "bundles/" prefix keeps a
        // bundle from replacing a data file of the same name in the merged map.
        std::map<std::string, std::string> all = Files(m_Data);
        for (auto& file : Files(m_Root + "/AssetBundles"))
            all["bundles/" + file.first] = file.second;
        return all;
    }

    // The first level's game objects by their parent's name and their own.
    std::map<std::string, GameObject*> Objects(int count)
    {
        // Keys look like "Starter Car/Body", or just "Starter Car" for an object without a parent.
        // Two objects with the same parent name and own name share a key, and the one with the
        // higher ID stays.
        std::map<std::string, GameObject*> out;
        // Scans the IDs from 1000 up to, but not including, 1000 + count. IDs in that range that
        // give no game object are passed over, so count may be larger than the number of objects.
        for (int id = 1000; id < 1000 + count; ++id)
            if (GameObject* go = Load<GameObject>("mainData", id))
            {
                Transform* t = go->QueryComponent<Transform>();
                Transform* parent = t ? t->GetParent() : nullptr;
                out[(parent ? parent->GetGameObject().GetName() + std::string("/") : std::string()) +
                    go->GetName()] = go;
            }
        return out;
    }
};

// Vertex positions in the mesh's own space, in vertex order; the caller has to add or subtract the
// object's position.
std::vector<Vector3f> Positions(Mesh& mesh)
{
    std::vector<Vector3f> out;
    uint32_t stride = 0;
    // The call also sets stride, the distance in bytes between the positions of neighbouring
    // vertices. With a stride of 32, vertex 2 is read at byte 64.
    const uint8_t* data = mesh.GetVertexData().GetChannelData(kShaderChannelVertex, &stride);
    for (uint32_t v = 0; v < mesh.GetVertexCount(); ++v)
        out.push_back(LoadAt<Vector3f>(data + v * stride));
    return out;
}

TEST_F(ContentArtTest, TwoBuildsOfTheArtGiveTheSameBytes)
{
    ContentBuildResult first = Build();
    ASSERT_TRUE(first.succeeded) << (first.errors.empty() ? "" : first.errors[0]);
    const std::map<std::string, std::string> before = Output();
    ASSERT_TRUE(before.count("mainData"));
    ASSERT_TRUE(before.count("bundles/CustomAssetBundle-model_supercar"));

    // Output and state both go, so the second build has nothing of the first to reuse. The
    // upToDate check below confirms that it really built; otherwise the comparison would prove
    // nothing.
    fs::remove_all(m_Data);
    fs::remove_all(m_Root + "/AssetBundles");
    fs::remove(m_State);
    fs::create_directories(m_Data);
    ContentBuildResult second = Build();
    ASSERT_TRUE(second.succeeded) << (second.errors.empty() ? "" : second.errors[0]);
    ASSERT_FALSE(second.upToDate);
    const std::map<std::string, std::string> after = Output();
    // Equal counts together with every earlier name being present again mean the two builds wrote
    // the same set of files, with none added.
    ASSERT_EQ(before.size(), after.size());
    for (const auto& file : before)
    {
        ASSERT_TRUE(after.count(file.first)) << file.first;
        // Comparing inside EXPECT_TRUE keeps a failure to the file's name, where EXPECT_EQ would
        // print the contents of both binary files.
        EXPECT_TRUE(file.second == after.at(file.first)) << file.first << " differs between two builds";
    }
}

TEST_F(ContentArtTest, EachCarsWheelsStandOnTheGroundUnderItsArches)
{
    ContentBuildResult result = Build();
    ASSERT_TRUE(result.succeeded) << (result.errors.empty() ? "" : result.errors[0]);
    // The object count covers objects of all kinds and is not the highest ID, so the scan gets
    // 1000 IDs of slack. A count of 500 would scan 1000 to 2499.
    std::map<std::string, GameObject*> objects = Objects(result.objectCount + 1000);
    for (const char* car : {"Starter Car", "Hatch Car", "Coupe Car", "Supercar Car"})
    {
        SCOPED_TRACE(car);
        // Indexing the map with a missing name inserts a null pointer, which the assertion below
        // turns into a failure under the car's name.
        GameObject* body = objects[std::string(car) + "/Body"];
        ASSERT_NE(nullptr, body);
        Mesh* bodyMesh = body->QueryComponent<MeshFilter>()->GetSharedMesh();
        ASSERT_NE(nullptr, bodyMesh);
        EXPECT_EQ(4u, bodyMesh->GetSubMeshCount()) << "paint, windows, head and tail lights";
        const std::vector<Vector3f> shell = Positions(*bodyMesh);
        const Vector3f origin = body->QueryComponent<Transform>()->GetPosition();
        int wheels = 0;
        for (const char* name : {"Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"})
        {
            SCOPED_TRACE(name);
            GameObject* wheel = objects[std::string(car) + "/" + name];
            ASSERT_NE(nullptr, wheel);
            Mesh* mesh = wheel->QueryComponent<MeshFilter>()->GetSharedMesh();
            ASSERT_NE(nullptr, mesh);
            EXPECT_EQ(2u, mesh->GetSubMeshCount()) << "tyre and rim";
            // Taking off the body's position brings the wheel's centre into the space of the
            // shell's vertices. This holds while the body is neither turned nor scaled.
            const Vector3f centre = wheel->QueryComponent<Transform>()->GetPosition() - origin;
            // An extent is half the size of the bounds. The wheel's axle runs along x, so the y
            // extent is the tyre's radius and the x extent half its width.
            const float radius = mesh->GetBounds().GetExtent().y;
            const float halfWidth = mesh->GetBounds().GetExtent().x;
            // The tyre touches the ground plane.
            EXPECT_NEAR(0.0f, centre.y - radius, 1e-3f);
            // No part of the body inside the tyre; over the wheel the arch hugs it.
            float lowestAbove = 1e9f;
            for (const Vector3f& p : shell)
            {
                // Distance of the vertex from the axle along the car. Vertices beyond the tyre's
                // width or radius cannot touch it and are skipped, which also keeps the square
                // root below from going negative.
                const float dz = p.z - centre.z;
                if (std::fabs(p.x - centre.x) > halfWidth || std::fabs(dz) >= radius)
                    continue;
                // The tyre's upper edge at this distance follows from the circle. With a radius of
                // 0.3 and dz of 0.18 it lies sqrt(0.09 - 0.0324) = 0.24 above the centre, and the
                // vertex has to be higher than that.
                EXPECT_GT(p.y, centre.y + std::sqrt(radius * radius - dz * dz)) << "the body cuts the tyre";
                // Only vertices within 0.1 of the axle count for the arch, because further out the
                // tyre falls away and the gap says little.
                if (std::fabs(dz) < 0.1f)
                    lowestAbove = std::min(lowestAbove, p.y);
            }
            // The arch may stand at most 0.15 above the top of the tyre. When no vertex lies over
            // the axle, lowestAbove keeps its huge starting value and this check fails too.
            EXPECT_LT(lowestAbove, centre.y + radius + 0.15f) << "no wheel arch over the wheel";
            ++wheels;
        }
        EXPECT_EQ(4, wheels);
    }
}

std::string ContentFile(const std::string& path)
{
    // A file that cannot be opened gives an empty string and no error, so a wrong path shows up
    // only later, in the test that uses the text.
    std::ifstream in(std::string(VANTLE_CONTENT_DIR) + "/" + path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A scenery piece whose material is a mirror floor: the tiles lit as on the plain floor (its colour not
// doubled), the mirror floor shader, and the share of the mirror image the source gives it.
TEST_F(ContentTest, AMirrorFloorMaterialCarriesItsTilesAndItsReflectivity)
{
    // The shader is the shipped one, copied under the same path, so the test follows changes to
    // the real file, including the name it declares.
    WriteSource("shaders/GarageMirrorFloor.shader", ContentFile("shaders/GarageMirrorFloor.shader"));
    WriteSource("project.json", ProjectWithLevels({"levels/One.json"}));
    WriteSource("levels/One.json", R"({"objects": [{"art": "scenery", "source": "art/room.json"}]})");
    WriteSource("art/room.json",
                R"({"materials": {"floor": {"shader": "mirrorFloor", "color": [0.5, 0.5, 0.52],
        "reflectivity": 0.3, "floorTexture": {"pattern": "tiles", "size": 16, "tiles": 2,
        "colors": [[0.4, 0.4, 0.4], [0.3, 0.3, 0.3]], "grout": [0.1, 0.1, 0.1], "repeat": 0.25}}},
      "pieces": [{"name": "Floor", "shape": {"shape": "box", "size": [4, 0.1, 4]}, "material": "floor"}]})");
    const ContentBuildResult result = Build();
    ASSERT_TRUE(result.succeeded) << (result.errors.empty() ? "" : result.errors[0]);

    Material* floor = nullptr;
    // The test does not fix which file or local ID the material gets, so it searches both files by
    // name. "Art floor" is made from the material's key "floor" in the source. The inner !floor
    // keeps the first match when the second file is tried after it.
    for (int localID = 1; localID < 2000 && !floor; ++localID)
        for (const char* file : {"mainData", "sharedassets0.assets"})
            if (Material* m = Load<Material>(file, localID);
                !floor && m && std::string(m->GetName()) == "Art floor")
                floor = m;
    ASSERT_NE(nullptr, floor);
    ASSERT_NE(nullptr, floor->GetShaderPtr());
    EXPECT_EQ("Art/Garage Mirror Floor", floor->GetShaderPtr()->GetDeclaredName());
    // Lookups with at() throw for a property that was never saved, so a missing one fails the test
    // instead of reading as a default.
    const VantlePropertySheet& saved = floor->GetSavedProperties();
    // The source gives three colour parts; the saved colour has an alpha of 1 added.
    EXPECT_EQ(ColorRGBAf(0.5f, 0.5f, 0.52f, 1), saved.m_Colors.at(GetShaderPropertyID("_Color")));
    EXPECT_FLOAT_EQ(0.3f, saved.m_Floats.at(GetShaderPropertyID("_Reflectivity")));
    const VantleTexEnv& tiles = saved.m_TexEnvs.at(GetShaderPropertyID("_FloorTex"));
    // The single repeat value applies to both axes.
    EXPECT_EQ(Vector2f(0.25f, 0.25f), tiles.scale);
    // Loaded as a plain Object first, so its class can be checked before the cast below relies on
    // it.
    Object* texture = PPtr<Object>(tiles.texture.GetInstanceID()).Get();
    ASSERT_TRUE(texture && texture->IsDerivedFrom(ClassID(Texture)));
    EXPECT_EQ("Art floor Tiles", std::string(static_cast<NamedObject*>(texture)->GetName()));
}

TEST_F(ContentTest, AReflectivityOutsideAMirrorFloorOrPastOneStopsTheBuild)
{
    WriteSource("project.json", ProjectWithLevels({"levels/One.json"}));
    WriteSource("levels/One.json", R"({"objects": [{"art": "scenery", "source": "art/room.json"}]})");
    struct Case
    {
        std::string material, says;
    };
    // One number past the range, one value that is no number, and one number within the range on a
    // shader without a mirror. The last shows that the field is refused for its place, not its
    // value.
    const Case cases[] = {
        {R"({"shader": "mirrorFloor", "color": [0.5, 0.5, 0.5], "reflectivity": 1.5})", "from 0 to 1"},
        {R"({"shader": "mirrorFloor", "color": [0.5, 0.5, 0.5], "reflectivity": "high"})", "from 0 to 1"},
        {R"({"shader": "floor", "color": [0.5, 0.5, 0.5], "reflectivity": 0.3})", "belongs to a mirrorFloor"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.material);
        WriteSource("art/room.json", R"({"materials": {"floor": )" + c.material + R"(},
          "pieces": [{"name": "Floor", "shape": {"shape": "box", "size": [4, 0.1, 4]}, "material": "floor"}]})");
        // Without the state file, nothing recorded in the round before can bear on this build.
        fs::remove(m_State);
        const ContentBuildResult result = Build();
        ASSERT_FALSE(result.succeeded);
        ASSERT_FALSE(result.errors.empty());
        const std::string& error = result.errors[0];
        // Position 0 means the message has to begin with this text. The object named is the piece
        // that uses the material, while the field path leads to the material itself.
        EXPECT_EQ(0u, error.find("art/room.json: object 'Floor', field 'materials.floor.reflectivity': "))
            << error;
        EXPECT_NE(std::string::npos, error.find(c.says)) << error;
    }
}

// A model source that is wrong in one field stops the build with the source file, the car and the field.
TEST_F(ContentTest, ABadFieldOfAModelSourceStopsTheBuildNamingFileObjectAndField)
{
    WriteSource("cars/kart.json", R"({"objects": [{"script": "CarInfo", "name": "Kart",
        "Chassis": {"width": 1.6, "height": 1.3}, "Tires": {"radius": 0.3}}]})");
    WriteSource("project.json", ProjectWithLevels({"levels/One.json"}));
    WriteSource("levels/One.json",
                R"({"objects": [{"art": "car", "source": "art/models.json", "model": "kart"}]})");
    // The fields every case shares, without outer braces because they are wrapped below. There is
    // no profile among them; each case brings its own.
    const std::string good = R"("definition": "cars/kart.json", "paint": [0.5, 0.1, 0.1], "length": 4,
        "wheelbase": 2.4, "frontAxle": 0.8, "clearance": 0.15, "tyreWidth": 0.2,
        "plan": [[0, 0.8], [0.5, 1], [1, 0.8]])";
    struct Case
    {
        std::string fields, field, says;
    };
    // Each case breaks one field, and indices in the expected paths count from zero. The first
    // profile runs 0, 0.6, 0.4, so its third point, profile[2], goes backwards. A wheelbase of 3.9
    // behind a front axle at 0.8 reaches 4.7, past the length of 4. In the last case the first
    // extra paint is valid and the second has a part of 2, giving paints[1].
    const Case cases[] = {
        {R"("profile": [[0, 0.5], [0.6, 0.9], [0.4, 0.8], [1, 0.5]])", "profile[2]", "rises"},
        {R"("profile": [[0, 0.5], [0.5, "high"], [1, 0.5]])", "profile[1]", "point"},
        {R"("profile": [[0, 0.5], [0.5, 0.3], [1, 0.5]])", "profile", "does not clear"},
        {R"("profile": [[0, 0.5], [1, 0.5]], "wheelbase": 3.9)", "wheelbase", "inside the body"},
        {R"("profile": [[0, 0.5], [1, 0.5]], "paint": [2, 0, 0])", "paint", "colour"},
        {R"("profile": [[0, 0.5], [1, 0.5]], "colour": [1, 0, 0])", "colour", "not a field"},
        {R"("profile": [[0, 0.5], [1, 0.5]], "paints": [[0.1, 0.1, 0.1], [0, 0, 2]])", "paints[1]", "colour"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.field);
        // A later key replaces an earlier one of the same name in the source's object.
        ContentJson car = ContentJson::parse("{" + good + "}");
        const ContentJson change = ContentJson::parse("{" + c.fields + "}");
        // In the wheelbase case this turns 2.4 into 3.9 and adds the profile, leaving the other
        // shared fields as they are.
        for (auto item = change.begin(); item != change.end(); ++item)
            car[item.key()] = item.value();
        // The materials stay empty although a car needs some. The test therefore also relies on
        // the bad field being the first error reported, ahead of any missing material.
        WriteSource("art/models.json",
                    ContentJson({{"materials", ContentJson::object()}, {"cars", {{"kart", car}}}}).dump());
        fs::remove(m_State);
        const ContentBuildResult result = Build();
        ASSERT_FALSE(result.succeeded);
        ASSERT_FALSE(result.errors.empty());
        const std::string& error = result.errors[0];
        EXPECT_EQ(0u, error.find("art/models.json: object 'kart', field '" + c.field + "': ")) << error;
        EXPECT_NE(std::string::npos, error.find(c.says)) << error;
    }
}
// An art car as the game dresses it: its paint choices (the standard one first) with as many decal colours,
// a white body under them carrying the project's "CarBody" tag, and a number plate on its tail.
TEST_F(ContentTest, AnArtCarHasItsPaintChoicesATaggedBodyAndAPlate)
{
    WriteSource("cars/kart.json", R"({"objects": [{"script": "CarInfo", "name": "Kart",
        "Chassis": {"width": 1.6, "height": 1.3}, "Tires": {"radius": 0.3}}]})");
    // The car's material list names one entry for each part other than the paint, which comes from
    // the car's own "paint" and "paints".
    WriteSource("art/models.json", R"({"materials": {"window": {"shader": "lit", "color": [0.1, 0.1, 0.1]},
        "headLight": {"shader": "unlit", "color": [1, 1, 1]}, "tailLight": {"shader": "unlit", "color": [1, 0, 0]},
        "tyre": {"shader": "lit", "color": [0, 0, 0]}, "rim": {"shader": "lit", "color": [0.6, 0.6, 0.6]}},
        "cars": {"kart": {"definition": "cars/kart.json",
        "paint": [0.5, 0.1, 0.1], "paints": [[0.1, 0.2, 0.9], [0.9, 0.9, 0.9]], "length": 4, "wheelbase": 2.4,
        "frontAxle": 0.8, "clearance": 0.15, "tyreWidth": 0.2, "plan": [[0, 0.8], [0.5, 1], [1, 0.8]],
        "profile": [[0, 0.7], [1, 0.7]]}}})");
    // This test never calls Build(), so it registers the kinds itself before asking for the scene
    // steps.
    RegisterBuiltinContentKinds();
    struct Case
    {
        std::vector<std::string> tags;
        int bodyTag; // 0: untagged
    };
    // The expected tag is 20000 plus the place of "CarBody" in the project's list: third gives
    // 20002, first gives 20000. Without that name in the list the body gets no m_Tag at all.
    const Case cases[] = {{{"ShotSequence", "CameraShot", "CarBody"}, 20002}, {{"CarBody"}, 20000}, {{}, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.bodyTag);
        ContentStepContext context{m_Content, "levels/One.json", nullptr};
        context.tags = c.tags;
        // Parsed anew in each round, because the steps expand this one entry in place into the
        // car's body, materials, plate and other parts.
        ContentJson objects = ContentJson::parse(
            R"([{"art": "car", "source": "art/models.json", "model": "kart", "name": "Kart"}])");
        std::vector<std::string> read;
        ContentError error;
        BeginContentSceneSteps();
        // The steps run in their registered order over the same array, so a later one sees what an
        // earlier one added. The first that fails ends the test with its message.
        for (const ContentSceneStep& step : GetContentSceneSteps())
            ASSERT_TRUE(step.apply(objects, context, read, error)) << error.Format();
        std::map<std::string, ContentJson> byId;
        // Entries with an id are filed under it and the rest under their name, which is how the
        // lookups below can mix the two.
        for (const ContentJson& entry : objects)
            byId[entry.value("id", entry.value("name", std::string()))] = entry;

        ASSERT_TRUE(byId.count("Kart"));
        // The checks here and on the plate read components by position, so a change in the order
        // the car step writes them breaks this test.
        const ContentJson& appearance = byId["Kart"]["components"][1];
        ASSERT_EQ("CarAppearance", appearance.value("script", std::string()));
        // The standard paint comes first and the extra paints follow in source order, each with an
        // alpha of 1 added.
        EXPECT_EQ(ContentJson::parse("[[0.5, 0.1, 0.1, 1.0], [0.1, 0.2, 0.9, 1.0], [0.9, 0.9, 0.9, 1.0]]"),
                  appearance["paintColours"]);
        EXPECT_EQ(3u, appearance["decalColours"].size()) << "one decal colour per paint";

        const ContentJson& body = byId["Kart Body"];
        if (c.bodyTag != 0)
            EXPECT_EQ(c.bodyTag, body.value("m_Tag", 0));
        else
            EXPECT_FALSE(body.contains("m_Tag"));
        // The paint texture under the body is white: the paint chosen tints it when the appearance bakes it.
        ASSERT_TRUE(byId.count("kart Paint Base"));
        EXPECT_EQ(ContentJson::parse("[[1.0, 1.0, 1.0], [1.0, 1.0, 1.0]]"),
                  byId["kart Paint Base"]["artTexture"]["colors"]);
        // Undressed (before the appearance bakes its paint) the body shows the standard paint.
        ASSERT_TRUE(byId.count("kart Paint"));
        EXPECT_EQ(ContentJson::parse("[0.5, 0.1, 0.1, 1.0]"), byId["kart Paint"]["colors"]["_Color"]);

        ASSERT_TRUE(byId.count("Kart Number Plate"));
        const ContentJson& plate = byId["Kart Number Plate"];
        EXPECT_EQ("#Kart", plate.value("parent", std::string()));
        // Half the length of 4 is 2, so the tail lies at z = -2 and the plate has to sit behind
        // it.
        EXPECT_LT(plate["components"][0]["m_LocalPosition"][2].get<float>(), -2.0f) << "on the tail";
        // The material is given as a reference, "#" followed by an id. Dropping the first
        // character leaves the id used as the key in byId.
        const std::string material = plate["components"][2]["m_Materials"][0].get<std::string>();
        ASSERT_TRUE(byId.count(material.substr(1)));
        EXPECT_EQ("shaders/CarBadge.shader", byId[material.substr(1)].value("m_Shader", std::string()));
        EXPECT_NE(std::string::npos, material.find("Plate")) << "the appearance finds the plate by its name";
    }
}
} // namespace
