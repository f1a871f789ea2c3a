#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zq::fuzz {

/// A reader of outside bytes, made ready to be fed. It may refuse them in the way it documents. Whatever else goes
/// wrong, the sanitizers report or `Require` does.
struct Target {
    /// Sound inputs for the fuzzer to start from.
    std::vector<std::string> seeds;
    std::function<void(std::string_view bytes)> feed;
};

/// Ends the process unless the rule holds, so that the fuzzer keeps the input.
void Require(bool holds, std::string_view rule);

Target Requests();
Target Replies();
Target Frames();
Target Animations();
Target Settings();
Target Tables();
Target Maps();
Target Snapshots();
Target Stores();

}  // namespace zq::fuzz
