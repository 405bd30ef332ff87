// The benchmarks' main. `purrnal_bench --first-frame-floor PICTURE.png SHOT.png` runs the floor program
// of the start-up benchmark instead (see HomeBench.cpp); `--store-memory-child KIND STORE` a measuring
// child of the store's memory benchmark (see StoreMemoryBench.cpp).

#include <benchmark/benchmark.h>

#include <cstring>

namespace purrnal {
int firstFrameFloorProgram(const char* picture, const char* shot);
int storeMemoryChild(const char* kind, const char* path);
}

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--first-frame-floor") == 0)
        return purrnal::firstFrameFloorProgram(argv[2], argv[3]);
    if (argc == 4 && std::strcmp(argv[1], "--store-memory-child") == 0)
        return purrnal::storeMemoryChild(argv[2], argv[3]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
