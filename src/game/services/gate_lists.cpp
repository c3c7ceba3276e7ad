/*
 * Holds one constant table of exits for each of four levels and picks the table by level name. The
 * touch layer walks the chosen table to start a room's glows on entry, and searches it by glow
 * name when play opens or closes an exit. The returned span points at static data, so it stays
 * valid for the whole run and callers need not copy it.
 */
#include "game/services/gate_lists.h"

namespace game {
namespace {

// These name the third field of a row, `always_blinks`. A false row stays dark until its opening
// is reported for that glow.
constexpr bool ALWAYS = true;
constexpr bool ONCE_OPENED = false;

// A room may have several rows with different flags. On entering "rm_shore" the exit to
// summercastle blinks at once, while the one to caverm waits to be opened. Rows are sorted by room
// for the reader only: the lookups scan the whole table.
constexpr ListedGate LIST_GATES_1[] = {
    {"ho_carthos", "grm_carthos_summercastle", ALWAYS},
    {"ho_chesthos", "grm_chesthos_grove", ALWAYS},
    {"ho_magichos", "grm_magichos_hall", ALWAYS},
    {"ho_picturehos", "grm_picturehos_chamber", ALWAYS},
    {"mg_entrymg", "grm_entrymg_wintercastle", ALWAYS},
    {"mg_superpuzzle1", "grm_superpuzzle1_wintercastle", ALWAYS},
    {"rm_book", "grm_book_hall", ALWAYS},
    {"rm_chamber", "grm_chamber_hall", ALWAYS},
    {"rm_grove", "grm_grove_wintercastle", ONCE_OPENED},
    {"rm_hall", "grm_hall_wintercastle", ALWAYS},
    {"rm_shore", "grm_shore_caverm", ONCE_OPENED},
    {"rm_shore", "grm_shore_summercastle", ALWAYS},
    {"rm_summercastle", "grm_summercastle_shore", ONCE_OPENED},
    {"rm_wintercastle", "grm_wintercastle_grove", ALWAYS},
    {"rm_wintercastle", "grm_wintercastle_hall", ONCE_OPENED},
};

// "rm_village" has a single row and it waits, so nothing blinks there until its exit to the house
// has opened.
constexpr ListedGate LIST_GATES_2[] = {
    {"ho_holdroom", "grm_holdroom_aircraft", ALWAYS},   {"ho_statue", "grm_statue_village", ALWAYS},
    {"ho_tentroom", "grm_tentroom_ruins", ALWAYS},      {"mg_doorroom", "grm_doorroom_house", ALWAYS},
    {"mg_storageroom", "grm_storageroom_pier", ALWAYS}, {"rm_aircraft", "grm_aircraft_pier", ALWAYS},
    {"rm_house", "grm_house_village", ALWAYS},          {"rm_pier", "grm_pier_ruins", ALWAYS},
    {"rm_pier", "grm_pier_aircraft", ONCE_OPENED},      {"rm_ruins", "grm_ruins_pier", ONCE_OPENED},
    {"rm_timsroom", "grm_timsroom_house", ALWAYS},      {"rm_village", "grm_village_house", ONCE_OPENED},
};

// Rooms are matched by their full name, so "rm_house3" here is not the "rm_house" of the second
// table. "rm_centralhall" has three rows: one blinks from the start and two wait. Both rows of
// "rm_templeofelements" wait.
constexpr ListedGate LIST_GATES_3[] = {
    {"ho_basreliefhos", "grm_basreliefhos_forestglade", ALWAYS},
    {"ho_checkpassge", "grm_checkpassge_templeofelements", ALWAYS},
    {"ho_chesthos3", "grm_chesthos3_treasury", ALWAYS},
    {"ho_rescue", "grm_rescue_stonehall", ALWAYS},
    {"mg_defence", "grm_defence_stonehall", ALWAYS},
    {"mg_gratemg", "grm_gratemg_treasury", ALWAYS},
    {"rm_centralhall", "grm_centralhall_templeofelements", ALWAYS},
    {"rm_centralhall", "grm_centralhall_treasury", ONCE_OPENED},
    {"rm_centralhall", "grm_centralhall_sanctuary", ONCE_OPENED},
    {"rm_forestglade", "grm_forestglade_templeofelements", ALWAYS},
    {"rm_house3", "grm_house3_village3", ALWAYS},
    {"rm_sanctuary", "grm_sanctuary_centralhall", ALWAYS},
    {"rm_sanctuary", "grm_sanctuary_stonehall", ONCE_OPENED},
    {"rm_templeofelements", "grm_templeofelements_forestglade", ONCE_OPENED},
    {"rm_templeofelements", "grm_templeofelements_centralhall", ONCE_OPENED},
    {"rm_timsroom3", "grm_timsroom3_house3", ALWAYS},
    {"rm_treasury", "grm_treasury_centralhall", ALWAYS},
    {"rm_village3", "grm_village3_house3", ALWAYS},
};

// Both rows of "rm_summercastle4" wait to be opened, so neither exit blinks on a first visit
// unless play has already opened it.
constexpr ListedGate LIST_GATES_4[] = {
    {"ho_acquarium", "grm_acquarium_palaces", ALWAYS},
    {"ho_alchemical", "grm_alchemical_hall4", ALWAYS},
    {"ho_arborho", "grm_arborho_summercastle4", ALWAYS},
    {"ho_miracletree", "grm_miracletree_ghostforest", ALWAYS},
    {"mg_hatchroom", "grm_hatchroom_entryhall", ALWAYS},
    {"mg_rootroom", "grm_rootroom_ghostforest", ALWAYS},
    {"rm_book4", "grm_book4_entryhall", ALWAYS},
    {"rm_entryhall", "grm_entryhall_summercastle4", ALWAYS},
    {"rm_entryhall", "grm_entryhall_hall4", ONCE_OPENED},
    {"rm_ghostforest", "grm_ghostforest_lichstronghold", ONCE_OPENED},
    {"rm_hall4", "grm_hall4_entryhall", ALWAYS},
    {"rm_lichstronghold", "grm_lichstronghold_ghostforest", ALWAYS},
    {"rm_lichstronghold", "grm_lichstronghold_palaces", ONCE_OPENED},
    {"rm_palaces", "grm_palaces_lichstronghold", ALWAYS},
    {"rm_palaces", "grm_palaces_privateroom", ONCE_OPENED},
    {"rm_privateroom", "grm_privateroom_palaces", ALWAYS},
    {"rm_shore4", "grm_shore4_summercastle4", ALWAYS},
    {"rm_summercastle4", "grm_summercastle4_entryhall", ONCE_OPENED},
    {"rm_summercastle4", "grm_summercastle4_shore4", ONCE_OPENED},
};

}  // namespace

// The name must match exactly. An unknown level gets an empty span, so loops over it do nothing
// and searches find nothing. Each array turns into a span with its own length, so a new row needs
// no count elsewhere.
std::span<const ListedGate> GetCurListGates(std::string_view level_name) {
  if (level_name == "level1") return LIST_GATES_1;
  if (level_name == "level2") return LIST_GATES_2;
  if (level_name == "level3") return LIST_GATES_3;
  if (level_name == "levelext") return LIST_GATES_4;
  return {};
}

}  // namespace game
