#pragma once

#include <algorithm>
#include <cstddef>
#include <list>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

namespace zq::server {

/// The places of a port's connections, in the order in which they last moved on, for each address and in all. When
/// they are taken, a newcomer takes the place of the one that has stalled longest: of its own address when that address
/// has all that one address may have, else of all. It lives on the thread that serves the port.
template <typename Member>
class Places {
public:
    /// Where a member stands, while it has a place.
    struct Place {
        std::string address;
        typename std::list<Member*>::iterator inAll;
        typename std::list<Member*>::iterator ofAddress;
    };

    Places(std::size_t inAll, std::size_t fromOneAddress)
        : m_inAll(std::max<std::size_t>(inAll, 1)), m_fromOneAddress(std::max<std::size_t>(fromOneAddress, 1)) {}

    /// Gives `member` a place, held in `place`, and tells who must give way for it; that one has no place any more.
    Member* Join(Member& member, std::optional<Place>& place, const std::string& address) {
        std::list<Member*>& ofAddress = m_byAddress[address];
        Member* givesWay = nullptr;
        if (ofAddress.size() >= m_fromOneAddress) {
            givesWay = ofAddress.front();
        } else if (m_all.size() >= m_inAll) {
            givesWay = m_all.front();
        }
        if (givesWay) Leave(givesWay->place);
        place = Place{address, m_all.insert(m_all.end(), &member), ofAddress.insert(ofAddress.end(), &member)};
        return givesWay;
    }

    /// Moves the member last in line, since it has just moved on.
    void MovedOn(std::optional<Place>& place) {
        if (!place) return;
        std::list<Member*>& ofAddress = m_byAddress.at(place->address);
        m_all.splice(m_all.end(), m_all, place->inAll);
        ofAddress.splice(ofAddress.end(), ofAddress, place->ofAddress);
    }

    void Leave(std::optional<Place>& place) {
        if (!place) return;
        const auto ofAddress = m_byAddress.find(place->address);
        m_all.erase(place->inAll);
        ofAddress->second.erase(place->ofAddress);
        if (ofAddress->second.empty()) m_byAddress.erase(ofAddress);
        place.reset();
    }

    std::size_t Taken() const { return m_all.size(); }

private:
    std::size_t m_inAll;
    std::size_t m_fromOneAddress;
    std::list<Member*> m_all;
    std::unordered_map<std::string, std::list<Member*>> m_byAddress;
};

}  // namespace zq::server
