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
/// before those that have, and each line is in the order in which they came or last moved on. When the places are
/// taken, a newcomer takes the place of the first in line: of its own address when that address has all that one
/// address may have, else of all. So a crowd that never moves on makes way for itself, and a peer that has moved on
/// gives way only to one that moved on since. It lives on the thread that serves the port.
template <typename Member>
class Places {
    using Line = std::list<Member*>;
    /// Those that have not moved on yet, then those that have.
    using Lines = std::array<Line, 2>;

public:
    /// Where a member stands, while it has a place.
    struct Place {
        std::string address;
        bool movedOn = false;
        typename Line::iterator inAll;
        typename Line::iterator ofAddress;
    };

    Places(std::size_t inAll, std::size_t fromOneAddress)
        : m_inAll(std::max<std::size_t>(inAll, 1)), m_fromOneAddress(std::max<std::size_t>(fromOneAddress, 1)) {}

    /// Gives `member` a place, held in `place`, and tells who must give way for it; that one has no place any more.
    Member* Join(Member& member, std::optional<Place>& place, const std::string& address) {
        Lines& ofAddress = m_byAddress[address];
        Member* givesWay = nullptr;
        if (Count(ofAddress) >= m_fromOneAddress) {
            givesWay = First(ofAddress);
        } else if (Count(m_all) >= m_inAll) {
            givesWay = First(m_all);
        }
        if (givesWay) Leave(givesWay->place);
        place = Place{address, false, m_all[0].insert(m_all[0].end(), &member),
                      ofAddress[0].insert(ofAddress[0].end(), &member)};
        return givesWay;
    }

    /// Moves the member last in the line of those that have moved on, since it has just moved on.
    void MovedOn(std::optional<Place>& place) {
        if (!place) return;
        Lines& ofAddress = m_byAddress.at(place->address);
        const std::size_t from = place->movedOn ? 1 : 0;
        m_all[1].splice(m_all[1].end(), m_all[from], place->inAll);
        ofAddress[1].splice(ofAddress[1].end(), ofAddress[from], place->ofAddress);
        place->movedOn = true;
    }

    void Leave(std::optional<Place>& place) {
        if (!place) return;
        const auto ofAddress = m_byAddress.find(place->address);
        const std::size_t line = place->movedOn ? 1 : 0;
        m_all[line].erase(place->inAll);
        ofAddress->second[line].erase(place->ofAddress);
        if (Count(ofAddress->second) == 0) m_byAddress.erase(ofAddress);
        place.reset();
    }

    std::size_t Taken() const { return Count(m_all); }

private:
    static std::size_t Count(const Lines& lines) { return lines[0].size() + lines[1].size(); }
    /// Not empty when called.
    static Member* First(const Lines& lines) { return lines[0].empty() ? lines[1].front() : lines[0].front(); }

    std::size_t m_inAll;
    std::size_t m_fromOneAddress;
    Lines m_all;
    std::unordered_map<std::string, Lines> m_byAddress;
};

}  // namespace zq::server
