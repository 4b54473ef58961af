/*
 * Answers lookups in the story and level catalog and checks its content. The lookups rest on
 * FindStory, which does the bounds check for a story index; FindLevel adds the same check for
 * levels, and PlayableStoryIndex builds its fallback on it. Validate walks the stories, each story
 * its levels, and appends problems to one list without stopping at the first.
 */
#include "progress/GameData.h"

#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/LongLived.h"

namespace {

bool IsBlank(const std::string& text) {
  // Empty text counts as blank too, since the search then finds nothing.
  return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

// Each problem starts with the field's path, for example
// "allStoryInformation/0/allLevelInformation/2/levelTitle".
void ValidateLevel(const Level::LevelInformation& level, const std::string& place, std::vector<std::string>& problems) {
  const auto report = [&](const char* field, const char* what) {
    problems.push_back(place + "/" + field + ": " + what);
  };
  if (IsBlank(level.levelTitle)) report("levelTitle", "must not be empty");
  if (level.PrimaryWeaponAmo < 0) report("PrimaryWeaponAmo", "must not be negative");
  if (level.SecondaryWeaponAmo < 0) report("SecondaryWeaponAmo", "must not be negative");
  if (level.GrenadeAmo < 0) report("GrenadeAmo", "must not be negative");
  // Written so that NaN fails too: the results screen divides by this.
  if (!(level.timeToCompleteLevel > 0.0f)) report("timeToCompleteLevel", "must be more than 0");
  if (level.levelCashReward < 0) report("levelCashReward", "must not be negative");
  if (level.levelMedalReward < 0) report("levelMedalReward", "must not be negative");
}

void ValidateStory(const Story::StoryInformation& story, const std::string& place, std::vector<std::string>& problems) {
  // A story shown as coming soon may leave its scene and levels out.
  if (story.stroySatuts) {
    if (IsBlank(story.storySceneName)) {
      problems.push_back(place + "/storySceneName: must name the story's level scene while stroySatuts is true");
    }
    if (story.allLevelInformation.empty()) {
      problems.push_back(place + "/allLevelInformation: a playable story needs at least one level");
    }
  }
  // Levels that are present get checked even when the story is not yet playable.
  for (std::size_t i = 0; i < story.allLevelInformation.size(); ++i) {
    ValidateLevel(story.allLevelInformation[i], place + "/allLevelInformation/" + std::to_string(i), problems);
  }
}

}  // namespace

void GameData::Awake() {
  rl::KeepFirstInstance(instance, *this);
}

void GameData::Reflect(rl::FieldVisitor& v) {
  rl::Field(v, "allStoryInformation", allStoryInformation);
}

const Story::StoryInformation* GameData::FindStory(int storyIndex) const {
  // The negative test must come before the cast, which would turn -1 into a huge unsigned number.
  // The returned pointer refers into the vector, so it holds only while the vector is not resized.
  if (storyIndex < 0 || static_cast<std::size_t>(storyIndex) >= allStoryInformation.size()) {
    return nullptr;
  }
  return &allStoryInformation[static_cast<std::size_t>(storyIndex)];
}

const Level::LevelInformation* GameData::FindLevel(int storyIndex, int levelIndex) const {
  const Story::StoryInformation* story = FindStory(storyIndex);
  if (story == nullptr || levelIndex < 0 || static_cast<std::size_t>(levelIndex) >= story->allLevelInformation.size()) {
    return nullptr;
  }
  return &story->allLevelInformation[static_cast<std::size_t>(levelIndex)];
}

// With level counts 0, 3 and 2, a stored index of 0 or 7 gives story 1, while a stored 2 is kept.
int GameData::PlayableStoryIndex(int storedStoryIndex) const {
  const auto hasLevels = [this](int s) {
    const Story::StoryInformation* story = FindStory(s);
    return story != nullptr && !story->allLevelInformation.empty();
  };
  if (hasLevels(storedStoryIndex)) return storedStoryIndex;
  int fallback = 0;
  while (fallback < static_cast<int>(allStoryInformation.size()) && !hasLevels(fallback)) ++fallback;
  // If no story has levels, the loop ends one past the last index, so the result is brought back
  // to 0. Callers must still be ready for a story without levels.
  if (!hasLevels(fallback)) fallback = 0;
  rl::Log::Write("stored story " + std::to_string(storedStoryIndex) + " has no levels to play; playing story " +
                 std::to_string(fallback));
  return fallback;
}

int GameData::ReachableLevelProgress() const {
  int reachable = 0;
  for (const Story::StoryInformation& story : allStoryInformation) {
    // Level counts 3, 0 and 5 give 2 + 0 + 4 = 6. Without the check, the empty story would take
    // one away from the total.
    if (!story.allLevelInformation.empty()) reachable += static_cast<int>(story.allLevelInformation.size()) - 1;
  }
  return reachable;
}

const Story::StoryInformation& GameData::getSelectedStoryInformation(int _storyNo) const {
  // Static, so the returned reference stays valid after the call.
  static const Story::StoryInformation kNoStory;
  if (const Story::StoryInformation* story = FindStory(_storyNo)) return *story;
  rl::Log::Write("story " + std::to_string(_storyNo) + " is not in the catalog (" +
                 std::to_string(allStoryInformation.size()) + " stories)");
  return kNoStory;
}

void GameData::Validate(std::vector<std::string>& problems) const {
  if (allStoryInformation.empty()) {
    problems.push_back("allStoryInformation: must hold at least one story");
  }
  // A story copied by mistake shifts the index of every story after it, and the
  // stored choices and progress are kept by index.
  std::map<std::string, std::size_t> firstNamed;
  for (std::size_t i = 0; i < allStoryInformation.size(); ++i) {
    const std::string place = "allStoryInformation/" + std::to_string(i);
    ValidateStory(allStoryInformation[i], place, problems);
    const std::string& name = allStoryInformation[i].storyName;
    // Blank names are not compared, so several unnamed stories are not reported as duplicates.
    if (IsBlank(name)) continue;
    // emplace leaves an existing entry alone, so with stories 0, 2 and 3 sharing a name, both
    // later ones are reported against story 0.
    const auto [first, isNew] = firstNamed.emplace(name, i);
    if (!isNew) {
      problems.push_back(place + "/storyName: \"" + name.substr(0, 80) + "\" is already the name of story " +
                         std::to_string(first->second) + "; each story needs a name of its own");
    }
  }
}
