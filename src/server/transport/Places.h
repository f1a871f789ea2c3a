#pragma once

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <functional>
#include <list>
#include <new>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>

namespace zq::server {

/// How many more of an address's connections must have left without moving on than have moved on to mark it, and how
/// many addresses are remembered for that. A crowd that comes back at once reaches the count within moments; a client
/// that tries again every few seconds, as the game does, only after minutes of losing its place before it could speak.
constexpr std::size_t kSilencesThatMark = 16;
constexpr std::size_t kAddressesRememberedForSilences = 16'384;
/// An address that holds no more places than this, a household's devices or the two sides of a match, stands in line
/// with the rest; one that holds more gives way first to an address that holds fewer.
constexpr std::size_t kFewPlaces = 2;

/// The places of a port's connections, for each address and in all. Those that have never moved on stand in line
/// before those that have, and those kept stand last; each line is in the order in which they came or last moved on.
/// A place is kept until a moment, and then stands first among those that have moved on.
/// When the places are taken, a newcomer takes the place of the first in line: of its own address when that address
/// has all that one address may have; else of the address that holds the most, when that holds more than
/// `kFewPlaces` and more than the newcomer's would; else of its own address, when that is one of those that hold the
/// most; else of all. So places are shared by address: a crowd of a few addresses, whatever its connections do, takes
/// its own places or another of its addresses' and none of others that hold fewer. Among addresses that hold few, a
/// crowd that never moves on makes way for itself, a peer that has moved on gives way only to one that moved on since,
/// and one that is kept only when every other place of its address, or of all, is kept too.
///
/// An address is marked while at least `kSilencesThatMark` more of its connections have left without moving on than
/// have moved on, a first move taking back only a silence counted before it; those that gave way count as having left.
/// Among all, a newcomer of a marked address stands before every other that has not moved on, and it never takes the
/// place of another's newcomer that is not marked: when that one is the first in line, it is turned away. So a crowd
/// that keeps coming back from the same addresses takes only its own places, and a newcomer of another address keeps
/// its place for as long as it takes to speak, however fast the crowd comes back. Within one address the marks change
/// nothing, since the address's newcomers are all alike to it. It lives on the thread that serves the port.
template <typename Member>
class Places {
    using Line = std::list<Member*>;
    /// In all: the newcomers of marked addresses, the other newcomers, those that have moved on, and those kept.
    using LinesInAll = std::array<Line, 4>;
    /// Of an address: those that have not moved on yet, those that have, and those kept.
    using LinesOfAddress = std::array<Line, 3>;

public:
    /// Where a member stands, while it has a place.
    struct Place {
        std::string address;
        bool marked = false;
        bool movedOn = false;
        bool kept = false;
        std::chrono::steady_clock::time_point keptUntil{};
        typename Line::iterator inAll;
        typename Line::iterator ofAddress;

        std::size_t LineInAll() const { return kept ? 3 : (movedOn ? 2 : (marked ? 0 : 1)); }
        std::size_t LineOfAddress() const { return kept ? 2 : (movedOn ? 1 : 0); }
    };

    Places(std::size_t inAll, std::size_t fromOneAddress)
        : m_inAll(std::max<std::size_t>(inAll, 1)), m_fromOneAddress(std::max<std::size_t>(fromOneAddress, 1)) {}

    /// Gives `member` a place, held in `place`, and tells who must give way for it; that one has no place any more.
    /// That is `member` itself, and it has no place, when it is turned away.
    Member* Join(Member& member, std::optional<Place>& place, const std::string& address) {
        // Made first, so that the newcomer can stand in line later without anything that may fail.
        Place joined{address, IsMarked(address)};
        Line forAll{&member};
        Line forAddress{&member};
        Member* givesWay = nullptr;
        const auto known = m_byAddress.find(address);
        const std::size_t own = known == m_byAddress.end() ? 0 : Count(known->second);
        if (own >= m_fromOneAddress) {
            givesWay = First(known->second);
        } else if (Count(m_all) >= m_inAll) {
            const auto& [most, largest] = *m_bySize.rbegin();
            if (most > kFewPlaces && most > own + 1) {
                givesWay = First(m_byAddress.at(*largest));
            } else if (most > kFewPlaces && own + 1 >= most) {
                givesWay = First(known->second);
            } else {
                givesWay = First(m_all);
                const Place& first = *givesWay->place;
                if (joined.marked && !first.marked && !first.movedOn && !first.kept) {
                    HeardOf(address);
                    return &member;
                }
            }
        }
        // The last that may fail, before anything has changed.
        auto sized = m_bySize.extract(m_bySize.insert({own + 1, nullptr}).first);
        const auto entry = m_byAddress.try_emplace(address);
        LinesOfAddress& ofAddress = entry.first->second;
        if (own > 0) m_bySize.erase({own, &entry.first->first});
        sized.value().second = &entry.first->first;
        m_bySize.insert(std::move(sized));
        Line& inAll = m_all[joined.LineInAll()];
        joined.inAll = forAll.begin();
        joined.ofAddress = forAddress.begin();
        inAll.splice(inAll.end(), forAll);
        ofAddress[0].splice(ofAddress[0].end(), forAddress);
        place = std::move(joined);
        // Once the newcomer stands in its address's lines, so that the one that gives way, when it was the last of
        // them, leaves them standing.
        if (givesWay) Leave(givesWay->place);
        return givesWay;
    }

    /// Moves the member last in its line, or from the line of those that have never moved on to that of those that
    /// have, since it has just moved on.
    void MovedOn(std::optional<Place>& place) {
        if (!place) return;
        const Standing from = StandingOf(*place);
        if (!place->movedOn) Spoke(place->address);
        place->movedOn = true;
        Move(*place, from);
    }

    /// Keeps the member's place from newcomers while any other can give way, until `until`, or no longer when it is
    /// empty. Kept again, it stands last of those kept.
    void Keep(std::optional<Place>& place, std::optional<std::chrono::steady_clock::time_point> until) {
        if (!place || (!place->kept && !until)) return;
        const Standing from = StandingOf(*place);
        place->kept = until.has_value();
        if (until) place->keptUntil = *until;
        Move(*place, from);
    }

    /// Lets go of the places kept until `now` or before: each stands first among those that have moved on, since its
    /// member has not been heard for as long as it was kept.
    void Expire(std::chrono::steady_clock::time_point now) {
        Line& kept = m_all[3];
        for (auto next = kept.begin(); next != kept.end();) {
            Member* member = *next++;
            Place& place = *member->place;
            if (place.keptUntil > now) continue;
            const Standing from = StandingOf(place);
            place.kept = false;
            LinesOfAddress& ofAddress = m_byAddress.at(place.address);
            Line& inAll = m_all[place.LineInAll()];
            inAll.splice(inAll.begin(), m_all[from.inAll], place.inAll);
            Line& ofItsAddress = ofAddress[place.LineOfAddress()];
            ofItsAddress.splice(ofItsAddress.begin(), ofAddress[from.ofAddress], place.ofAddress);
        }
    }

    void Leave(std::optional<Place>& place) {
        if (!place) return;
        const auto ofAddress = m_byAddress.find(place->address);
        m_all[place->LineInAll()].erase(place->inAll);
        auto sized = m_bySize.extract({Count(ofAddress->second), &ofAddress->first});
        ofAddress->second[place->LineOfAddress()].erase(place->ofAddress);
        if (--sized.value().first > 0) {
            m_bySize.insert(std::move(sized));
        } else {
            m_byAddress.erase(ofAddress);
        }
        if (!place->movedOn) {
            try {
                LeftSilent(place->address);
            } catch (const std::bad_alloc&) {
                // A silence not counted only leaves its address unmarked for longer.
            }
        }
        place.reset();
    }

    std::size_t Taken() const { return Count(m_all); }
    /// How many addresses are remembered for their silences now.
    std::size_t Remembered() const { return m_silences.size(); }

private:
    /// What is known of an address's connections that have left: how many more of them left without moving on than
    /// moved on, and where the address stands among those remembered, the one heard of longest ago first.
    struct Silences {
        std::size_t count = 0;
        std::list<std::string>::iterator age;
    };

    template <typename Lines>
    static std::size_t Count(const Lines& lines) {
        std::size_t count = 0;
        for (const Line& line : lines) count += line.size();
        return count;
    }
    /// Not empty when called.
    template <typename Lines>
    static Member* First(const Lines& lines) {
        for (const Line& line : lines) {
            if (!line.empty()) return line.front();
        }
        return nullptr;
    }

    bool IsMarked(const std::string& address) const {
        const auto known = m_silences.find(address);
        return known != m_silences.end() && known->second.count >= kSilencesThatMark;
    }

    /// Makes a marked address the last to be forgotten, since one of its newcomers has just been turned away: else a
    /// crowd that is turned away every time would be forgotten before addresses heard of since, and come back unmarked.
    void HeardOf(const std::string& address) {
        const auto known = m_silences.find(address);
        if (known != m_silences.end()) m_byAge.splice(m_byAge.end(), m_byAge, known->second.age);
    }

    /// Counts a connection of `address` that has moved on for the first time.
    void Spoke(const std::string& address) {
        const auto known = m_silences.find(address);
        if (known == m_silences.end() || --known->second.count > 0) return;
        m_byAge.erase(known->second.age);
        m_silences.erase(known);
    }

    /// Counts a connection of `address` that has left without moving on, forgetting the address heard of longest
    /// ago when all that may be remembered are.
    void LeftSilent(const std::string& address) {
        auto known = m_silences.find(address);
        if (known != m_silences.end()) {
            m_byAge.splice(m_byAge.end(), m_byAge, known->second.age);
        } else {
            if (m_silences.size() >= kAddressesRememberedForSilences) {
                m_silences.erase(m_byAge.front());
                m_byAge.pop_front();
            }
            known = m_silences.emplace(address, Silences{0, m_byAge.insert(m_byAge.end(), address)}).first;
        }
        ++known->second.count;
    }

    /// The lines in which a place stands, in all and of its address.
    struct Standing {
        std::size_t inAll;
        std::size_t ofAddress;
    };
    static Standing StandingOf(const Place& place) { return {place.LineInAll(), place.LineOfAddress()}; }

    /// Moves the place from the lines `from` to the end of its own.
    void Move(Place& place, Standing from) {
        LinesOfAddress& ofAddress = m_byAddress.at(place.address);
        Line& inAll = m_all[place.LineInAll()];
        inAll.splice(inAll.end(), m_all[from.inAll], place.inAll);
        Line& ofItsAddress = ofAddress[place.LineOfAddress()];
        ofItsAddress.splice(ofItsAddress.end(), ofAddress[from.ofAddress], place.ofAddress);
    }

    std::size_t m_inAll;
    std::size_t m_fromOneAddress;
    LinesInAll m_all;
    std::unordered_map<std::string, LinesOfAddress> m_byAddress;
    /// The addresses by how many places they hold.
    using Size = std::pair<std::size_t, const std::string*>;
    struct Smaller {
        bool operator()(const Size& left, const Size& right) const {
            if (left.first != right.first) return left.first < right.first;
            return std::less<const std::string*>()(left.second, right.second);
        }
    };
    std::set<Size, Smaller> m_bySize;
    std::unordered_map<std::string, Silences> m_silences;
    std::list<std::string> m_byAge;
};

}  // namespace zq::server
