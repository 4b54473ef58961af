#pragma once

#include <functional>
#include <string>

#include "JobQueue.h"
#include "ModelFile.h"

namespace rl::assetgen {

using SaveModelFn = std::function<void(Studio&, const std::string&, const ModelDoc&)>;

// The props and backdrops of the three places (harbor, desert, summit), one flat-colour
// model each, at world scale (a map cell is one unit), standing on y = 0.
void QueueSceneryModels(JobQueue& queue, const SaveModelFn& save);

}  // namespace rl::assetgen
