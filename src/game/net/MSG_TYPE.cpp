/*
 * Turns the message codes into text for the log, and the ad kinds and duel results into the exact
 * words that are sent by name.
 */
#include "game/net/MSG_TYPE.h"

#include <array>
#include <string_view>

namespace zq {

// Only failures have a case here, so LOGIN comes out as "10", and a server code that the enum does
// not name, such as 1500, as "1500". A failure code added to the enum is logged as a bare number
// until it gets a case too.
std::string ToString(MSG_TYPE type) {
    switch (type) {
        case MSG_TYPE::DETECT_HACKING: return "DETECT_HACKING";
        case MSG_TYPE::CONNECT_BREAK: return "CONNECT_BREAK";
        case MSG_TYPE::SOCKET_TIMEOUT: return "SOCKET_TIMEOUT";
        case MSG_TYPE::SERVER_MSG_BAD_CHUNK: return "SERVER_MSG_BAD_CHUNK";
        case MSG_TYPE::SERVER_MSG_TYPE_NOT_FOUND: return "SERVER_MSG_TYPE_NOT_FOUND";
        case MSG_TYPE::SERVER_MSG_EMPTY_PACKET: return "SERVER_MSG_EMPTY_PACKET";
        case MSG_TYPE::SERVER_MSG_SERVER_BUSY: return "SERVER_MSG_SERVER_BUSY";
        case MSG_TYPE::SERVER_MSG_DUPLICATE_LOGIN: return "SERVER_MSG_DUPLICATE_LOGIN";
        case MSG_TYPE::SERVER_MSG_BLOCK_USER: return "SERVER_MSG_BLOCK_USER";
        case MSG_TYPE::SERVER_MSG_FAIL: return "SERVER_MSG_FAIL";
        case MSG_TYPE::SERVER_MSG_LOGIN_FIRST: return "SERVER_MSG_LOGIN_FIRST";
        case MSG_TYPE::SERVER_MSG_REQ_INVALID_VAL: return "SERVER_MSG_REQ_INVALID_VAL";
        case MSG_TYPE::SERVER_MSG_NOT_FOUND_ID: return "SERVER_MSG_NOT_FOUND_ID";
        case MSG_TYPE::SERVER_MSG_LOG_OUT_FIRST: return "SERVER_MSG_LOG_OUT_FIRST";
        case MSG_TYPE::SERVER_MSG_ALREADY_USE_VAL: return "SERVER_MSG_ALREADY_USE_VAL";
        case MSG_TYPE::SERVER_MSG_NO_PUSH_ID: return "SERVER_MSG_NO_PUSH_ID";
        case MSG_TYPE::SERVER_MSG_NO_OS_TYPE: return "SERVER_MSG_NO_OS_TYPE";
        case MSG_TYPE::SERVER_MSG_PASSWORD_WRONG: return "SERVER_MSG_PASSWORD_WRONG";
        case MSG_TYPE::SERVER_MSG_NO_TASK_PERMISSION: return "SERVER_MSG_NO_TASK_PERMISSION";
        case MSG_TYPE::SERVER_MSG_SOCIAL_TOKENS_EXPIRE: return "SERVER_MSG_SOCIAL_TOKENS_EXPIRE";
        case MSG_TYPE::SERVER_MSG_SERVER_FULL: return "SERVER_MSG_SERVER_FULL";
        case MSG_TYPE::SERVER_MSG_DB_MAINTENANCE: return "SERVER_MSG_DB_MAINTENANCE";
        default: return std::to_string(static_cast<int>(type));
    }
}

// The enumerator's value is the index, so the words must keep the order of the enum: movie_e is 3
// and gives "movie_e". A value past the last word makes `at` throw std::out_of_range.
std::string ToString(AD_TYPE type) {
    constexpr std::array kNames{"band", "full", "movie_s", "movie_e", "offerwall"};
    return kNames.at(static_cast<std::size_t>(type));
}

// Indexed in the same way: draw is 2 and gives "draw". An enumerator inserted before it would
// shift the words unless the array changes with it.
std::string ToString(PVP_RESULT result) {
    constexpr std::array kNames{"win", "lost", "draw", "cancel"};
    return kNames.at(static_cast<std::size_t>(result));
}

}  // namespace zq
