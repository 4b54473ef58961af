#pragma once

#include <string>

// The arithmetic of a level's clock and results, kept apart from
// the controller so that every rule can be checked on its own.
namespace LevelRules {

// "MM:SS" for a number of seconds; "00:00" once the level's own time is up.
std::string ClockText(float totalSeconds, float levelTime);

// "MM:SS" of whole seconds a level ran, for the fail screen; nothing below zero.
std::string ElapsedText(float seconds);

// Hit points cut down to a multiple of 10; a player who died after the last
// kill has none left to pay for.
int HealthBonus(float hitPoints);
// Time left paid by whole 10 seconds, negative once the limit has passed by 10 s or more.
int TimeBonus(float levelTime);
// What a completed level pays: the bonuses' sum, never below 0, so that a
// late finish cannot take cash the player already had.
int TotalCash(int levelCash, int headShotBonus, int healthBonus, int timeBonus);
// Mean of the share of time left and the hit points out of 100 (below 0 counts as 0).
float RatingScore(float levelTime, float timeToCompleteLevel, float hitPoints);
int StarsForScore(float score);

// Share of bullets kept against the ideal of one bullet per enemy, in percent.
float LevelAccuracy(float startBullets, float leftBullets, int enemies);
// The career accuracy after a completed level: a running average, clamped to 0..100.
float NextShotAccuracy(float stored, float level);

}  // namespace LevelRules
