// What the tour's files share: the party and record states its stops set up, and the
// lists of stops each file adds (see screen_tour.h).
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "e2e/screen_tour.h"

namespace e2e {

constexpr int MostItems = 99;       // the widest count a list shows
constexpr int MostMoney = 9999999;  // the widest purse a window shows
// The game's own: the one member whose spell lists turn to summons, and the one whose
// new skills are techniques the results do not name.
constexpr int SummonCharacter = 5;
constexpr int TechniqueCharacter = 6;

// The party places 0.. hold these characters, the rest are empty.
void SetParty(std::initializer_list<int> members);
// The list of recent items (the first tab everywhere) holding `item` in every cell, so that
// its name stands in every column and row and its help line is the one under the cursor.
void FillRecentWith(int item);
std::vector<int> NamedItems();
std::vector<int> PlayableCharacters();
// Every member at the top level, every spell learned, every summon owned.
void EveryoneSeasoned();
void OpenCampPage(int page, int step);
// A fresh battle with the first member's command menu slid in, on the menu's screen `state`.
void BattleMenuOpen(int state);
std::string Numbered(const char* what, int n);

// The opening's pages, the ending's dialogue with both line pairs of every friend, and
// every page of the fairies', the recruits' and the story events' dialogue.
void AddStories(std::vector<TourStop>& stops);
// The boss speeches, the battle's windows with every enemy and member, its banners with
// every name and its result messages with every drop and level-up.
void AddBattleWords(std::vector<TourStop>& stops);
// The camp library's monster book and item book at every entry.
void AddBooks(std::vector<TourStop>& stops);
// The pictures laid out on screens whose words are toured elsewhere or have none: the logo,
// the save-slot screens, the marks, the camp's manual, the start wipe and the maps.
void AddLaidOutPictures(std::vector<TourStop>& stops);

}  // namespace e2e
