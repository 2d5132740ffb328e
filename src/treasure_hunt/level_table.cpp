/*
 * Holds the time limit and objective text of the thirty levels as one constant table. An entry's
 * position is its level number, counted from 0, so inserting, removing or swapping entries changes
 * which level gets which time and text, and also what an already stored level number means. The
 * texts are views of string literals, which live as long as the program, so callers may keep them
 * without copying.
 */
#include "treasure_hunt/level_table.h"

namespace deepreef::treasure_hunt {

// The array size is fixed by kLevelCount, not by the list: an extra entry fails to compile, but a
// missing one compiles and leaves the last level with 0 minutes and an empty text. The first
// entry's 5 minutes start the clock at 5 * 60 + 30 = 330 seconds, the last one's 15 at 930. Times
// do not rise steadily with the level, so do not sort by them. Neighbouring literals are joined
// with nothing between them, so the space that ends a piece is what separates two words. Indexing
// with [] is unchecked; valid numbers are 0 to 29.
const std::array<TreasureLevel, kLevelCount> kTreasureLevels = {{
    {5,
     "This is you First Job to Find  a Golden Box To Under a  Sea In a Specific Time to "
     "Complete a job . "},
    {8, "In this level your job is to find a map and also a golden box to finsih a level."},
    {12,
     "In this level your task is to find three Gems and Small Wooden Chest box inside a sea "
     "to complete a level. "},
    {17,
     "In this level your job is to Find  Five Books and  Stone Chest Box in Specific Time "
     "Finish a Level. "},
    {22,
     "In this level your job is to Find Eight Necklace and  Stone Chest Box as Qick as "
     "Possible to Finish a Level."},
    {22,
     "In this level your job is to Find Four Potion bottle and  Stone Chest Box to Finish a "
     "Level."},
    {20,
     "In this level your job is to Find Four Ingots and  Stone Chest Box as Qick as Possible "
     "to Finish a Level."},
    {12, "In this level your job is to Find Two Jewelry boxs  to Finish a Level."},
    {16,
     "In this level your job is to Find Three Bag and  Wooden Chest Box as Qick as Possible "
     "to Finish a Level."},
    {16,
     "In this level your job is to Find Three Sacks and  Wooden Chest Box as Qick as "
     "Possible to Finish a Level."},
    {16,
     "In this level your job is to Find Three Necklace and  Wooden Chest Box as Qick as "
     "Possible to Finish a Level."},
    {17,
     "In this level your job is to Find Two Books and  Wooden Chest Box as Qick as Possible "
     "to Finish a Level."},
    {17,
     "In this level your job is to Find Three Sacks and  Wooden Chest Box to Finish a "
     "Level."},
    {27,
     "In this level your job is to Find Three Gems and  Small Wooden Chest Box as Qick as "
     "Possible to Finish a Level."},
    {27,
     "In this level your job is to Find Four Potion bottle and  Wooden Chest Box to Finish a "
     "Level."},
    {27,
     "In this level your job is to Find Two Potion bottle, Two Gems,Two Sacks and  Wooden "
     "Chest Box to Finish a Level."},
    {27,
     "In this level your job is to Find Two Bags, Two Books,One Necklace and  Wooden Chest "
     "Box to Finish a Level."},
    {17,
     "In this level your job is to Find Three  Gems, Two Necklace and  Wooden Chest Box to "
     "Finish a Level."},
    {17,
     "In this level your job is to Find Two  Ingots and  Wooden Chest Box to Finish a "
     "Level."},
    {17,
     "In this level your job is to Find Two  Books, one Map and  Wooden Chest Box to Finish "
     "a Level."},
    {17,
     "In this level your job is to Find Two Ingot, Two Potion bottle,two Gem and  Wooden "
     "Chest Box to Finish a Level."},
    {17,
     "In this level your job is to Find Four Ingot, one Potion bottle,two Sacks and  Wooden "
     "Chest Box to Finish a Level."},
    {25,
     "In this level your job is to Find three Ingot, one bag,two Books and  Wooden Chest Box "
     "to Finish a Level."},
    {25,
     "In this level your job is to Find one Ingot, one bag,One Book,two Necklace and  Wooden "
     "Chest Box to Finish a Level."},
    {27,
     "In this level your job is to Find one Ingot, one Potion Bottle,One Book,One map,two "
     "Necklace and  Wooden Chest Box to Finish a Level."},
    {27,
     "In this level your job is to Find Three Sacks, one Potion Bottle,One Book,One Gem,One "
     "Necklace and  Wooden Chest Box to Finish a Level."},
    {27,
     "In this level your job is to Find one Sacks, one Potion Bottle,One Book,One Gem,one "
     "ingot and  Wooden Chest Box to Finish a Level."},
    {28,
     "In this level your job is to Find one Sacks, Three Potion Bottle,One Ingot,One Gem,One "
     "Bag ,two Books and  Wooden Chest Box to Finish a Level."},
    {29,
     "In this level your job is to Find Two Sacks,One Book,One Map,One Necklace ,One Gem ,One "
     "Potion Bottle and  Wooden Chest Box to Finish a Level."},
    {15,
     "In this level your job is to Find Three Sacks,two Book,One Map,One Necklace and  Wooden "
     "Chest Box to Finish a Level."},
}};

}  // namespace deepreef::treasure_hunt
