#pragma once

#include "Tools/ContentBuilder/Tests/ContentTestSupport.h"

#include <string>

// A project of one level holding the given objects beside a game object, and its assets found by name.
class ContentAssetTest : public ContentTest
{
protected:
    template <class T> T* FindAsset(const std::string& name)
    {
        for (int localID = 1; localID < 40; ++localID)
            if (T* asset = Load<T>("sharedassets0.assets", localID))
                if (name == asset->GetName())
                    return asset;
        return nullptr;
    }
    void Level(const std::string& objects)
    {
        WriteSource("project.json", ProjectWithLevels({"levels/One.json"}));
        WriteSource("levels/One.json",
                    R"({"objects": [{"name": "A", "components": [{"class": "Transform"}]}, )" + objects + "]}");
    }
};
