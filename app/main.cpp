#include <cstdio>

// The game's entry point; the window and scene arrive with the presenter.
int main() {
    std::puts("veredicto");
    return 0;
}
