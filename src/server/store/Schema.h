#pragma once

namespace zq::server {

/// Moments are Unix seconds and days are Unix days. What belongs to an account is deleted with it. Every column that
/// points at an account has an index, so that deleting one searches rather than scans; `bounds` in rules.json limits
/// what a peer can add to each table (see docs/server.md).
inline constexpr const char* kSchema = R"(

CREATE TABLE IF NOT EXISTS accounts (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL UNIQUE,
    password TEXT NOT NULL,
    language TEXT NOT NULL DEFAULT '',
    last_login INTEGER NOT NULL DEFAULT 0,
    login_days INTEGER NOT NULL DEFAULT 0,
    -- Read only to carry the attendance of an older file over.
    attended_day INTEGER,
    muted_until INTEGER NOT NULL DEFAULT 0);

CREATE TABLE IF NOT EXISTS social_links (
    service TEXT, identity TEXT,
    account INTEGER NOT NULL REFERENCES accounts ON DELETE CASCADE,
    PRIMARY KEY (service, identity), UNIQUE (account, service));

CREATE TABLE IF NOT EXISTS private_values (
    account INTEGER REFERENCES accounts ON DELETE CASCADE, name TEXT,
    value TEXT NOT NULL,
    PRIMARY KEY (account, name)) WITHOUT ROWID;
CREATE UNIQUE INDEX IF NOT EXISTS nicknames ON private_values (value COLLATE NOCASE) WHERE name = 'nick';

CREATE TABLE IF NOT EXISTS hearts (
    account INTEGER REFERENCES accounts ON DELETE CASCADE, kind TEXT,
    count INTEGER NOT NULL, refilling_since INTEGER NOT NULL,
    PRIMARY KEY (account, kind)) WITHOUT ROWID;

CREATE TABLE IF NOT EXISTS inventory (
    account INTEGER REFERENCES accounts ON DELETE CASCADE, item TEXT,
    count INTEGER NOT NULL,
    PRIMARY KEY (account, item)) WITHOUT ROWID;

-- What reward videos paid an account on its last day of them.
CREATE TABLE IF NOT EXISTS video_payouts (
    account INTEGER PRIMARY KEY REFERENCES accounts ON DELETE CASCADE,
    day INTEGER NOT NULL, paid INTEGER NOT NULL);

-- The box of the attendance calendar that an account was last given, and on which day. An older file kept the day with
-- the account and the box among the values that the client writes, whose last figures carry over once.
CREATE TABLE IF NOT EXISTS attendance (
    account INTEGER PRIMARY KEY REFERENCES accounts ON DELETE CASCADE,
    day INTEGER NOT NULL, box INTEGER NOT NULL);
INSERT INTO attendance
    SELECT accounts.id, accounts.attended_day, max(coalesce(CAST(private_values.value AS INTEGER), 0), 0)
    FROM accounts LEFT JOIN private_values
        ON private_values.account = accounts.id AND private_values.name = 'login_reward'
    WHERE attended_day IS NOT NULL AND NOT EXISTS (SELECT 1 FROM attendance);

CREATE TABLE IF NOT EXISTS gacha_draws (
    account INTEGER NOT NULL REFERENCES accounts ON DELETE CASCADE, drawn INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS draws_by_account ON gacha_draws (account);

CREATE TABLE IF NOT EXISTS scores (
    account INTEGER REFERENCES accounts ON DELETE CASCADE, ranking TEXT,
    points INTEGER NOT NULL,
    PRIMARY KEY (account, ranking)) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS standings ON scores (ranking, points DESC, account);

CREATE TABLE IF NOT EXISTS ranking_periods (ranking TEXT PRIMARY KEY, ends INTEGER NOT NULL);

CREATE TABLE IF NOT EXISTS mails (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    account INTEGER NOT NULL REFERENCES accounts ON DELETE CASCADE,
    sent INTEGER NOT NULL, unread INTEGER NOT NULL DEFAULT 1,
    sender_id TEXT NOT NULL, sender_nick TEXT NOT NULL, title TEXT NOT NULL, text TEXT NOT NULL,
    goods TEXT NOT NULL, links TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS mailboxes ON mails (account, id);
-- The game's own mail of a box, in the order in which it gives way.
CREATE INDEX IF NOT EXISTS own_mails ON mails (account, unread, id) WHERE sender_id = '';

-- Mail to the outside world, which stands for mail sent; the newest of an account and of all are kept.
CREATE TABLE IF NOT EXISTS outgoing_mails (
    account INTEGER NOT NULL REFERENCES accounts ON DELETE CASCADE,
    sent INTEGER NOT NULL, address TEXT NOT NULL, title TEXT NOT NULL, text TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS outbox ON outgoing_mails (account);

-- The keys that the server drew for the confirmation links of its mails: one confirms its address for its account.
CREATE TABLE IF NOT EXISTS confirmation_keys (
    key TEXT NOT NULL UNIQUE,
    account INTEGER NOT NULL REFERENCES accounts ON DELETE CASCADE,
    address TEXT NOT NULL, sent INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS keys_by_account ON confirmation_keys (account);

CREATE TABLE IF NOT EXISTS email_rewards (account INTEGER PRIMARY KEY REFERENCES accounts ON DELETE CASCADE);

CREATE TABLE IF NOT EXISTS redeemed_coupons (
    account INTEGER REFERENCES accounts ON DELETE SET NULL, code TEXT NOT NULL, kind TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS coupons_by_account ON redeemed_coupons (account, kind);
CREATE INDEX IF NOT EXISTS coupons_by_code ON redeemed_coupons (code);

CREATE TABLE IF NOT EXISTS friends (
    account INTEGER REFERENCES accounts ON DELETE CASCADE, friend INTEGER REFERENCES accounts ON DELETE CASCADE,
    PRIMARY KEY (account, friend));
CREATE INDEX IF NOT EXISTS friends_of ON friends (friend);

CREATE TABLE IF NOT EXISTS friend_requests (
    account INTEGER REFERENCES accounts ON DELETE CASCADE, sender INTEGER REFERENCES accounts ON DELETE CASCADE,
    sent INTEGER NOT NULL,
    PRIMARY KEY (account, sender));
CREATE INDEX IF NOT EXISTS requests_by_sender ON friend_requests (sender);

CREATE TABLE IF NOT EXISTS chat (
    id INTEGER PRIMARY KEY,
    account INTEGER NOT NULL REFERENCES accounts ON DELETE CASCADE,
    sent INTEGER NOT NULL, nick TEXT NOT NULL, text TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS lines_by_account ON chat (account);

CREATE TABLE IF NOT EXISTS chat_reports (
    reporter INTEGER NOT NULL REFERENCES accounts ON DELETE CASCADE,
    accused INTEGER NOT NULL REFERENCES accounts ON DELETE CASCADE,
    sent INTEGER NOT NULL, text TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS reports_by_reporter ON chat_reports (reporter, sent);
CREATE INDEX IF NOT EXISTS reports_by_accused ON chat_reports (accused);
CREATE INDEX IF NOT EXISTS reports_by_age ON chat_reports (sent);

-- Two rows to a match, kept until either side moves on.
CREATE TABLE IF NOT EXISTS duel_sides (
    account INTEGER PRIMARY KEY REFERENCES accounts ON DELETE CASCADE,
    opponent INTEGER NOT NULL REFERENCES accounts ON DELETE CASCADE,
    ranking TEXT NOT NULL, paired INTEGER NOT NULL, decided INTEGER NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS opponents ON duel_sides (opponent);
CREATE INDEX IF NOT EXISTS sides_by_pairing ON duel_sides (decided, paired);

-- A side's result, while the other side has not said its own.
CREATE TABLE IF NOT EXISTS duel_claims (
    account INTEGER PRIMARY KEY REFERENCES duel_sides ON DELETE CASCADE, result TEXT NOT NULL);

-- When the server last heard each side of a match as its opponent's client does, and how many relays it may still send.
CREATE TABLE IF NOT EXISTS duel_voices (
    account INTEGER PRIMARY KEY REFERENCES duel_sides ON DELETE CASCADE,
    heard INTEGER NOT NULL, allowance INTEGER NOT NULL, counted INTEGER NOT NULL);

CREATE TABLE IF NOT EXISTS undelivered_results (
    account INTEGER PRIMARY KEY REFERENCES accounts ON DELETE CASCADE, push TEXT NOT NULL);

CREATE TABLE IF NOT EXISTS counters (
    name TEXT PRIMARY KEY, reports INTEGER NOT NULL, total INTEGER NOT NULL, highest INTEGER NOT NULL) WITHOUT ROWID;
-- The rarest gives way to a new name once the names are at their bound.
CREATE INDEX IF NOT EXISTS counters_by_reports ON counters (reports);

-- Keys that the server draws for itself once.
CREATE TABLE IF NOT EXISTS secrets (name TEXT PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID;

-- The newest are kept.
CREATE TABLE IF NOT EXISTS farewells (sent INTEGER NOT NULL, text TEXT NOT NULL);

-- How many accounts each address made on a day; the address '*' stands for all of them.
CREATE TABLE IF NOT EXISTS joins (
    day INTEGER, address TEXT, count INTEGER NOT NULL,
    PRIMARY KEY (day, address)) WITHOUT ROWID;

-- Accounts that hold nothing that only the server knows, by when each was last seen, made or logged in to. Once the
-- accounts are at their bound, the one seen longest ago gives way to a join if nobody has used it for long: its device
-- carries its values over to another, as for a forgotten account. Whatever only the server would keep takes an account
-- off the list for good: a purchase, a draw or a coupon, gold spent or earned, a friend, a social link, a duel, which
-- moves ratings, the e-mail reward, mail from a player and the ads lifted. An older file's account counts as holding something unless
-- it plainly holds none of them, and its gold is the 500 that accounts start with.
CREATE TABLE IF NOT EXISTS unkept_accounts (
    account INTEGER PRIMARY KEY REFERENCES accounts ON DELETE CASCADE,
    seen INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS unkept_by_age ON unkept_accounts (seen);
INSERT OR IGNORE INTO unkept_accounts SELECT id, last_login FROM accounts
    WHERE (SELECT user_version FROM pragma_user_version) < 2
        AND NOT EXISTS (SELECT 1 FROM social_links WHERE account = accounts.id)
        AND NOT EXISTS (SELECT 1 FROM friends WHERE account = accounts.id)
        AND NOT EXISTS (SELECT 1 FROM inventory WHERE account = accounts.id)
        AND NOT EXISTS (SELECT 1 FROM gacha_draws WHERE account = accounts.id)
        AND NOT EXISTS (SELECT 1 FROM redeemed_coupons WHERE account = accounts.id)
        AND NOT EXISTS (SELECT 1 FROM email_rewards WHERE account = accounts.id)
        AND NOT EXISTS (SELECT 1 FROM duel_sides WHERE account = accounts.id)
        AND NOT EXISTS (SELECT 1 FROM mails WHERE account = accounts.id AND sender_id <> '')
        AND NOT EXISTS (SELECT 1 FROM private_values WHERE account = accounts.id AND name = 'gold' AND value <> '500');
CREATE TRIGGER IF NOT EXISTS unkept_seen AFTER UPDATE OF last_login ON accounts
    BEGIN UPDATE unkept_accounts SET seen = new.last_login WHERE account = new.id; END;
CREATE TRIGGER IF NOT EXISTS kept_by_link AFTER INSERT ON social_links
    BEGIN DELETE FROM unkept_accounts WHERE account = new.account; END;
CREATE TRIGGER IF NOT EXISTS kept_by_friend AFTER INSERT ON friends
    BEGIN DELETE FROM unkept_accounts WHERE account = new.account; END;
CREATE TRIGGER IF NOT EXISTS kept_by_item AFTER INSERT ON inventory
    BEGIN DELETE FROM unkept_accounts WHERE account = new.account; END;
CREATE TRIGGER IF NOT EXISTS kept_by_draw AFTER INSERT ON gacha_draws
    BEGIN DELETE FROM unkept_accounts WHERE account = new.account; END;
CREATE TRIGGER IF NOT EXISTS kept_by_coupon AFTER INSERT ON redeemed_coupons
    BEGIN DELETE FROM unkept_accounts WHERE account = new.account; END;
CREATE TRIGGER IF NOT EXISTS kept_by_email AFTER INSERT ON email_rewards
    BEGIN DELETE FROM unkept_accounts WHERE account = new.account; END;
CREATE TRIGGER IF NOT EXISTS kept_by_duel AFTER INSERT ON duel_sides
    BEGIN DELETE FROM unkept_accounts WHERE account = new.account; END;
CREATE TRIGGER IF NOT EXISTS kept_by_mail AFTER INSERT ON mails WHEN new.sender_id <> ''
    BEGIN DELETE FROM unkept_accounts WHERE account = new.account; END;
CREATE TRIGGER IF NOT EXISTS kept_by_gold AFTER UPDATE OF value ON private_values
    WHEN new.name = 'gold' AND new.value <> old.value
    BEGIN DELETE FROM unkept_accounts WHERE account = new.account; END;
-- No request writes it, but whoever keeps the server lifts the ads so, and the device keeps no copy of it.
CREATE TRIGGER IF NOT EXISTS kept_by_ads AFTER INSERT ON private_values WHEN new.name = 'no_ads'
    BEGIN DELETE FROM unkept_accounts WHERE account = new.account; END;
DELETE FROM unkept_accounts WHERE (SELECT user_version FROM pragma_user_version) < 3
    AND account IN (SELECT account FROM private_values WHERE name = 'no_ads');

-- The rows of the tables with a bound in all, counted by triggers so that no request has to count them. A file from
-- before is counted once, when it is opened.
CREATE TABLE IF NOT EXISTS tallies (name TEXT PRIMARY KEY, count INTEGER NOT NULL) WITHOUT ROWID;
INSERT OR IGNORE INTO tallies SELECT 'accounts', count(*) FROM accounts;
INSERT OR IGNORE INTO tallies SELECT 'counters', count(*) FROM counters;
CREATE TRIGGER IF NOT EXISTS account_made AFTER INSERT ON accounts
    BEGIN UPDATE tallies SET count = count + 1 WHERE name = 'accounts'; END;
CREATE TRIGGER IF NOT EXISTS account_deleted AFTER DELETE ON accounts
    BEGIN UPDATE tallies SET count = count - 1 WHERE name = 'accounts'; END;
CREATE TRIGGER IF NOT EXISTS counter_made AFTER INSERT ON counters
    BEGIN UPDATE tallies SET count = count + 1 WHERE name = 'counters'; END;
CREATE TRIGGER IF NOT EXISTS counter_dropped AFTER DELETE ON counters
    BEGIN UPDATE tallies SET count = count - 1 WHERE name = 'counters'; END;

PRAGMA user_version = 3;
)";

}  // namespace zq::server
