#pragma once
// The full game: the switch "full_game" of the settings record "morvath_settings" (absent
// means off), or `morvath --full-game` for one run. With it on the title screens offer the
// whole game (Continue, every class and difficulty, the achievements) and achievements
// are earned in play; with it off the game offers only what it always offered. This is
// the one place the switch is read.
namespace full_game {

// Whether the full game is offered now: switched on for this run, or stored as true.
bool on();
// The stored switch: true only when "full_game" is stored exactly true.
bool stored();
// Stores the switch and flushes the record at once; switching it off also ends a switch
// for this run, so that the settings screen always shows what is in force.
void store(bool value);
// `--full-game`: on for this run, whatever is stored; nothing is written.
void setForRun(bool value);

}  // namespace full_game
