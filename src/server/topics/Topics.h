#pragma once

#include <string_view>
#include <vector>

#include "server/Request.h"

namespace zq::server {

enum class Access { LoggedIn, Anyone };

/// One line of the server's table of requests.
struct Command {
    /// The command word, or two words such as "friend|send". A reply repeats both before the handler's fields.
    std::string_view words;
    Fields (*handler)(Request&);
    Access access = Access::LoggedIn;
};

using Commands = std::vector<Command>;

/// The longest chat line or mail from a player, in UTF-16 units. With it, no list outgrows a reply.
inline constexpr int kLongestMessage = 1000;

Commands AccountCommands();
Commands ChatCommands();
Commands CouponCommands();
Commands DuelCommands();
Commands FriendCommands();
Commands MailCommands();
Commands PrivateValueCommands();
Commands PublicCommands();
Commands RankingCommands();
Commands ShopCommands();
/// Every line of the table, of all topics.
Commands AllCommands();

// What happens in one topic because of something outside it.

/// After an automatic re-login the player is sent the duel result that they missed; any other login drops it.
void SettleMissedResult(Request& request, const Player& player, bool automatic);
/// Takes the sender out of their duel for good.
void AbandonDuel(Request& request);
/// Calls off the player's duel, if it is still open.
void CallOffDuel(Request& request, const Player& player);
/// Lets every result count whose opponent has been silent past the limit.
void SettleSilentDuels(Request& request);
/// Ends every match that has lasted longer than any can: a result held counts, and the others are called off.
void EndOverlongDuels(Request& request);
/// Posts the rewards of every ranking whose week is over, and starts its next one.
void CloseFinishedWeeks(World& world);
/// Notes the accounts that joins have passed over as seen now.
void NoteAccountsSeenLoggedIn(World& world);
/// Answers whether a stored confirmation mail holds a link with these two values. If so its address is confirmed.
bool ConfirmEmail(World& world, std::string_view user, std::string_view hash);

}  // namespace zq::server
