#pragma once

#include "engine/low/Low.h"
#include "kits/genre/Map.h"
