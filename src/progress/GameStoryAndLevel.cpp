/*
 * Builds one row per story of the catalog and turns presses on story and level buttons into stored
 * choices. The handlers hand no index to the screen: they write it to the preference store, and
 * UpdateUI's refresh reads it back from there, so the write has to come before the refresh. Rows
 * are tied to the catalog by position.
 */
#include "progress/GameStoryAndLevel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ClickSound.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rows.h"
#include "engine/ui/Widgets.h"
#include "progress/GameData.h"
#include "services/prefs/PreferenceStore.h"
#include "state/StaticKey.h"
#include "state/UpdateUI.h"

namespace {

void PlayClick() {
  rl::ClickSound::Play();
}

}  // namespace

void GameStoryAndLevel::Awake() {
  // The first live instance keeps the slot; a later one takes it only when the earlier is no
  // longer live.
  if (!instance.IsLive()) instance = this;
}

void GameStoryAndLevel::Start() {
  CreatGameStoryButton();
}

void GameStoryAndLevel::CreatGameStoryButton() {
  UpdateUI* ui = UpdateUI::instance.Get();
  const GameData* data = GameData::instance.Get();
  if (ui == nullptr || data == nullptr || ui->storyRef == nullptr || ui->storyContent == nullptr) return;
  for (int i = 0; i < static_cast<int>(data->allStoryInformation.size()); ++i) {
    const Story::StoryInformation& story = data->allStoryInformation[static_cast<std::size_t>(i)];
    rl::GameObject* row = rl::Rows::MakeRow(*ui->storyRef, ui->storyContent, i);
    if (row == nullptr) continue;
    rl::Widgets::SetText(row, "StoryBtn/StoryName", story.storyName);
    rl::Widgets::SetChildActive(row, "StoryBtn/ComingSoon", !story.stroySatuts);
    rl::GameObject* storyButton = row->FindChild("StoryBtn");
    if (storyButton == nullptr) continue;
    // The name becomes the catalog index, by which GameStoryAndLevleScreenUI finds the button to
    // tint it. Lookups by "StoryBtn" have to come before this.
    storyButton->SetName(std::to_string(i));
    if (auto* button = storyButton->GetComponent<rl::Button>()) {
      button->onClick.AddListener([this] { StoryButtonClicked(); });
      button->SetInteractable(story.stroySatuts);
    }
    if (auto* image = storyButton->GetComponent<rl::Image>()) image->SetSprite(story.stroryImage);
  }
  ui->GameStoryAndLevleScreenUI();
}

void GameStoryAndLevel::StoryButtonClicked() {
  PlayClick();
  int story = 0;
  if (!rl::Rows::PressedRowIndex(story)) return;
  rl::PreferenceStore::Active().SetInt(StaticKey::LastStoryIndex, story);
  if (UpdateUI* ui = UpdateUI::instance.Get()) {
    // The level panel opens on the levels of the story just chosen.
    ui->GameStoryAndLevleScreenUI();
    ui->GameLevelScreenUI();
  }
}

void GameStoryAndLevel::LevelButtonClicked() {
  PlayClick();
  int level = 0;
  if (!rl::Rows::PressedRowIndex(level)) return;
  rl::PreferenceStore& store = rl::PreferenceStore::Active();
  const int story = UpdateUI::ChosenStoryIndex();
  // Stored per story, so switching stories keeps each one's last level.
  store.SetInt(StaticKey::ForStory(story, StaticKey::LastLevelIndex), level);
  if (UpdateUI* ui = UpdateUI::instance.Get()) ui->GameStoryAndLevleScreenUI();
}
