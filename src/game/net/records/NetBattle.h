#pragma once

#include <string>

namespace zq {

/// The player's present matching or duel, and what the server told about the opponent.
struct NetBattle {
    enum class PVP_STATE { OFF = 0, JOIN_ROOM = 1, BATTLE = 2 };

    /// Keeps the room, which the next matching enters again, and the opponent's flag.
    void Init() { *this = {.m_ROOM_id = m_ROOM_id, .m_ENEMY_moreinfo = m_ENEMY_moreinfo}; }

    PVP_STATE STATE = PVP_STATE::OFF;
    std::string m_ROOM_id;
    std::string m_ENEMY_id;
    // Ratings, as the server wrote them.
    std::string m_ME_score;
    std::string m_ENEMY_score;
    std::string m_ENEMY_nick;
    /// The opponent's flag code.
    std::string m_ENEMY_moreinfo;
};

}  // namespace zq
