#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <list>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

namespace zq::server {

/// The places of a port's connections, for each address and in all. Those that have never moved on stand in line
/// before those that have, and those kept stand last; each line is in the order in which they came or last moved on.
/// When the places are taken, a newcomer takes the place of the first in line: of its own address when that address
/// has all that one address may have, else of all. So a crowd that never moves on makes way for itself, a peer that
/// has moved on gives way only to one that moved on since, and one that is kept only when every other place of its
/// address, or of all, is kept too. It lives on the thread that serves the port.
template <typename Member>
class Places {
    using Line = std::list<Member*>;
    /// Those that have not moved on yet, those that have, and those kept.
    using Lines = std::array<Line, 3>;

public:
    /// Where a member stands, while it has a place.
    struct Place {
        std::string address;
        bool movedOn = false;
        bool kept = false;
        typename Line::iterator inAll;
        typename Line::iterator ofAddress;

        std::size_t LineIndex() const { return kept ? 2 : (movedOn ? 1 : 0); }
    };

    Places(std::size_t inAll, std::size_t fromOneAddress)
        : m_inAll(std::max<std::size_t>(inAll, 1)), m_fromOneAddress(std::max<std::size_t>(fromOneAddress, 1)) {}

    /// Gives `member` a place, held in `place`, and tells who must give way for it; that one has no place any more.
    Member* Join(Member& member, std::optional<Place>& place, const std::string& address) {
        Member* givesWay = nullptr;
        const auto known = m_byAddress.find(address);
        if (known != m_byAddress.end() && Count(known->second) >= m_fromOneAddress) {
            givesWay = First(known->second);
        } else if (Count(m_all) >= m_inAll) {
            givesWay = First(m_all);
        }
        // Before the lines of the address are looked up for the newcomer, since the one that gives way may have been
        // the last of them, and its leaving erases them.
        if (givesWay) Leave(givesWay->place);
        Lines& ofAddress = m_byAddress[address];
        place = Place{address, false, false, m_all[0].insert(m_all[0].end(), &member),
                      ofAddress[0].insert(ofAddress[0].end(), &member)};
        return givesWay;
    }

    /// Moves the member last in its line, or from the line of those that have never moved on to that of those that
    /// have, since it has just moved on.
    void MovedOn(std::optional<Place>& place) {
        if (!place) return;
        const std::size_t from = place->LineIndex();
        place->movedOn = true;
        Move(*place, from);
    }

    /// Keeps the member's place from newcomers while any other can give way, or no longer.
    void Keep(std::optional<Place>& place, bool kept) {
        if (!place || place->kept == kept) return;
        const std::size_t from = place->LineIndex();
        place->kept = kept;
        Move(*place, from);
    }

    void Leave(std::optional<Place>& place) {
        if (!place) return;
        const auto ofAddress = m_byAddress.find(place->address);
        const std::size_t line = place->LineIndex();
        m_all[line].erase(place->inAll);
        ofAddress->second[line].erase(place->ofAddress);
        if (Count(ofAddress->second) == 0) m_byAddress.erase(ofAddress);
        place.reset();
    }

    std::size_t Taken() const { return Count(m_all); }

private:
    static std::size_t Count(const Lines& lines) { return lines[0].size() + lines[1].size() + lines[2].size(); }
    /// Not empty when called.
    static Member* First(const Lines& lines) {
        for (const Line& line : lines) {
            if (!line.empty()) return line.front();
        }
        return nullptr;
    }

    /// Moves the place from line `from` to the end of its own.
    void Move(Place& place, std::size_t from) {
        const std::size_t to = place.LineIndex();
        Lines& ofAddress = m_byAddress.at(place.address);
        m_all[to].splice(m_all[to].end(), m_all[from], place.inAll);
        ofAddress[to].splice(ofAddress[to].end(), ofAddress[from], place.ofAddress);
    }

    std::size_t m_inAll;
    std::size_t m_fromOneAddress;
    Lines m_all;
    std::unordered_map<std::string, Lines> m_byAddress;
};

}  // namespace zq::server
