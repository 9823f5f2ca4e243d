#pragma once

#include "Runtime/BaseClasses/BaseObject.h"
#include "Tools/ContentBuilder/ContentBuilder.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

// A content folder and a data folder of their own for each test, and the player's reader over the result.
class ContentTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    void WriteSource(const std::string& path, const std::string& text);
    ContentBuildResult Build();
    std::string DataFile(const std::string& name) const { return m_Data + "/" + name; }
    std::string ReadBytes(const std::string& path) const;

    // The object a built file stores under the local ID, read by the persistent manager.
    Object* Load(const std::string& file, int localID);
    template <class T> T* Load(const std::string& file, int localID)
    {
        Object* object = Load(file, localID);
        return object && object->IsDerivedFrom(T::GetClassIDStatic()) ? static_cast<T*>(object) : nullptr;
    }

    std::string m_Root, m_Content, m_Data, m_State;
    std::string m_Project; // the project file in m_Content; empty: "project.json"
    std::string m_DevelopmentResources; // a development build's resources file in m_Content; empty: none

private:
    void StartReading();
    bool m_Reading = false;
};

// The smallest project: the given scenes as levels, with no managers.
std::string ProjectWithLevels(const std::vector<std::string>& levels,
                              const std::string& extra = std::string());
