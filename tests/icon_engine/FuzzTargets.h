// The readers' fuzz entry points, shared by the libFuzzer programs, their replay builds and
// the deterministic robustness test. Each reads one input as far as it goes and aborts when
// a reader breaks one of its promises (an image larger than the input, a bad directory).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tw {

void FuzzPeReader(const std::uint8_t* data, std::size_t size);
void FuzzNeReader(const std::uint8_t* data, std::size_t size);
void FuzzIcoReader(const std::uint8_t* data, std::size_t size);
void FuzzImageHeaders(const std::uint8_t* data, std::size_t size);

// Small valid inputs of every format: the robustness test mutates them, the fuzzers start from them.
std::vector<std::vector<std::uint8_t>> FuzzSeeds();

}  // namespace tw
