#pragma once
// The keys of a desktop keyboard as the hosts report them, beside the phone's hardware
// keys (back, menu, search in host.h). A printable key is its character as typed ('h',
// '1', '.', ' ', and '<' or '>' with or without Shift, as the layout gives them); the keys
// without a character have codes of their own. Each key also has one name, the word a
// script's `key` command and a recording use for it.
#include <cstdint>
#include <optional>
#include <string>

namespace platform::keys {

constexpr uint32_t space = ' ';
constexpr uint32_t period = '.';
constexpr uint32_t less = '<';
constexpr uint32_t greater = '>';
constexpr uint32_t comma = ',';

// Keys without a character, in a block of their own, far from the phone's keys.
constexpr uint32_t special_base = 0x01200000;
constexpr uint32_t up = special_base + 1;
constexpr uint32_t down = special_base + 2;
constexpr uint32_t left = special_base + 3;
constexpr uint32_t right = special_base + 4;
constexpr uint32_t enter = special_base + 5;  // Return and the keypad's Enter
constexpr uint32_t f11 = special_base + 6;
// Escape closes the screen on top through its own close button; where there is none it is
// the phone's back key.
constexpr uint32_t escape = special_base + 7;
// The numeric keypad's digits, told apart from the digits above the letters: kp(1) to kp(9).
constexpr uint32_t kp(uint32_t digit) { return special_base + 0x10 + digit; }

// The name of a key the game knows ("back", "up", "kp7", "h", "period"), or "" for another code.
std::string name(uint32_t code);
// The key a name stands for; a printable key may also be given as its character (".", ">").
std::optional<uint32_t> fromName(const std::string& name);
// The names that fromName knows, joined for a message ("back|menu|...").
const std::string& nameList();

}  // namespace platform::keys
