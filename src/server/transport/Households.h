#pragma once

#include <string>

#include <asio/ip/address.hpp>

namespace zq::server {

/// The key by which every pool that peers share counts a peer: its address, as far as one household or classroom holds
/// it. An IPv4 address stands as it is, and so does one that an IPv6 address carries by a standard rule (mapped, 6to4,
/// Teredo, NAT64's well-known prefix); any other IPv6 address stands for its /64, the least that a network hands a
/// household, since a device there takes a fresh address as often as it likes.
std::string HouseholdOf(const asio::ip::address& address);

}  // namespace zq::server
