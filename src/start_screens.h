#pragma once
// What the game shows once loading is over: the menu backdrop and, above it, the
// language choice. Game::StartGame calls this after releasing the loading screen.
class Game;

void showStartScreens(Game& root);
