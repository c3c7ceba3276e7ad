// The presses that lead a player from the start of the application into the story.
#pragma once

#include <string>

namespace play {

class Player;

// Clicks through the marks and skips the video. The main menu is then open, perhaps under a dialog.
void ReachMainMenu(Player& player);

// From a first start with no profile. `mode` is "casual", "advanced", "hardcore", or "custom" with every aid
// off.
void StartNewGame(Player& player, const std::string& name, const std::string& mode);

// From a start with a story under way, into its saved room: the main story's, or with `progress` "ext" the
// bonus chapter's.
void ContinueGame(Player& player);
void ContinueStory(Player& player, const std::string& progress);
// From the menu that a won story leads back to, past its news that the bonus chapter is open, into that
// chapter's first room.
void StartBonusChapter(Player& player);

}  // namespace play
