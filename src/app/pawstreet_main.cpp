#include <cstdio>

int main() {
    std::puts("{\"status\":\"the game scene is not built yet\"}");
    return 0;
}
