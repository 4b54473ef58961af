/*
 * Chooses the model each dressed soldier wears for a story, and the colours of its parts.
 * DressForStory gathers the soldiers, finds each squad's leader, asks CutOf for a model name and
 * assigns it only when that model exists and fits the soldier's skeleton and clips. DressLooks is
 * separate from that choice: it turns the dress's colours and switches into looks matched to parts
 * by name.
 */
#include "view/SoldierDress.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "engine/core/Assets.h"
#include "engine/core/ContentFiles.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "model/ModelLibrary.h"
#include "model/ModelRenderer.h"

namespace rl::view {
namespace {

// Counts the leader himself, so three men and a cap wearer are enough.
constexpr int kSquadWithLeader = 4;

// Same bones in the same order and the same clips: the animator's and the hit boxes' indices hold.
bool SameRig(const model::Model& a, const model::Model& b) {
  // Comparing the counts first lets the loops below index both models with one counter.
  if (a.nodes.size() != b.nodes.size() || a.clips.size() != b.clips.size()) return false;
  for (std::size_t i = 0; i < a.nodes.size(); ++i) {
    if (a.nodes[i].name != b.nodes[i].name) return false;
  }
  for (std::size_t i = 0; i < a.clips.size(); ++i) {
    if (a.clips[i].name != b.clips[i].name) return false;
  }
  return true;
}

// Cuts already worn count too, so a later call can change them again: "models/soldier_harbor"
// passes, "models/soldiers" does not.
bool IsSoldierCut(const std::string& model) {
  return model == kSoldierModel || model.rfind(std::string(kSoldierModel) + "_", 0) == 0;
}

// A written rank outweighs the squad: "officer" needs no squad, and any other non-empty rank rules
// the soldier out even in a cap.
bool Officer(const SoldierDress& dress, const std::map<const GameObject*, const GameObject*>& leaders) {
  if (dress.rank == "officer") return true;
  if (!dress.rank.empty()) return false;
  const auto found = leaders.find(dress.gameObject()->parent());
  return found != leaders.end() && found->second == dress.gameObject();
}

}  // namespace

// Only the rank is checked here; the other fields are not reported on.
void SoldierDress::Validate(std::vector<std::string>& problems) const {
  if (!rank.empty() && rank != "officer" && rank != "rifleman") {
    problems.push_back("rank: \"" + rank + "\" is not \"officer\", \"rifleman\" or empty");
  }
}

// Keeps letters and digits in lower case, so "Old Harbor 2" gives "models/soldier_oldharbor2". A
// story with neither gives the plain soldier. Officers share one model in every story.
std::string CutOf(const std::string& story, bool officer) {
  if (officer) return kOfficerModel;
  std::string lower;
  for (const char c : story) {
    if (std::isalnum(static_cast<unsigned char>(c)) != 0) lower += static_cast<char>(std::tolower(c));
  }
  return lower.empty() ? std::string(kSoldierModel) : std::string(kSoldierModel) + "_" + lower;
}

int DressForStory(const std::string& story) {
  // Every squad's dressed soldiers in tree order, to find who leads each.
  std::vector<std::pair<SoldierDress*, model::ModelRenderer*>> soldiers;
  for (model::ModelRenderer* r : model::ModelRenderer::All()) {
    auto* dress = r->gameObject()->GetComponent<SoldierDress>();
    if (dress != nullptr && IsSoldierCut(r->model)) soldiers.emplace_back(dress, r);
  }
  std::map<const GameObject*, int> squadSize;
  // The squads must be counted in full before leaders are sought, since the size decides whether a
  // squad has one.
  for (const auto& s : soldiers) ++squadSize[s.first->gameObject()->parent()];
  std::map<const GameObject*, const GameObject*> leaders;
  for (const auto& s : soldiers) {
    const GameObject* squad = s.first->gameObject()->parent();
    // The first match keeps the post. Soldiers with a written rank add to the size but are never
    // entered as leaders.
    if (squadSize[squad] < kSquadWithLeader || leaders.count(squad) != 0) continue;
    if (s.first->headgear == "cap" && s.first->rank.empty()) leaders[squad] = s.first->gameObject();
  }
  int changed = 0;
  // Remembers the verdict on each cut for this call, so a misfit is compared and logged once, not
  // once per soldier.
  std::map<std::string, bool> usable;
  for (const auto& [dress, renderer] : soldiers) {
    const std::string cut = CutOf(story, Officer(*dress, leaders));
    if (cut == renderer->model) continue;
    auto known = usable.find(cut);
    if (known == usable.end()) {
      bool ok = ContentFiles::Exists(AssetCatalog::PathOf(cut, ".glb"));
      if (ok) {
        const auto base = model::ModelLibrary::Get(kSoldierModel, model::ModelLibrary::kNeedsSkin);
        const auto cutModel = model::ModelLibrary::Get(cut, model::ModelLibrary::kNeedsSkin);
        // A placeholder base has no rig worth comparing, so the cut is then accepted unless it is
        // a placeholder itself.
        ok = !cutModel->placeholder && (base->placeholder || SameRig(*base, *cutModel));
        if (!ok) Log::Write("soldier model \"" + cut + "\" does not share the soldier's bones and clips; not worn");
      }
      known = usable.emplace(cut, ok).first;
    }
    if (!known->second) continue;
    renderer->model = cut;
    ++changed;
  }
  return changed;
}

// The soldier model's named parts in the dress's colours, the headgear not worn and a missing vest left
// out. Without a dress he wears the default one (helmet and vest), never a cap over his helmet.
std::vector<MaterialLook> DressLooks(const SoldierDress* dress) {
  const Color32 uniform32 = dress != nullptr ? dress->uniform : Color32{77, 92, 56, 255};
  const Color32 gear32 = dress != nullptr ? dress->gear : Color32{56, 69, 43, 255};
  const std::string headgear = dress != nullptr ? dress->headgear : "helmet";
  const bool vest = dress == nullptr || dress->vest;
  const Color u = uniform32.ToColor();
  const Color g = gear32.ToColor();
  const glm::vec4 uniform(u.r, u.g, u.b, 1.0f);
  const glm::vec4 gear(g.r, g.g, g.b, 1.0f);
  // The helmet shows for any headgear other than "cap" and "none", the cap only for "cap", so the
  // two are never worn together. A vest left out is hidden, not recoloured.
  return {{"uniform", uniform, false},
          {"gear", gear, false},
          {"vest", gear, !vest},
          {"helmet", gear, headgear == "cap" || headgear == "none"},
          {"cap", uniform, headgear != "cap"}};
}

}  // namespace rl::view
