// The running game's level controller, as the session knows it.
#include "system/level_maker.h"
#include "session/game_session.h"

level_maker* level_maker::getInstance() { return GameSession::current().level; }
