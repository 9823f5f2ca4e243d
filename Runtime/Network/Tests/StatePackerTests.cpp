#include "Platform/NetKit/BitStream.h"

#include <gtest/gtest.h>
