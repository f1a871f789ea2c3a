#pragma once

#include <string>

namespace zq {

/// What a request asks for, and what a receiver is told about: a reply, a push, a refusal or the state of the socket.
enum class MSG_TYPE {
    /// Follows `SERVER_MSG_BAD_CHUNK` when a reply fails its checksum.
    DETECT_HACKING = -2,
    /// Follows the code of every "ERR" reply.
    CONNECT_BREAK = -1,
    NONE = 0,

    SOCKET_DISCONNECT = 1,
    SOCKET_CONNECTING = 2,
    SOCKET_MSGREADY = 3,
    SOCKET_MSGWAITING = 4,
    /// A wait for a reply ran out.
    SOCKET_TIMEOUT = 5,

    NOTICE_1 = 6,
    NOTICE_2 = 7,
    PUBLIC_VALUE = 8,
    JOIN = 9,
    LOGIN = 10,
    SOCIAL_LINK = 11,
    LOGIN_SOCIAL = 12,
    LOGIN_LOSTPASS = 13,
    LOGOUT = 14,
    FRIEND_CHECK = 15,
    VALUE_GET_NICK = 16,
    VALUE_GET = 17,
    VALUE_GET_SOCIAL = 18,
    VALUE_SET = 19,
    VALUE_SET_HUSH = 20,
    VALUE_ADD = 21,
    VALUE_APPEND = 22,
    ARRAY_VALUE_GET = 23,
    ARRAY_VALUE_SET = 24,
    RESET_TIME = 25,
    LOG_ADD = 26,
    LOG_Mid = 27,
    LOG_MAX = 28,
    LOG_PATTERN = 29,
    PAKAGE_DB = 30,
    PAKAGE_BUY = 31,
    INVEN_DB = 32,
    INVEN_NOW = 33,
    INVEN_MONEY = 34,
    INVEN_BUY = 35,
    INVEN_ADD = 36,
    INVEN_USE = 37,
    INVEN_SELL = 38,
    INVEN_DEL = 39,
    MAIL_SEND = 40,
    MAIL_LIST = 41,
    MAIL_GET = 42,
    MAIL_GET_PART = 43,
    MAIL_READ = 44,
    MAIL_DEL = 45,
    MAIL_ADMIN = 46,
    PUSH = 47,
    TALK = 48,
    FIND_ID = 49,
    PARENT = 50,
    PAY_AD_LOG = 53,
    EXIST = 54,
    COUPON = 55,
    COUPON_GET = 56,
    RANK_INFO = 57,
    RANK_MY = 58,
    GACHA_MSG = 59,
    GACHA = 60,
    FRIEND_FIND = 61,
    FRIEND_MY_LIST = 62,
    FRIEND_SEND = 63,
    FRIEND_REQ_LIST = 64,
    FRIEND_MAX_ADD = 65,
    FRIEND_ACCEPT = 66,
    FRIEND_DENIED = 67,
    FRIEND_DELETE = 68,
    FRIEND_MSG = 69,
    CHAT_HISTORY = 70,
    CHAT_SEND = 71,
    CHAT_BLOCK = 72,
    CHAT_MSG = 73,
    PVP_ROOMS = 74,
    PVP_IN = 75,
    PVP_OUT = 76,
    PVP_END = 77,
    PVP_MSG = 78,
    OFFERWALL_VER = 79,
    OFFERWALL_LIST = 80,
    OFFERWALL_INSTALL = 81,
    RAND_NICK = 82,
    KILL_ME = 83,

    SERVER_CONNECT = 100,
    SERVER_NOTFOUND = 101,
    SERVER_ALERT = 102,

    // 1000 plus the code of an "ERR" or "MSG" reply. Codes without a name are delivered all the same.
    SERVER_MSG_BAD_CHUNK = 1000,
    SERVER_MSG_TYPE_NOT_FOUND = 1001,
    SERVER_MSG_EMPTY_PACKET = 1002,
    SERVER_MSG_SERVER_BUSY = 1003,
    SERVER_MSG_DUPLICATE_LOGIN = 1004,
    SERVER_MSG_BLOCK_USER = 1005,
    SERVER_MSG_FAIL = 1010,
    SERVER_MSG_LOGIN_FIRST = 1011,
    SERVER_MSG_REQ_INVALID_VAL = 1012,
    SERVER_MSG_NOT_FOUND_ID = 1013,
    SERVER_MSG_LOG_OUT_FIRST = 1014,
    SERVER_MSG_ALREADY_USE_VAL = 1015,
    SERVER_MSG_NO_PUSH_ID = 1016,
    SERVER_MSG_NO_OS_TYPE = 1017,
    SERVER_MSG_PASSWORD_WRONG = 1018,
    SERVER_MSG_NO_TASK_PERMISSION = 1019,
    SERVER_MSG_SOCIAL_TOKENS_EXPIRE = 1020,
    /// A join that the server has no room for, which trying later does not mend.
    SERVER_MSG_SERVER_FULL = 1021,
    SERVER_MSG_DB_MAINTENANCE = 1100,
};

/// For the log: the name of a code that a request can fail with, and the number of any other.
std::string ToString(MSG_TYPE type);

enum class SOCKET_STATE {
    DISCONNECT = 0,
    /// The server has not greeted yet.
    CONNECTING = 1,
    MSGREADY = 2,
    /// A request is out.
    MSGWAITING = 3,
};

// These two are sent by name.
enum class AD_TYPE { band, full, movie_s, movie_e, offerwall };
enum class PVP_RESULT { win, lost, draw, cancel };

std::string ToString(AD_TYPE type);
std::string ToString(PVP_RESULT result);

}  // namespace zq
