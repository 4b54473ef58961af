#pragma once

#include "JobQueue.h"

namespace rl::assetgen {

// The squad's shouted call-outs in two voices, and a soldier's grunt when hit.
void QueueSquadVoices(JobQueue& queue);

}  // namespace rl::assetgen
