// What one file may make the program hold and do. A file's directories can name the same
// image, directory or name any number of times, so the cost of reading a file is not bounded
// by its size; these limits are. No real icon file comes near them; past them the file reads
// as damaged, with kOverLimitReason as the reason.
#pragma once

#include <cstdint>

namespace tw {

// Image bytes referenced by the groups read from one file, each reference counted (an
// exported .ico holds an image as often as its group names it).
constexpr std::uint64_t kMaxImageBytesPerFile = std::uint64_t{256} << 20;
// Image slots of all groups read from one file.
constexpr std::uint64_t kMaxSlotsPerFile = std::uint64_t{1} << 18;
// Text of the string-named groups listed for one file.
constexpr std::uint64_t kMaxNameBytesPerFile = std::uint64_t{16} << 20;

inline constexpr char kOverLimitReason[] = "holds more icon data than one file may";

class CReadBudget {
public:
    // False, and the budget spent for good, when count more would pass the limit.
    bool TakeSlots(std::uint64_t count) { return Take(slots_, count, kMaxSlotsPerFile); }
    bool TakeImageBytes(std::uint64_t count) { return Take(imageBytes_, count, kMaxImageBytesPerFile); }
    bool TakeNameBytes(std::uint64_t count) { return Take(nameBytes_, count, kMaxNameBytesPerFile); }

    bool Exceeded() const { return exceeded_; }

private:
    bool Take(std::uint64_t& used, std::uint64_t count, std::uint64_t limit)
    {
        if (exceeded_ || count > limit - used) {
            exceeded_ = true;
            return false;
        }
        used += count;
        return true;
    }

    std::uint64_t slots_ = 0;
    std::uint64_t imageBytes_ = 0;
    std::uint64_t nameBytes_ = 0;
    bool exceeded_ = false;
};

}  // namespace tw
