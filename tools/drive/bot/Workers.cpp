/*
 * Runs each game in a forked child and hands its outcome back over a pipe. PlayApart keeps up to
 * `jobs` children running; as each one ends, Finish reads its answer and removes its data folder.
 * A child that fails writes nothing, and the parent takes the empty pipe for a missing outcome.
 */
#include "drive/bot/Workers.h"

#include <cstdlib>
#include <map>
#include <system_error>

#include <sys/wait.h>
#include <unistd.h>

#include "base/Log.h"

namespace zq::drive {
namespace {

namespace fs = std::filesystem;

struct Worker {
    int game;
    int pipe;
    fs::path dataFolder;
};

// Reads errno, so it must directly follow the call that it checks.
void Require(bool succeeded, const char* call) {
    if (!succeeded) throw std::system_error(errno, std::generic_category(), call);
}

[[noreturn]] void Work(const PlayOne& play, int game, const fs::path& dataFolder, int pipe) {
    bool isSound = true;
    const Log::Listener listener([&](Log::Level level, std::string_view) { isSound &= level != Log::Level::Error; });
    try {
        const Outcome outcome = play(game, dataFolder);
        // Raw bytes will do between two copies of one process, as long as Outcome holds no
        // pointers. The parent reads only after the child has ended, so the answer must also fit
        // in the pipe's buffer, or this write would block for good.
        if (isSound) Require(write(pipe, &outcome, sizeof outcome) == sizeof outcome, "write");
    } catch (const std::exception& error) {
        Log::Error("{}", error.what());
    }
    // Without destructors: what was there before the fork belongs to the parent.
    _exit(EXIT_SUCCESS);
}

std::pair<pid_t, Worker> Start(const PlayOne& play, int game) {
    std::string folder = fs::temp_directory_path() / "zanquorim-bot-XXXXXX";
    Require(mkdtemp(folder.data()) != nullptr, "mkdtemp");
    int ends[2];
    Require(pipe(ends) == 0, "pipe");
    // Otherwise the child would inherit unwritten output and might print it a second time.
    std::fflush(nullptr);
    const pid_t child = fork();
    Require(child >= 0, "fork");
    if (child == 0) Work(play, game, folder, ends[1]);
    // While the parent held this end open, reading from a child that wrote nothing would never
    // reach the end of the pipe.
    close(ends[1]);
    return {child, {game, ends[0], folder}};
}

std::optional<Outcome> Finish(const Worker& worker) {
    Outcome outcome;
    const bool hasAnswered = read(worker.pipe, &outcome, sizeof outcome) == sizeof outcome;
    close(worker.pipe);
    fs::remove_all(worker.dataFolder);
    return hasAnswered ? std::optional(outcome) : std::nullopt;
}

}  // namespace

std::vector<std::optional<Outcome>> PlayApart(int count, int jobs, const PlayOne& play) {
    std::vector<std::optional<Outcome>> outcomes(count);
    std::map<pid_t, Worker> running;
    for (int next = 0; next < count || !running.empty();) {
        while (next < count && std::ssize(running) < std::max(jobs, 1)) running.insert(Start(play, next++));
        const pid_t ended = wait(nullptr);
        Require(ended > 0, "wait");
        // Children end in any order, so the game's number decides where its outcome goes. A child
        // that is not in `running` is passed over.
        if (const auto worker = running.extract(ended)) outcomes[worker.mapped().game] = Finish(worker.mapped());
    }
    return outcomes;
}

}  // namespace zq::drive
