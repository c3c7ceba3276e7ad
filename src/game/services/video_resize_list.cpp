/*
 * Keeps a fixed table of room, video and scale, and hands the whole of it out as a read-only span.
 * Nothing is looked up here: whoever asks has to match the room, the video and the scale for
 * itself.
 */
#include "game/services/video_resize_list.h"

namespace game {
namespace {

// A room may have several rows, as "aircraft" and "stonehall" do, so a room alone does not pick
// one out; the video is needed too. The rows are not sorted, which rules out a binary search. The
// scale 1.333 is a rounded literal and not 4.0 / 3, which differs from it by about 0.0003, so an
// exact comparison needs the same literal on the other side.
constexpr ListedVideo LIST_VIDEO_RESIZE[] = {
    {"finalmg", "vid_finalmg_outro_lvl1", 1.333},
    {"superpuzzle1", "vid_superpuzzle1_timetravel", 1.333},
    {"chamber", "vid_chamber_tragedy", 1.333},
    {"grove", "vid_grove_intro", 1.333},
    {"hall", "vid_hall_flashback", 1.333},
    {"shore", "vid_shore_start_arrows", 1.333},
    {"fieldremoval", "vid_fieldremoval_saving_grandma", 1.333},
    {"aircraft", "vid_aircraft_crow", 1},
    {"aircraft", "vid_cargo_handle", 1},
    {"ruins", "vid_ruins_abduction", 1.333},
    {"timsroom", "vid_timsroom_protective_field", 1.333},
    {"village", "vid_village_birds", 1},
    {"village", "vid_village_leaving_house", 1.333},
    {"level3_inv", "vid_deploy_inv_spyglass_use_screwdriver", 1},
    {"level3_inv", "vid_deploy_inv_scroll_story", 1.35},
    {"rescue", "vid_rescue_outro", 1.333},
    {"defence", "vid_defence_winning", 1.333},
    {"magicmg", "vid_magicmg_superteleport", 1.333},
    {"centralhall", "vid_centralhall_villain", 1.333},
    {"stonehall", "vid_stonehall_birds", 1},
    {"stonehall", "vid_stonehall_summon", 1.333},
    {"templeofelements", "vid_icecovered_use_jug", 1},
    {"templeofelements", "vid_airballoon_use_oil", 1},
    {"treasury", "vid_treasury_legend", 1.333},
    {"village3", "vid_village3_birds", 1},
    {"alchemical", "vid_alchemical_transformation_and_flying", 1.333},
    {"book4", "vid_book4_spider_voc", 1},
    {"book4", "vid_book4_lich_story", 1.333},
    {"entryhall", "vid_fire_fire", 1},
    {"entryhall", "vid_fire_use_bucket", 1},
    {"hall4", "vid_hall4_evil_kidnapping", 1.333},
    {"lichstronghold", "vid_well_anim", 1},
    {"lichstronghold", "vid_well_clk", 1},
    {"palaces", "vid_palaces_corvessa_danger", 1.333},
    {"privateroom", "vid_privateroom_outro_ext", 1.333},
    {"shore4", "vid_rowboat_water", 1},
    {"shore4", "vid_rowboat_use_bucket", 1},
    {"summercastle4", "vid_summercastle4_introext", 1.333},
    {"defence_scr", "vid_defence_scr_winning", 1.333},
    {"magicmg_scr", "vid_magicmg_scr_superteleport", 1.333},
    {"superpuzzle1_scr", "vid_superpuzzle1_scr_timetravel", 1.333},
};

}  // namespace

// The array lives as long as the program, so the span never dangles, and its length follows the
// rows.
std::span<const ListedVideo> VideoResizeList() { return LIST_VIDEO_RESIZE; }

}  // namespace game
