/*
 * Joins a mesh built from a named text fixture with a query initialised over it, and adds helpers
 * that compare points component by component to within 1e-4.
 */
#pragma once

#include "External/Waymesh/Waypath/Include/WaypathNavMeshQuery.h"
#include "Runtime/NavMesh/Tests/NavMeshTileBuilder.h"
#include <gtest/gtest.h>
#include <vector>

// A fixture mesh with a query over it.
struct NavQueryFixture
{
    explicit NavQueryFixture(const char* fixture) : mesh(TestNavMesh::FromFixture(fixture))
    {
        EXPECT_TRUE(mesh);
        if (mesh)
            EXPECT_EQ(query.Init(&mesh->mesh, 512), DT_SUCCESS);
    }
    dtPolyRef Ref(int tile, int poly) const { return mesh->Ref(tile, poly); }

    // Declared before the query, so it is destroyed after the query that was initialised with its
    // address.
    std::unique_ptr<TestNavMesh> mesh;
    dtNavMeshQuery query;
    dtQueryFilter filter;
};

inline std::vector<float> NavPoint(const float* p)
{
    return std::vector<float>(p, p + 3);
}

MATCHER_P(NavNear, expected, "")
{
    if (arg.size() != expected.size())
        return false;
    for (size_t i = 0; i < arg.size(); ++i)
        if (std::fabs(arg[i] - expected[i]) > 1e-4f)
            return false;
    return true;
}
