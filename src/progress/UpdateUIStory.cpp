/*
 * Redraws the story and level screen from the catalog and the preference store.
 * GameStoryAndLevleScreenUI settles the story, tints the story buttons, rebuilds the level rows
 * and fills the detail panel. A press on a level row goes to GameStoryAndLevel, which stores the
 * choice and calls the same refresh again. One completed count, read once per refresh, decides
 * which levels are open in both the rows and the panel.
 */
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rows.h"
#include "engine/ui/Widgets.h"
#include "progress/GameData.h"
#include "progress/GameStoryAndLevel.h"
#include "services/prefs/PreferenceStore.h"
#include "state/StaticKey.h"
#include "state/UpdateUI.h"

namespace {

// The disabled colour is set too, because buttons of stories that cannot be chosen are not
// interactable and would otherwise miss the tint.
void TintAllStates(rl::Button& button, rl::Color color) {
  button.colors.normalColor = color;
  button.colors.highlightedColor = color;
  button.colors.pressedColor = color;
  button.colors.disabledColor = color;
}

int StoredInt(const std::string& key) {
  return rl::PreferenceStore::Active().GetInt(key, 0);
}

}  // namespace

// Passes the stored index through the catalog's PlayableStoryIndex. Without a live catalog the
// stored number comes back unchecked, or 0 when none is stored.
int UpdateUI::ChosenStoryIndex() {
  const int story = rl::PreferenceStore::Active().GetInt(StaticKey::LastStoryIndex, 0);
  const GameData* data = GameData::instance.Get();
  return data != nullptr ? data->PlayableStoryIndex(story) : story;
}

void UpdateUI::GameMissionScreenUI() {
  rl::Widgets::SetActive(missionScreen, true);
  rl::Widgets::SetActive(levelsScreen, false);
}

void UpdateUI::GameLevelScreenUI() {
  rl::Widgets::SetActive(missionScreen, false);
  rl::Widgets::SetActive(levelsScreen, true);
}

void UpdateUI::GameStoryAndLevleScreenUI() {
  const GameData* data = GameData::instance.Get();
  if (data == nullptr) return;
  const int story = ChosenStoryIndex();
  const int selected = StoredInt(StaticKey::ForStory(story, StaticKey::LastLevelIndex));

  if (levelContent != nullptr) {
    for (const auto& row : levelContent->children()) rl::GameObject::Destroy(row.get());
  }

  const int stories = static_cast<int>(data->allStoryInformation.size());
  for (int i = 0; storyContent != nullptr && i < stories && i < storyContent->childCount(); ++i) {
    // The button carries its index as its name, given by CreatGameStoryButton; a row without such
    // a child is passed over.
    rl::GameObject* storyButton = storyContent->GetChild(i)->FindChild(std::to_string(i));
    auto* button = storyButton != nullptr ? storyButton->GetComponent<rl::Button>() : nullptr;
    if (button != nullptr) TintAllStates(*button, i == story ? buttonActiveColor : buttonDeactiveColor);
  }

  const int completed = StoredInt(StaticKey::ForStory(story, StaticKey::StoryLevelCompleted));
  if (const Story::StoryInformation* chosen = data->FindStory(story)) {
    for (int i = 0; i < static_cast<int>(chosen->allLevelInformation.size()); ++i) BuildLevelRow(story, i, completed);
  }
  ShowSelectedLevel(story, selected, completed);
}

// Precondition: GameData is live, which the calling refresh has already checked. A missing
// template, parent or level adds no row.
void UpdateUI::BuildLevelRow(int storyIndex, int levelIndex, int completed) {
  const Level::LevelInformation* level = GameData::instance->FindLevel(storyIndex, levelIndex);
  if (level == nullptr || levelRef == nullptr || levelContent == nullptr) return;
  rl::GameObject* row = rl::Rows::MakeRow(*levelRef, levelContent, levelIndex);
  rl::GameObject* button = row != nullptr ? row->FindChild("Level") : nullptr;
  if (button == nullptr) return;
  button->SetName(std::to_string(levelIndex));
  if (auto* press = button->GetComponent<rl::Button>()) {
    // The screen is looked up at press time, so the row holds no pointer to it and a press does
    // nothing once it is gone.
    press->onClick.AddListener([] {
      if (GameStoryAndLevel* screen = GameStoryAndLevel::instance.Get()) screen->LevelButtonClicked();
    });
  }
  rl::Widgets::SetText(button, "LevelTitle", level->levelTitle);
  rl::Widgets::SetText(button, "LevelDescription", level->levelDescription);
  rl::GameObject* picture = button->FindChild("LevelImage");
  if (auto* image = picture != nullptr ? picture->GetComponent<rl::Image>() : nullptr)
    image->SetSprite(level->levelSprite);
  const int selected = StoredInt(StaticKey::ForStory(storyIndex, StaticKey::LastLevelIndex));
  rl::Widgets::SetChildActive(button, "Selected", levelIndex == selected);

  // Levels open in order: with completed at 2, indices 0, 1 and 2 are open and 3 shows the lock.
  // With nothing stored, only level 0 is open.
  const bool open = levelIndex <= completed;
  rl::Widgets::SetChildActive(button, "LockIcon", !open);
  rl::Widgets::SetChildActive(button, "Stars", open);
  rl::GameObject* stars = button->FindChild("Stars");
  if (!open || stars == nullptr) return;
  const int earned = StoredInt(StaticKey::ForStoryLevel(storyIndex, StaticKey::StoryLevelStars, levelIndex));
  // Tints the first stars up to the earned count; a stored count above the number of star children
  // stops at the last child.
  for (int j = 0; j < earned && j < stars->childCount(); ++j) {
    if (auto* star = stars->GetChild(j)->GetComponent<rl::Image>()) star->color = starColor.ToColor();
  }
}

void UpdateUI::ShowSelectedLevel(int storyIndex, int levelIndex, int completed) {
  // A null level, from an index the catalog does not know, blanks the texts and disables play,
  // while the picture stays as it was.
  const Level::LevelInformation* level = GameData::instance->FindLevel(storyIndex, levelIndex);
  rl::Widgets::SetText(levelName, level != nullptr ? level->levelTitle : std::string());
  rl::Widgets::SetText(levelDescription, level != nullptr ? level->levelDescription : std::string());
  if (levelImage != nullptr && level != nullptr) {
    levelImage->SetSprite(level->levelSprite);
    levelImage->SetNativeSize();
  }
  // Only an open level of the catalog can be played; a damaged stored choice cannot.
  if (levelPlayButton != nullptr) {
    levelPlayButton->SetInteractable(level != nullptr && levelIndex >= 0 && levelIndex <= completed);
  }
}
