#include <algorithm>
#include <chrono>
#include <optional>
#include <utility>

#include "base/Text.h"
#include "server/store/Identities.h"
#include "server/store/Mailbox.h"
#include "server/store/Password.h"
#include "server/store/Wallet.h"
#include "server/topics/Topics.h"
#include "wire/Frames.h"

namespace zq::server {
namespace {

constexpr std::size_t kLongestName = 64;
constexpr int kLongestLanguage = 8;
constexpr std::size_t kLongestService = 32;
constexpr std::size_t kLongestIdentity = 64;
/// What the game sends after a login's language (push type, and version or "q"), and after a link's id (token, and
/// "del"), with room to spare: more would only make the server read them.
constexpr int kMostTrailingFields = 4;
/// The row of `joins` that counts every address's.
constexpr std::string_view kEveryAddress = "*";
/// The last quarter of the day's joins is kept for addresses that have joined fewer than a few today: a crowd of
/// addresses that have spent theirs leaves it to everyone else, and 20 of them take at most 100 of it.
constexpr std::int64_t kPartKeptOfTheDaysJoins = 4;
constexpr std::int64_t kFewJoins = 5;
/// How long an account that holds nothing that only the server knows must have gone unused to give way to a join.
constexpr std::int64_t kDaysUnusedToGiveWay = 30;
/// Accounts unused that long that may yet be in use, logged in since before: so many are passed over at the most, and
/// so many remembered until they are noted as seen.
constexpr int kMostPassedOver = 4;
constexpr std::size_t kMostSeenLoggedIn = 1024;

void NoteSeen(World& world, AccountId account) {
    world.db.Run("UPDATE unkept_accounts SET seen = ? WHERE account = ?", world.now, account);
}

bool IsAccountName(std::string_view name) {
    const auto isPlain = [](char letter) { return letter > ' ' && letter <= 'z' && letter != '`'; };
    return !name.empty() && name.size() <= kLongestName && std::ranges::all_of(name, isPlain);
}

/// The password as it is stored. The request is served again once it has been stretched.
std::string Protected(Request& request, const std::string& password) {
    const auto& stretched = request.session.stretched;
    if (stretched && stretched->from.empty()) return stretched->outcome;
    auto admission = request.world.logins.AdmitStretch(request.session.peerAddress);
    Require(admission != nullptr, Refusal::Busy);
    throw StretchFirst{std::chrono::steady_clock::now(), "", [password] { return ProtectPassword(password); },
                       std::move(admission)};
}

/// Whether `password` is the one `stored`, where nothing stored means an unknown account. Both are throttled alike
/// and cost the same, so that neither tells which names exist, and both count as failures. An attempt that the
/// throttle does not admit is refused at once, unjudged. The request is served again once the password has been
/// stretched.
bool Opens(Request& request, std::string_view name, const std::string& password, const std::string& stored) {
    const auto& stretched = request.session.stretched;
    const std::string from = "login:" + stored;
    if (!stretched || stretched->from != from) {
        auto admission = request.world.logins.AdmitLogin(name, request.session.peerAddress, !stored.empty(),
                                                         !stored.empty() && request.session.joined == name);
        Require(admission != nullptr, Refusal::Busy);
        throw StretchFirst{std::chrono::steady_clock::now(), from,
                           [password, stored] {
                               // A password of nobody's, stretched alike.
                               static const std::string kUnknown = ProtectPassword("");
                               const bool opens = PasswordMatches(password, stored.empty() ? kUnknown : stored);
                               return opens && !stored.empty() ? "right" : "wrong";
                           },
                           std::move(admission)};
    }
    const bool opens = stretched->outcome == "right";
    if (stretched->admission) stretched->admission->Judge(opens);
    return opens;
}

/// The account that gives way to a join, once the accounts are at their bound: of those that hold nothing that only the
/// server knows, the one seen longest ago, if nobody has used it for long. One that is logged in all the same counts as
/// seen now. An index finds it, since the server looks for one at each such join.
std::optional<AccountId> UnusedAccount(World& world) {
    for (int passed = 0; passed < kMostPassedOver; ++passed) {
        const auto row = world.db.Row("SELECT account FROM unkept_accounts WHERE seen <= ? ORDER BY seen LIMIT 1",
                                      world.now - kDaysUnusedToGiveWay * kSecondsPerDay);
        if (!row) return std::nullopt;
        const AccountId account = row->Number(0);
        if (!world.presence.Find(account)) return account;
        NoteSeen(world, account);
        if (world.seenLoggedIn.size() < kMostSeenLoggedIn) world.seenLoggedIn.insert(account);
    }
    return std::nullopt;
}

/// Anyone may make an account, so accounts are bounded in all, and what each day and each address may make. Past the
/// bound of all, an unused account gives way, or the join is refused as one that the server has no room for; past a
/// day's bound, as one that may not be served now. The account that gives way, if one must.
std::optional<AccountId> RequireRoomToJoin(World& world, std::string_view address) {
    const Content::Bounds& bounds = world.content.bounds;
    Database& db = world.db;
    const auto joined = [&](std::string_view from) {
        return db.Number("SELECT count FROM joins WHERE day = ? AND address = ?", world.Today(), from);
    };
    std::optional<AccountId> givesWay;
    if (db.Number("SELECT count FROM tallies WHERE name = 'accounts'") >= bounds.accounts) {
        givesWay = UnusedAccount(world);
        Require(givesWay.has_value(), Refusal::Full);
    }
    const std::int64_t today = joined(kEveryAddress);
    const std::int64_t fromAddress = joined(address);
    Require(today < bounds.joinsPerDay && fromAddress < bounds.joinsPerAddressPerDay, Refusal::Busy);
    Require(today < bounds.joinsPerDay - bounds.joinsPerDay / kPartKeptOfTheDaysJoins || fromAddress < kFewJoins,
            Refusal::Busy);
    return givesWay;
}

/// Deletes an account and all that is its, but the coupons that nobody else may redeem.
void Delete(World& world, AccountId account) {
    for (const Record& redeemed : world.db.Rows("SELECT code FROM redeemed_coupons WHERE account = ?", account)) {
        const Content::Coupon* coupon = world.content.coupons.Find(redeemed.Text(0));
        if (!coupon || !coupon->singleUse) {
            world.db.Run("DELETE FROM redeemed_coupons WHERE account = ? AND code = ?", account, redeemed.Text(0));
        }
    }
    world.db.Run("DELETE FROM accounts WHERE id = ?", account);
}

void CountJoin(World& world, std::string_view address) {
    world.db.Run("DELETE FROM joins WHERE day < ?", world.Today());
    for (const std::string_view from : {kEveryAddress, address}) {
        world.db.Run("INSERT INTO joins VALUES (?, ?, 1) ON CONFLICT (day, address) DO UPDATE SET count = count + 1",
                     world.Today(), from);
    }
}

Fields Join(Request& request) {
    World& world = request.world;
    const std::string name = request.Text();
    const std::string password = request.Text();
    Require(IsAccountName(name) && !password.empty());
    Require(!world.db.Row("SELECT 1 FROM accounts WHERE name = ?", name), Refusal::Taken);
    const std::optional<AccountId> givesWay = RequireRoomToJoin(world, request.session.peerAddress);
    const std::string stored = Protected(request, password);

    if (givesWay) Delete(world, *givesWay);
    const Player player(
        world, world.db.Number("INSERT INTO accounts (name, password) VALUES (?, ?) RETURNING id", name, stored));
    CountJoin(world, request.session.peerAddress);
    for (const auto& [key, value] : world.content.startingValues) player.SetValue(key, value);
    world.db.Run("INSERT INTO unkept_accounts VALUES (?, ?)", player.id, world.now);
    request.Afterwards([&request, name] { request.session.joined = name; });
    return {name};
}

/// What both logins do once the account is known. The fields left are language, push type, and version or "q".
Fields Admit(Request& request, AccountId account) {
    World& world = request.world;
    const Player player(world, account);
    // Friends read it as the player's area.
    const std::string language = Utf16Prefix(request.Line(), kLongestLanguage);
    const std::vector<std::string> rest = request.Texts(kMostTrailingFields);
    const bool automatic = !rest.empty() && rest.back() == "q";

    world.db.Run(
        "UPDATE accounts SET language = ?, login_days = login_days + (last_login / ? != ?), last_login = ? "
        "WHERE id = ?",
        language, kSecondsPerDay, world.Today(), world.now, account);
    request.Afterwards([&request, account] { request.world.presence.LogIn(request.session, account); });
    SettleMissedResult(request, player, automatic);
    if (!automatic && !world.content.alert.empty()) request.Push(account, wire::kAlertPush, {world.content.alert});

    // The client skips the empty fields.
    return {player.Name(), "", "", "", player.Nick(), "", Wallet(player).Balances(), "", "", Mailbox(player).Unread()};
}

Fields LogIn(Request& request) {
    const std::string name = request.Text();
    const std::string password = request.Text();
    // No account has such a name, so saying so at once tells nothing, and the throttle remembers only names that fit.
    Require(IsAccountName(name), Refusal::UnknownAccount);
    const auto account = request.world.db.Row("SELECT id, password FROM accounts WHERE name = ?", name);
    const bool opens = Opens(request, name, password, account ? account->Text(1) : "");
    Require(account.has_value(), Refusal::UnknownAccount);
    Require(opens, Refusal::WrongPassword);
    return Admit(request, account->Number(0));
}

std::optional<AccountId> LinkedAccount(World& world, std::string_view service, std::string_view identity) {
    const auto row =
        world.db.Row("SELECT account FROM social_links WHERE service = ? AND identity = ?", service, identity);
    return row ? std::optional(row->Number(0)) : std::nullopt;
}

void RequireToken(Request& request, std::string_view token, std::string_view identity) {
    Require(Identities(request.world.db).Vouches(token, identity, request.world.now), Refusal::BadSocialToken);
}

Fields LogInSocially(Request& request) {
    const std::string service = request.Text();
    const std::string identity = request.Text();
    const std::string token = request.Text();
    // The client forgets a social id that the server does not know, whatever its token.
    const AccountId account = Required(LinkedAccount(request.world, service, identity), Refusal::UnknownAccount);
    RequireToken(request, token, identity);
    return Admit(request, account);
}

/// Links a social id to the caller's account, or with "del" unlinks it, given the token that a social login of that id
/// would need. Whether an id is linked, and to whom, is told only to whoever holds one.
Fields Link(Request& request) {
    const AccountId account = request.Sender().id;
    const std::string service = request.Text();
    const std::string identity = request.Text();
    const std::vector<std::string> rest = request.Texts(kMostTrailingFields);
    Require(!service.empty() && !identity.empty());
    Require(service.size() <= kLongestService && identity.size() <= kLongestIdentity);
    RequireToken(request, rest.empty() ? "" : rest.front(), identity);
    Require(LinkedAccount(request.world, service, identity).value_or(account) == account, Refusal::Taken);

    Database& db = request.world.db;
    if (rest.size() > 1 && rest[1] == "del") {
        db.Run("DELETE FROM social_links WHERE service = ? AND identity = ?", service, identity);
    } else {
        // A link replaces the account's link to the same service.
        const bool replaces =
            db.Row("SELECT 1 FROM social_links WHERE account = ? AND service = ?", account, service).has_value();
        Require(replaces || db.Number("SELECT count(*) FROM social_links WHERE account = ?", account) <
                                request.world.content.bounds.socialLinksPerAccount);
        db.Run("REPLACE INTO social_links VALUES (?, ?, ?)", service, identity, account);
    }
    return {"ok"};
}

Fields LogOut(Request& request) {
    if (request.session.account) AbandonDuel(request);
    request.Afterwards([&request] { request.world.presence.LogOut(request.session); });
    return {"ok"};
}

Fields DeleteAccount(Request& request) {
    World& world = request.world;
    const std::string farewell = Utf16Prefix(request.Text(), kLongestMessage);
    if (!farewell.empty()) {
        world.db.Run("INSERT INTO farewells VALUES (?, ?)", world.now, farewell);
        world.db.Run("DELETE FROM farewells WHERE rowid <= last_insert_rowid() - ?", world.content.bounds.farewells);
    }

    const AccountId account = request.Sender().id;
    Fields reply = LogOut(request);
    Delete(world, account);
    return reply;
}

}  // namespace

void NoteAccountsSeenLoggedIn(World& world) {
    for (const AccountId account : std::exchange(world.seenLoggedIn, {})) NoteSeen(world, account);
}

Commands AccountCommands() {
    return {
        {"jo", Join, Access::Anyone},
        {"login", LogIn, Access::Anyone},
        {"login_s", LogInSocially, Access::Anyone},
        {"logout", LogOut, Access::Anyone},
        {"li", Link},
        {"KILL_ME", DeleteAccount},
    };
}

}  // namespace zq::server
