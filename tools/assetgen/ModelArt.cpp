/*
 * Puts the jobs for the 3D models on the queue: the soldier and its variants, two textured blocks,
 * the first-person weapons and, through QueueSceneryModels, the scenery. When a job runs it builds
 * a ModelDoc, and Save encodes that to .glb bytes and hands them to the Studio with a short
 * description. The models are built inside the lambdas, not while queueing, so a lambda has to
 * hold its own copy of what it needs.
 */
#include "ModelArt.h"

#include <string>

#include "ModelFile.h"
#include "ModelGuns.h"
#include "ModelScenery.h"
#include "ModelSoldier.h"
#include "TextureArt.h"

namespace rl::assetgen {
namespace {

// A block standing on the floor, centred on its cell, wearing one of the wall textures.
ModelDoc MakeBlock(const std::string& name, const std::string& texture, float size) {
  // The builder needs a palette to work with, but the finished block carries the wall texture as
  // its picture instead of the palette's.
  ModelPalette palette;
  MeshBuilder b(&palette);
  // Centre height and half-extent are both half the size, so the bottom face lies at y = 0: a
  // crate of 0.8 is centred at 0.4 and spans 0 to 0.8.
  b.TexturedBox(At({0.0f, size * 0.5f, 0.0f}), glm::vec3(size * 0.5f));
  ModelDoc doc;
  doc.nodes.push_back({name});
  doc.meshNode = 0;
  doc.vertices = b.Vertices();
  doc.indices = b.Indices();
  doc.picture = TextureCanvas(texture);
  doc.sharpPicture = false;
  return doc;
}

// The description counts three indices as one triangle, so 36 indices read "12 triangles"; the
// clip count is added just for models that have clips.
void Save(Studio& studio, const std::string& name, const ModelDoc& doc) {
  const std::size_t triangles = doc.indices.size() / 3;
  std::string shape = std::to_string(triangles) + " triangles";
  if (!doc.clips.empty()) shape += ", " + std::to_string(doc.clips.size()) + " clips";
  studio.SaveModel(name, EncodeGlb(doc), shape);
}

}  // namespace

void QueueModelArt(JobQueue& queue) {
  queue.Add("models/soldier", [](Studio& studio) { Save(studio, "models/soldier", MakeSoldierModel()); });
  static const std::pair<const char*, SoldierKind> kSoldiers[] = {{"models/soldier_harbor", SoldierKind::Harbor},
                                                                  {"models/soldier_desert", SoldierKind::Desert},
                                                                  {"models/soldier_summit", SoldierKind::Summit},
                                                                  {"models/soldier_officer", SoldierKind::Officer}};
  for (const auto& soldier : kSoldiers) {
    const std::string name = soldier.first;
    const SoldierKind kind = soldier.second;
    // Name and kind are copied into the lambda, because the loop's locals are gone if the job runs
    // after this function returns.
    queue.Add(name, [name, kind](Studio& studio) { Save(studio, name, MakeSoldierModel(kind)); });
  }
  queue.Add("models/blocks", [](Studio& studio) {
    Save(studio, "models/wall_block", MakeBlock("wall_block", "wall_concrete", 1.0f));
    Save(studio, "models/crate", MakeBlock("crate", "crate", 0.8f));
  });
  // A single job builds the whole set in turn, unlike the soldiers, which get one job per model.
  queue.Add("models/fps", [](Studio& studio) {
    static const std::pair<const char*, GunKind> kGuns[] = {{"models/fps_rifle", GunKind::Rifle},
                                                            {"models/fps_pistol", GunKind::Pistol},
                                                            {"models/fps_smg", GunKind::Smg},
                                                            {"models/fps_shotgun", GunKind::Shotgun},
                                                            {"models/fps_sniper", GunKind::Sniper},
                                                            {"models/fps_lmg", GunKind::Lmg},
                                                            {"models/fps_grenade", GunKind::Grenade},
                                                            {"models/fps_carbine", GunKind::Carbine},
                                                            {"models/fps_battle_rifle", GunKind::BattleRifle},
                                                            {"models/fps_tempest", GunKind::Tempest},
                                                            {"models/fps_revolver", GunKind::Revolver},
                                                            {"models/fps_smg_suppressed", GunKind::SmgSuppressed},
                                                            {"models/fps_pdw", GunKind::Pdw},
                                                            {"models/fps_auto_shotgun", GunKind::AutoShotgun},
                                                            {"models/fps_marksman", GunKind::Marksman},
                                                            {"models/fps_heavy_sniper", GunKind::HeavySniper}};
    for (const auto& [name, kind] : kGuns) Save(studio, name, MakeFirstPersonModel(kind));
  });
  // Save is passed along so that scenery models can be encoded and described the same way as the
  // ones here.
  QueueSceneryModels(queue, Save);
}

}  // namespace rl::assetgen
