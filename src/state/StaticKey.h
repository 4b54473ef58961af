#pragma once

#include <string>
#include <string_view>

namespace rl {
class PreferenceStore;
}

// Every key the game keeps in the preference store. Each field holds its own
// name as text; game code names keys only through these fields.
struct StaticKey {
  StaticKey() = delete;

  static constexpr std::string_view GameFirstRun = "GameFirstRun";
  static constexpr std::string_view StoryCompleted = "StoryCompleted";
  static constexpr std::string_view StoryLevelCompleted = "StoryLevelCompleted";
  static constexpr std::string_view StoryLevelStars = "StoryLevelStars";
  static constexpr std::string_view LevelToPlay = "LevelToPlay";
  static constexpr std::string_view LevelKillShot = "LevelKillShot";
  static constexpr std::string_view LevelHeadShot = "LevelHeadShot";
  static constexpr std::string_view MiniMapSize = "MiniMapSize";
  static constexpr std::string_view Cash = "Cash";
  static constexpr std::string_view Medal = "Medal";
  static constexpr std::string_view Star = "Star";
  static constexpr std::string_view Grenade = "Grenade";
  static constexpr std::string_view Armor = "Armor";
  static constexpr std::string_view TotalEnemyKillShot = "TotalEnemyKillShot";
  static constexpr std::string_view TotalEnemyKillHeadShot = "TotalEnemyKillHeadShot";
  static constexpr std::string_view ShotAccuracy = "ShotAccuracy";
  static constexpr std::string_view LongestShot = "LongestShot";
  static constexpr std::string_view GamePlayTime = "GamePlayTime";
  static constexpr std::string_view TotalMedals = "TotalMedals";
  static constexpr std::string_view QuestCompleted = "QuestCompleted";
  static constexpr std::string_view RewardClaimed = "RewardClaimed";
  static constexpr std::string_view ItemBuyStatus = "ItemBuyStatus";
  static constexpr std::string_view PrimaryWeapon = "PrimaryWeapon";
  static constexpr std::string_view SecondaryWeapon = "SecondaryWeapon";
  static constexpr std::string_view VexoPrimaryWeapon = "VexoPrimaryWeapon";
  static constexpr std::string_view VexoSecondaryWeapon = "VexoSecondaryWeapon";
  static constexpr std::string_view LastWeaponSelectInInventory = "LastWeaponSelectInInventory";
  static constexpr std::string_view SoundOnOff = "SoundOnOff";
  static constexpr std::string_view MusicOnOff = "MusicOnOff";
  static constexpr std::string_view GraphicHighLow = "GraphicHighLow";
  static constexpr std::string_view AutoFireOnOff = "AutoFireOnOff";
  static constexpr std::string_view AIMSensitivity = "AIMSensitivity";
  static constexpr std::string_view GlobalSoundsVolume = "GlobalSoundsVolume";
  static constexpr std::string_view GlobalUISoundsVolume = "GlobalUISoundsVolume";
  static constexpr std::string_view GlobalMusicVolume = "GlobalMusicVolume";
  static constexpr std::string_view LastStoryIndex = "LastStoryIndex";
  static constexpr std::string_view LastLevelIndex = "LastLevelIndex";

  // Per-quest and per-weapon keys: key then index, ("ItemBuyStatus", 3) -> "ItemBuyStatus3".
  static std::string Indexed(std::string_view key, int index);
  // Per-story keys: story index then key, (2, "LastLevelIndex") -> "2LastLevelIndex".
  static std::string ForStory(int storyIndex, std::string_view key);
  // Per-level keys: story index, key, level index,
  // (1, "StoryLevelStars", 11) -> "1StoryLevelStars11".
  static std::string ForStoryLevel(int storyIndex, std::string_view key, int levelIndex);

  // A flag is an int: any non-zero value reads true; missing reads `defaultValue`.
  static bool GetFlag(const rl::PreferenceStore& store, std::string_view key, bool defaultValue = false);
  // Writes 1 or 0, so other readers of the int see the usual values.
  static void SetFlag(rl::PreferenceStore& store, std::string_view key, bool value);
  // The same, on the process-wide store.
  static bool GetFlag(std::string_view key, bool defaultValue = false);
  static void SetFlag(std::string_view key, bool value);
};
