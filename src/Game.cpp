#include "Game.h"

platform::AssetStore Game::assets;
