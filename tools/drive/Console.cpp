/*
 * Lets another program steer the game through text: one command a line in, one line of JSON out.
 * `RunConsole` launches the driver and hands each line to `Obey`, which looks up the first word
 * and calls the driver; `look` also fills the answer through `Describe`. A command that fails is
 * answered with "ok" false and the reason, and the loop goes on. Logged errors travel with the
 * next answer, and text that is not valid UTF-8 is replaced, so that it cannot stop an answer from
 * being written.
 */
#include "drive/Console.h"

#include <iostream>
#include <map>

#include <nlohmann/json.hpp>

#include "base/LogCapture.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "device/Application.h"
#include "drive/Driver.h"
#include "drive/GameState.h"

namespace zq::drive {
namespace {

using Json = nlohmann::ordered_json;

// Gives nothing, instead of throwing, for text that is not two numbers, so that `tap` can fall
// back to another meaning.
std::optional<Vec2> TryPoint(std::string_view text) {
    text = Trim(text);
    const std::size_t blank = text.find(' ');
    if (blank == std::string_view::npos) return std::nullopt;
    const std::optional<double> x = TryParseDouble(text.substr(0, blank));
    const std::optional<double> y = TryParseDouble(text.substr(blank));
    constexpr double kFarthest = 1e6;
    // The bound keeps coordinates small enough for later rounding to integers. Infinity and NaN
    // fail the comparison too.
    return x && y && std::abs(*x) < kFarthest && std::abs(*y) < kFarthest ? std::optional(Vec2(*x, *y)) : std::nullopt;
}

// For commands that accept nothing but a point; the exception becomes the "why" of the answer.
Vec2 Point(std::string_view text) {
    if (const std::optional<Vec2> point = TryPoint(text)) return *point;
    throw FormatError("expected X Y");
}

double Duration(std::string_view text) {
    const double seconds = ParseDouble(text);
    // Zero is accepted; only negative times are refused.
    if (seconds < 0) throw FormatError("time cannot run backwards");
    return seconds;
}

bool IsOn(std::string_view text) {
    if (text != "on" && text != "off") throw FormatError("expected on or off");
    return text == "on";
}

Json ToJson(Rect rect) {
    // The order is left, top, width, height, not two corners: from (10, 20) to (110, 50) gives
    // [10, 20, 100, 30].
    return {RoundToInt(rect.min.x), RoundToInt(rect.min.y), RoundToInt(rect.Size().x), RoundToInt(rect.Size().y)};
}

void Describe(const View& view, Json& answer) {
    answer["scene"] = view.scene;
    answer["popups"] = view.popups;
    answer["labels"] = Json::array();
    // Scales are rounded to two decimals, so 0.756 is written as 0.76 and tiny differences do not
    // show in the answer.
    for (const auto& [path, text, rect, fits, scale] : view.labels) {
        answer["labels"].push_back({{"path", path},
                                    {"text", text},
                                    {"rect", ToJson(rect)},
                                    {"fits", fits},
                                    {"scale", RoundToInt(scale * 100) / 100.0}});
    }
    answer["controls"] = Json::array();
    for (const auto& [path, rect, calls] : view.controls) {
        answer["controls"].push_back({{"path", path}, {"rect", ToJson(rect)}, {"calls", calls}});
    }
    answer["game"] = DescribeGame();
}

void Obey(Driver& driver, const std::string& line, Json& answer) {
    const std::size_t blank = line.find(' ');
    // `rest` keeps its blanks for `type`, where they are part of the text: "type  hi" types " hi".
    // The other commands use the trimmed `argument`.
    const std::string rest = blank == std::string::npos ? "" : line.substr(blank + 1);
    const std::string_view argument = Trim(rest);
    // Built anew for each line, because the entries refer to this line's `argument`, `rest` and
    // `answer`. Nothing runs until the chosen entry is called. "tap 120 340" taps that point,
    // while an argument that is no point goes to the driver as text.
    const std::map<std::string, std::function<void()>> commands{
        {"wait", [&] { driver.Wait(Duration(argument)); }},
        {"tap", [&] { TryPoint(argument) ? driver.Tap(Point(argument)) : driver.Tap(argument); }},
        {"down", [&] { driver.Down(Point(argument)); }},
        {"move", [&] { driver.Move(Point(argument)); }},
        {"up", [&] { driver.Up(); }},
        {"back", [&] { driver.Back(); }},
        {"type", [&] { driver.Type(rest); }},
        {"background", [&] { driver.Background(); }},
        {"foreground", [&] { driver.Foreground(); }},
        {"network", [&] { driver.SetNetwork(IsOn(argument)); }},
        {"open", [&] { driver.Open(argument); }},
        {"scene", [&] { driver.LoadScene(argument); }},
        {"look", [&] { Describe(driver.Look(), answer); }},
        {"shot", [&] { driver.Shot(argument); }},
        {"quit", [] { device::Application::Quit(); }},
    };
    // Without a blank the whole line is the command. An empty line therefore finds nothing and is
    // refused like an unknown word.
    const auto command = commands.find(line.substr(0, blank));
    if (command == commands.end()) throw std::runtime_error("no such command");
    command->second();
}

}  // namespace

int RunConsole(const Options& options, std::istream& commands, std::ostream& answers) {
    // Set up before the driver, so that errors logged during the launch are captured and come with
    // the first answer.
    LogCapture errors;
    Driver driver(options);
    driver.Launch();

    // The exit code is tested before reading: after `quit` its own answer still goes out, but the
    // loop does not block waiting for another line.
    for (std::string line; !device::Application::ExitCode() && std::getline(commands, line);) {
        // Lines may end in CRLF; the carriage return would otherwise become part of the command or
        // of typed text.
        if (line.ends_with('\r')) line.pop_back();
        Json answer{{"ok", true}};
        try {
            Obey(driver, line, answer);
        } catch (const std::exception& error) {
            // The whole answer is replaced, so a `look` that fails halfway leaves no partial
            // fields behind.
            answer = {{"ok", false}, {"why", error.what()}};
        }
        // Taken after success and failure alike, so errors do not pile up and appear under a later
        // command.
        answer["errors"] = errors.Take();
        // The driver waits for each answer before it sends the next command.
        answers << answer.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n' << std::flush;
    }
    // The input may end without a `quit`. The exit code has to be set before the next line
    // dereferences it.
    device::Application::Quit();
    return *device::Application::ExitCode();
}

}  // namespace zq::drive
