#pragma once

// The web stream and its file streams live with the container reader.
#include "PlatformDependent/CommonWebPlugin/VantleWebStream.h"
