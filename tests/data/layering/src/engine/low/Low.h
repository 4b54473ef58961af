#pragma once

#include <SDL.h>

#include "b/B.h"
