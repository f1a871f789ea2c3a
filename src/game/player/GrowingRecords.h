#pragma once

#include <string>
#include <string_view>

// The records of the player's progress that only grow: the stages and their stars, the best score, the balls
// collected, the leagues bought and the duel counters. A server restored from an older file, or one that errs, may hold
// less of them than the device; neither side's copy then simply replaces the other's.

namespace zq {

/// A record as the device and the server hold it, taken together.
struct MergedRecord {
    std::string value;
    /// The server's copy lacks something of the device's, so the server is to have the merge.
    bool isDeviceAhead = false;
};

/// Whether the private value is such a record. Balances, items, the nickname and the flag are not: the server's word
/// on them stands.
bool IsGrowingRecord(std::string_view key);

/// The better of each entry of the two copies of a growing record. An empty copy holds nothing yet; one that does not
/// read as its record (a damaged or a shortened text) tells nothing of what its side holds, so the other stands.
/// Where the server's copy is as good as the device's everywhere, the value is the server's text as it came.
/// `isDeviceNewer` says that the device's copy waits for its upload, or was written after the fetch was asked for: what
/// it spends then stands, since the server has not heard of it.
MergedRecord MergeGrowingRecord(std::string_view key, std::string_view fetched, std::string_view device,
                                bool isDeviceNewer);

}  // namespace zq
