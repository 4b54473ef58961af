/*
 * Keeps one click player for the whole program along with its owner's life token, so a click after
 * the owner has gone does nothing instead of calling into it.
 */
#include "engine/ui/ClickSound.h"

#include <memory>

#include "engine/core/Component.h"

namespace rl {

namespace {

struct Player {
  std::shared_ptr<const LifeToken> owner;
  std::function<void()> play;
};

Player& Current() {
  static Player player;
  return player;
}

}  // namespace

void ClickSound::Set(const Component& owner, std::function<void()> play) {
  Current() = {owner.LifeTokenOf(), std::move(play)};
}

void ClickSound::Play() {
  const Player& player = Current();
  if (player.owner != nullptr && player.owner->alive && player.play) player.play();
}

}  // namespace rl
