/*
 * Builds a level of three orbit shots that differ in their Duration and checks the warnings of a
 * build that still succeeds. The managers entry gives the project its list of script assemblies.
 */
#include "Tools/ContentBuilder/Tests/ContentTestSupport.h"

// An orbit shot whose duration is 0 or less (the component's default) builds, with a warning that names it.
TEST_F(ContentTest, AnOrbitShotWithoutAPositiveDurationIsWarnedAbout)
{
    WriteSource("project.json", ProjectWithLevels({"levels/A.json"}, R"("managers": {
        "MonoManager": {"m_AssemblyNames": ["VantleEngine.dll", "VantleEditor.dll",
                        "Kobrix.Localisation.Types.dll", "Sonority.Core.dll", "Assembly-CSharp-firstpass.dll",
                        "Assembly-CSharp.dll"]}})"));
    WriteSource("levels/A.json", R"({"objects": [
        {"name": "Timed", "components": [{"class": "Transform"}, {"script": "OrbitCameraShot", "Duration": 4}]},
        {"name": "Default", "components": [{"class": "Transform"}, {"script": "OrbitCameraShot"}]},
        {"name": "Zero", "components": [{"class": "Transform"}, {"script": "OrbitCameraShot", "Duration": 0}]}]})");
    const ContentBuildResult result = Build();
    ASSERT_TRUE(result.succeeded) << (result.errors.empty() ? "" : result.errors[0]);
    // Duration 4 gives no warning; the missing one and the 0 give one each, in the order of the
    // level's objects.
    ASSERT_EQ(2u, result.warnings.size());
    EXPECT_EQ(
        "levels/A.json: object 'Default', component 'OrbitCameraShot', field 'Duration': a duration of 0 or "
        "less holds the shot at the end of its blend curve",
        result.warnings[0]);
    // The full wording is checked once above, so here the object's name is enough.
    EXPECT_NE(std::string::npos, result.warnings[1].find("object 'Zero'")) << result.warnings[1];
}
