#pragma once

// Models by asset name, loaded once and shared by every object and level that
// shows them. "models/soldier" reads <assets>/models/soldier.glb. A missing or
// broken file writes one log line naming the file and the problem and gives a
// placeholder (a magenta box) in its place, so a level still plays.
//
//   std::shared_ptr<const Model> soldier = ModelLibrary::Get("models/soldier", ModelLibrary::kNeedsSkin);

#include <memory>
#include <string>

#include "model/Model.h"

namespace rl::model {

class ModelLibrary {
 public:
  static constexpr bool kNeedsSkin = true;

  // Never null. `needsSkin`: the caller animates it, so a model without a skin is broken.
  static std::shared_ptr<Model> Get(const std::string& assetName, bool needsSkin = false);
  // Forgets every model (tests; a changed asset folder).
  static void Clear();
  // The stand-in for a model that could not be read.
  static std::shared_ptr<Model> Placeholder(const std::string& assetName);
};

}  // namespace rl::model
