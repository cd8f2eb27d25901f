/*
 * Finds the tile pairs of a rack and works out which rack tiles change once the answer to an
 * exchange arrives. The two functions share no state: findPairs lists the codes, and exchange
 * compares the codes sent with those received and returns rack positions, leaving the rack itself
 * to the caller.
 */
#include "protocol/rummy/Doubles.h"

#include <algorithm>

namespace protocol::rummy {

std::vector<int> Doubles::findPairs(const std::vector<int>& rackCodes) {
    std::vector<int> pairs;
    for (size_t i = 0; i < rackCodes.size() && int(pairs.size()) < MAX_PAIRS; ++i) {
        const int code = rackCodes[i];
        if (code <= 3 || code >= 100 || std::find(pairs.begin(), pairs.end(), code) != pairs.end())
            continue;
        // Searches behind the current tile only, so a tile cannot pair with itself; four tiles of
        // code 8 still give a single 8.
        if (std::find(rackCodes.begin() + long(i) + 1, rackCodes.end(), code) != rackCodes.end())
            pairs.push_back(code);
    }
    return pairs;
}

// With received {8, 12}, chosen {12, 20} and rack {20, 12, 12, 20}, the 12 is kept and 8 meets 20:
// rack index 0 flips to 8, and reported is {12, 8}.
Doubles::Exchange Doubles::exchange(const std::vector<int>& received, const std::vector<int>& chosen,
                                    const std::vector<int>& rackCodes) {
    Exchange result;
    std::vector<int> chosenLeft = chosen;
    std::vector<int> receivedLeft;
    for (int code : received) {
        const auto it = std::find(chosenLeft.begin(), chosenLeft.end(), code);
        if (it != chosenLeft.end()) {
            result.reported.push_back(code);
            chosenLeft.erase(it);
        } else {
            receivedLeft.push_back(code);
        }
    }
    // rackCodes is not updated by a flip, so these marks keep a code chosen twice from flipping
    // the same tile twice.
    std::vector<bool> flipped(rackCodes.size(), false);
    for (size_t k = 0; k < receivedLeft.size() && k < chosenLeft.size(); ++k) {
        for (size_t i = 0; i < rackCodes.size(); ++i) {
            if (!flipped[i] && rackCodes[i] == chosenLeft[k]) {
                flipped[i] = true;
                result.reported.push_back(receivedLeft[k]);
                result.flips.push_back({i, receivedLeft[k]});
                break;
            }
        }
    }
    return result;
}

} // namespace protocol::rummy
