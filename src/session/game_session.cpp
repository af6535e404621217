#include "session/game_session.h"

namespace {

// Owned here rather than as a function's static, so that the parts' destructors, which
// may run while the program ends, find either the session or nothing.
std::unique_ptr<GameSession>& owner() {
    static std::unique_ptr<GameSession>* session = new std::unique_ptr<GameSession>();
    return *session;
}

GameSession* g_current = nullptr;

void replace(std::unique_ptr<GameSession> fresh) {
    std::unique_ptr<GameSession> old = std::move(owner());
    g_current = nullptr;
    owner() = std::move(fresh);
    g_current = owner().get();
    old.reset();  // the ended game's parts go while the new session stands
}

}  // namespace

GameSession& GameSession::current() {
    if (!g_current) {
        owner() = std::make_unique<GameSession>();
        g_current = owner().get();
    }
    return *g_current;
}

GameSession* GameSession::find() { return g_current; }

GameSession::~GameSession() {
    if (g_current == this) g_current = nullptr;
}

void GameSession::next() {
    auto fresh = std::make_unique<GameSession>();
    if (GameSession* old = find()) {
        fresh->log = old->log;
        fresh->shop = old->shop;
        fresh->dialogs = old->dialogs;
        fresh->dialog = old->dialogs.get();
    }
    replace(std::move(fresh));
}

void GameSession::nextRun() { replace(std::make_unique<GameSession>()); }
