// The frame that every chapter shares: its HUD, its load, and what is brought up to date after the load.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/kernel/catalogue.h"
#include "game/kernel/level_plan.h"

namespace game {

using CompositeItemsFactory = std::function<std::unique_ptr<CompositeItemModule>(Level&)>;

// The HUD of a chapter of the story, which a chapter's plan takes as it is or with its differences.
HudTable StoryHud();

// The plan's menu rooms are added here, by edition.
LevelFactory MakeChapter(LevelPlan plan, CompositeItemsFactory composite_items);

}  // namespace game
