#include "support/LocalServer.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <system_error>
#include <vector>

#include <fmt/core.h>
#include <netinet/in.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "base/Files.h"
#include "support/Checked.h"
#include "support/Floods.h"

namespace zq::test {
namespace {

namespace fs = std::filesystem;

constexpr int kAttempts = 20;

/// A socket that is bound but not listening keeps other programs off its port, and yet lets the server bind it.
/// Port 0 takes any free one. Nothing when `port` is taken. Throws `std::system_error` when no socket can be had.
std::optional<int> Reserve(std::uint16_t port) {
    const int reservation = Checked(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0), "socket");
    const int yes = 1;
    setsockopt(reservation, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    const sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
    if (bind(reservation, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        const int why = errno;
        close(reservation);
        if (why != EADDRINUSE) throw std::system_error(why, std::generic_category(), fmt::format("bind port {}", port));
        return std::nullopt;
    }
    return reservation;
}

int PortOf(int socket) {
    sockaddr_in address{};
    socklen_t size = sizeof address;
    getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size);
    return ntohs(address.sin_port);
}

/// The game's port and the next one up, where the game looks for the web port.
std::pair<int, int> ReservePorts() {
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const auto game = Reserve(0);
        if (!game) break;
        const int port = PortOf(*game);
        if (port < std::numeric_limits<std::uint16_t>::max()) {
            if (const auto web = Reserve(static_cast<std::uint16_t>(port + 1))) return {*game, *web};
        }
        close(*game);
    }
    throw std::runtime_error("no two free ports in a row");
}

}  // namespace

std::string InEveryLanguage(std::string_view text) {
    nlohmann::ordered_json words;
    for (const std::string_view language : kLanguages) words[std::string(language)] = text;
    return words.dump();
}

LocalServer::LocalServer(Options options)
    : m_options(std::move(options)), m_reservations(ReservePorts()), m_port(PortOf(m_reservations.first)) {
    fs::create_directory(m_folder / "content");
    for (const auto& entry : fs::directory_iterator(ProgramFolder() / "../share/zanquorim/server")) {
        fs::create_symlink(entry.path(), m_folder / "content" / entry.path().filename());
    }
}

LocalServer::LocalServer() : LocalServer(Options{}) {}

LocalServer::~LocalServer() {
    Kill();
    close(m_reservations.first);
    close(m_reservations.second);
}

void LocalServer::Start() {
    Kill();
    std::vector<std::string> arguments{ProgramFolder() / "zanquorim-server",
                                       "--db",
                                       DatabaseFile(),
                                       "--content",
                                       m_folder / "content",
                                       "--port",
                                       std::to_string(m_port)};
    if (!m_options.now.empty()) arguments.insert(arguments.end(), {"--now", m_options.now});
    if (m_options.testClock) arguments.emplace_back("--test-clock");
    if (m_options.descriptors > 0) {
        arguments.insert(arguments.begin(), {"prlimit", fmt::format("--nofile={}", m_options.descriptors), "--"});
    }

    if (m_process.emplace(std::move(arguments)).ReadLine() == "listening on " + Address()) return;
    const int exitCode = Terminate();
    throw std::runtime_error(fmt::format("exit code {}: {}", exitCode, Errors()));
}

void LocalServer::Kill() {
    Stop(SIGKILL);
}

int LocalServer::Terminate() {
    return Stop(SIGTERM);
}

void LocalServer::Restart(std::string_view now) {
    if (!now.empty()) m_options.now = now;
    Start();
}

void LocalServer::StepClock(std::chrono::milliseconds step) {
    if (!m_options.testClock || ProcessId() == 0) throw std::logic_error("no test clock to step");
    m_process->WriteLine(std::to_string(step.count()));
    const std::string answer = m_process->ReadLine();
    if (answer != fmt::format("test clock moved {} ms", step.count())) {
        throw std::runtime_error(
            fmt::format("the server did not take the step {} ms: {}{}", step.count(), answer, Errors()));
    }
}

void LocalServer::SwitchOffLaunchPopups() {
    Patch("values.json", R"({"corvex_json": {"view_bigbanner": false, "view_attendance": false}})");
}

void LocalServer::Patch(std::string_view file, std::string_view patch) {
    const fs::path path = m_folder / "content" / file;
    auto json = nlohmann::ordered_json::parse(ReadFile(path).value());
    json.merge_patch(nlohmann::ordered_json::parse(patch));
    fs::remove(path);  // It may still be a link to the file that all tests share.
    WriteFile(path, json.dump(), Durability::Cached);
}

std::string LocalServer::Address() const {
    return fmt::format("127.0.0.1:{}", m_port);
}

std::string LocalServer::Errors() const {
    return m_process ? m_process->Errors() : "";
}

double LocalServer::PeakMebibytes() const {
    constexpr std::string_view kPeak = "VmHWM:";
    const std::string status = ReadFile(fmt::format("/proc/{}/status", ProcessId())).value_or("");
    const std::size_t found = status.find(kPeak);
    if (found == std::string::npos) throw std::runtime_error("the server's memory cannot be read");
    return std::stod(status.substr(found + kPeak.size())) / 1024;
}

double LocalServer::ResidentMebibytes() const {
    return test::ResidentMebibytes(ProcessId());
}

int LocalServer::Stop(int signal) {
    return m_process ? m_process->Stop(signal) : 0;
}

}  // namespace zq::test
