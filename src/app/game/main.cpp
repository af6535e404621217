// Entry point of the game. The application host takes over from here.
#include <cstdio>

int main() {
    std::puts("Morvath: the application host is not built yet.");
    return 0;
}
