/*
 * Gathers the jobs of every art and sound module into one queue, in a fixed order; it paints and
 * saves nothing itself.
 */
#include "Catalogue.h"

#include "AppIconArt.h"
#include "FeedbackSounds.h"
#include "FirstPersonArt.h"
#include "HudFeedbackArt.h"
#include "IconArt.h"
#include "MaterialArt.h"
#include "ModelArt.h"
#include "MusicLoops.h"
#include "PromoArt.h"
#include "ScenePictures.h"
#include "SoldierArt.h"
#include "SoundEffects.h"
#include "SquadVoices.h"
#include "TextureArt.h"
#include "UiArt.h"
#include "WeaponArt.h"
#include "WorldSounds.h"

namespace rl::assetgen {

// A new module's pictures or sounds are made only once its queue function is called here.
void QueueCatalogue(JobQueue& queue) {
  QueueMusicLoops(queue);
  QueueModelArt(queue);
  QueueFirstPersonArt(queue);
  QueueHudFeedbackArt(queue);
  QueueUiArt(queue);
  QueuePromoArt(queue);
  QueueScenePictures(queue);
  QueueIconArt(queue);
  // Adds seven jobs, one for each icon size from 16 to 512 pixels.
  QueueAppIconArt(queue);
  // The shop's weapon pictures are drawn by the game itself from the weapon models (ridgeline --weapon-pictures).
  QueueSoldierArt(queue);
  QueueTextureArt(queue);
  QueueMaterialArt(queue);
  QueueSoundEffects(queue);
  QueueFeedbackSounds(queue);
  QueueWorldSounds(queue);
  QueueSquadVoices(queue);
}

}  // namespace rl::assetgen
