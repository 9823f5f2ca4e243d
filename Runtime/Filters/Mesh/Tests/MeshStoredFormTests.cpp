#include "Runtime/Filters/Mesh/LodMesh.h"
