// One fuzz program per reader; TW_FUZZ_ENTRY names the reader. Built with clang and
// -fsanitize=fuzzer it is a libFuzzer target; in the ordinary builds it replays inputs:
// the files named on its command line (a crash the fuzzer found), or else the seeds.
// "--write-seeds <folder>" stores the seeds as a starting corpus.
#include "tests/icon_engine/FuzzTargets.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    tw::TW_FUZZ_ENTRY(data, size);
    return 0;
}

#ifndef TW_LIBFUZZER
int main(int argc, char** argv)
{
    const auto seeds = tw::FuzzSeeds();
    if (argc == 3 && std::string(argv[1]) == "--write-seeds") {
        for (std::size_t i = 0; i < seeds.size(); ++i) {
            std::ofstream out(std::string(argv[2]) + "/seed" + std::to_string(i), std::ios::binary);
            out.write(reinterpret_cast<const char*>(seeds[i].data()), static_cast<std::streamsize>(seeds[i].size()));
        }
        return 0;
    }
    if (argc == 1) {
        for (const auto& seed : seeds)
            LLVMFuzzerTestOneInput(seed.data(), seed.size());
    }
    for (int i = 1; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        const std::vector<std::uint8_t> input{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }
    std::printf("replayed %d input(s)\n", argc == 1 ? static_cast<int>(seeds.size()) : argc - 1);
    return 0;
}
#endif
