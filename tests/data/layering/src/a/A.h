#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "b/B.h"
#include "engine/low/Low.h"
