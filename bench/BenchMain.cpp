// The benchmarks' main. `purrnal_bench --first-frame-floor PICTURE.png SHOT.png` runs the floor program
// of the start-up benchmark instead (see HomeBench.cpp).

#include <benchmark/benchmark.h>

#include <cstring>

namespace purrnal {
int firstFrameFloorProgram(const char* picture, const char* shot);
}

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--first-frame-floor") == 0)
        return purrnal::firstFrameFloorProgram(argv[2], argv[3]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
