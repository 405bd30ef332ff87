#include <cstdio>

int main() {
    std::puts("purrnal");
    return 0;
}
