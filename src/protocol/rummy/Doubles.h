#pragma once

#include <cstddef>
#include <vector>

namespace protocol::rummy {

// The doubles exchange over tile codes (number x 4 + colour, as the rack's tiles report them).
struct Doubles {
    // Six places in the doubles panel, and no more.
    static constexpr int MAX_PAIRS = 6;

    // The pairs of a rack: a code noted once for every two tiles of equal codes above 3 and below 100 (a
    // joker reports 3 or 300 and never pairs), in the rack order of their first tiles; at most MAX_PAIRS.
    static std::vector<int> findPairs(const std::vector<int>& rackCodes);

    // The exchange result against the pairs I sent. A received code equal to a chosen code still open is
    // kept (reported, no tile changes); the received codes left pair by index with the chosen codes left,
    // up to the shorter list: the first rack tile of the chosen code (not flipped already) turns into the
    // received code. A chosen code no rack tile holds changes nothing and reports nothing.
    struct Flip {
        std::size_t rackIndex = 0;
        int code = 0;
    };
    struct Exchange {
        std::vector<int> reported; // kept codes first, then those of the flips, in the order met
        std::vector<Flip> flips;
    };
    static Exchange exchange(const std::vector<int>& received, const std::vector<int>& chosen,
                             const std::vector<int>& rackCodes);
};

} // namespace protocol::rummy
