/*
 * Serves each frame of a session and sends its reply. Answer is the way in: Serve checks the
 * frame, Dispatch picks the handler, and Transact runs it under the mutex in a database
 * transaction, with the world's clock set just before. What they throw comes back to Answer, which
 * turns it into a refusal, or has a password stretched and then serves the same frame again.
 * Forget and Tick send work that no peer asked for through the same Transact.
 */
#include "server/Service.h"

#include <memory>
#include <optional>
#include <utility>

#include "base/Log.h"
#include "base/Text.h"
#include "wire/Frames.h"

namespace zq::server {
namespace {

// The client takes a greeting with a key of one digit for a reply.
constexpr int kLowestKey = 10;
// One past the largest number that the 16-bit key in Greet can hold.
constexpr int kKeyLimit = 65'536;

/// "ERR" makes the client reconnect, which is the cure for these two and for nothing else.
std::string RefusalText(Refusal refusal) {
    const bool reconnect = refusal == Refusal::BadChecksum || refusal == Refusal::NotLoggedIn;
    // The number sent is the enumerator's own value, so renumbering Refusal changes what clients
    // receive.
    return fmt::format("{}|{}", reconnect ? "ERR" : "MSG", static_cast<int>(refusal));
}

}  // namespace

Commands AllCommands() {
    Commands all;
    for (const auto topic : {AccountCommands, ChatCommands, CouponCommands, DuelCommands, FriendCommands, MailCommands,
                             PrivateValueCommands, PublicCommands, RankingCommands, ShopCommands}) {
        for (const Command& command : topic()) all.push_back(command);
    }
    return all;
}

Service::Service(Content content, const std::filesystem::path& database, std::optional<DateTime> start)
    : m_world{std::move(content), Database(database)},
      m_secondsAhead(start ? start->SecondsSince(DateTime::SystemUtcNow()) : 0) {
    // The map's keys are views, so the text behind `words` has to outlive the service and not just
    // this temporary list. Of two commands with the same words, emplace keeps the first.
    for (const Command& command : AllCommands()) m_commands.emplace(command.words, command);
}

void Service::Greet(Session& session) {
    const auto key = static_cast<std::uint16_t>(m_world.random.Range(kLowestKey, kKeyLimit));
    // Serve checks later frames against this, so it is set before the key goes out.
    session.checksum = wire::Checksum(key);
    session.send(fmt::format("{}{}", wire::kGreeting, key));
}

// When a handler throws, its transaction has been rolled back before a catch here runs. So a
// refused request leaves nothing in the database, and a frame served again after a stretch meets
// none of its first run's writes.
void Service::Answer(Session& session, std::string_view frame) {
    try {
        Serve(session, frame);
    } catch (StretchFirst& stretch) {
        StretchAndServe(session, frame, std::move(stretch));
    } catch (Refusal refusal) {
        session.send(RefusalText(refusal));
    } catch (const std::exception& error) {
        // The frame stays out of the log, since it may hold a password.
        Log::Error("A request failed: {}", error.what());
        session.send(RefusalText(Refusal::Failed));
    }
}

void Service::StretchAndServe(Session& session, std::string_view frame, StretchFirst stretch) {
    struct Outcome {
        std::optional<std::string> value;
        std::string failure;
    };
    // Both closures share it: `work` fills it on its own thread, and `then` reads it once `work`
    // has ended, so it needs no lock.
    auto outcome = std::make_shared<Outcome>();
    // Whatever the work throws stays on its thread, and is told here.
    auto work = [outcome, work = std::move(stretch.work)] {
        try {
            outcome->value = work();
        } catch (const std::exception& error) {
            outcome->failure = error.what();
        }
    };
    // The admission goes with the last of these to be destroyed: at the verdict, or when the connection goes first.
    auto then = [this, &session, frame = std::string(frame), from = std::move(stretch.from), outcome,
                 admission = std::move(stretch.admission)] {
        if (!outcome->value) {
            Log::Error("A password could not be stretched: {}", outcome->failure);
            session.send(RefusalText(Refusal::Failed));
            return;
        }
        // The handler finds the outcome here on its second run, together with what it was made
        // from. It is cleared right after, so that no later frame can use it.
        session.stretched = Session::Stretched{from, *outcome->value, admission};
        Answer(session, frame);
        session.stretched.reset();
    };
    if (session.defer) {
        session.defer(stretch.notBefore, std::move(work), std::move(then));
    } else {
        work();
        then();
    }
}

void Service::Forget(Session& session) {
    // Copied before the logout, since the duel below is called off by account and not by session.
    const std::optional<AccountId> account = session.account;
    m_world.presence.LogOut(session);
    // A peer that left of its own accord stops here. Clearing the flag keeps the duel from being
    // called off twice for one cut.
    if (account && std::exchange(session.cutByServer, false)) {
        Unasked([this, account](Request& request) { CallOffDuel(request, Player(m_world, *account)); });
    }
}

// Three transactions rather than one, so that an exception in one job is logged and undoes nothing
// of the others.
void Service::Tick() {
    Unasked(SettleSilentDuels);
    Unasked(EndOverlongDuels);
    Unasked([](Request& request) { NoteAccountsSeenLoggedIn(request.world); });
}

// Handlers need a request, so an empty session stands for the sender. The effects wait for the
// commit, so none of them tells of work that was rolled back.
void Service::Unasked(const std::function<void(Request&)>& work) {
    Session nobody;
    Request request(m_world, nobody, "");
    try {
        Transact([&] { work(request); });
        request.RunEffects();
    } catch (const std::exception& error) {
        Log::Error("Unasked work failed: {}", error.what());
    }
}

bool Service::ConfirmEmail(std::string_view user, std::string_view hash) {
    bool confirmed = false;
    // Transact takes the mutex, which is what lets another thread call this. The qualified name is
    // needed because the member hides the free function.
    Transact([&] { confirmed = server::ConfirmEmail(m_world, user, hash); });
    return confirmed;
}

void Service::Serve(Session& session, std::string_view frame) {
    // Comes before the frame is looked at, so that even a malformed one brings the news. The flag
    // is cleared by reading it: only the first frame after the displacement is refused for it.
    Require(!std::exchange(session.displaced, false), Refusal::LoggedInElsewhere);
    Require(IsValidUtf8(frame));
    const wire::Message message = Required(wire::SplitMessage(frame));
    Require(session.checksum.Matches(message.checksum, message.fields), Refusal::BadChecksum);

    Request request(m_world, session, message.fields);
    Fields reply;
    Transact([&] { reply = Dispatch(message.command, request); });
    // Sent after the commit, so a peer is never told of a change that was undone.
    session.send(session.checksum.Seal(fmt::format("{}||{}", message.command, reply.Text())));
    request.RunEffects();
}

Fields Service::Dispatch(std::string_view word, Request& request) const {
    Fields reply;
    // A command has one word or two. For the word `a` with a first field `b`, `a` is looked up
    // first and then `a|b`, so a one-word command hides any two-word one that begins with it.
    auto found = m_commands.find(word);
    if (found == m_commands.end()) {
        const std::string secondWord = request.Text();
        found = m_commands.find(fmt::format("{}|{}", word, secondWord));
        Require(found != m_commands.end(), Refusal::NotServed);
        reply.Add(secondWord);
    }
    const Command& command = found->second;
    // Handlers whose access is not Anyone can therefore rely on the session having an account.
    Require(command.access == Access::Anyone || request.session.account, Refusal::NotLoggedIn);
    return reply.Add(command.handler(request));
}

// The mutex is not recursive and SQLite does not nest BEGIN, so `work` must not call this again.
void Service::Transact(const std::function<void()>& work) {
    const std::scoped_lock lock(m_transactionMutex);
    m_world.now = DateTime::SystemUtcNow().AddSeconds(m_secondsAhead).UnixSeconds();
    // Empty at the start, so the first transaction checks too. After that a new day does it: from
    // second 86,399 to 86,400, Today goes from 0 to 1. The weeks close in a transaction of their
    // own, which a refusal of `work` does not undo, and the day is noted only after it commits, so
    // a failure is tried again.
    if (m_dayChecked != m_world.Today()) {
        m_world.db.Transact([&] { CloseFinishedWeeks(m_world); });
        m_dayChecked = m_world.Today();
    }
    m_world.db.Transact(work);
}

}  // namespace zq::server
