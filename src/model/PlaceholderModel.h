#pragma once

#include <string>

#include "model/Model.h"

namespace rl::model {

// What stands where a model could not be read: a magenta box on the floor,
// loud enough to be noticed and the size of a person so a level still plays.
Model MakePlaceholderModel(const std::string& assetName);

}  // namespace rl::model
