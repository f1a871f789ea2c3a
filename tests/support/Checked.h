#pragma once

#include <cerrno>
#include <string>
#include <string_view>
#include <system_error>

namespace zq::test {

/// `result`, unless it is negative, as a system call's is when the call fails: then throws `std::system_error` that
/// names the call and says why, "bind 127.0.0.9: Too many open files".
inline int Checked(int result, std::string_view call) {
    if (result < 0) throw std::system_error(errno, std::generic_category(), std::string(call));
    return result;
}

}  // namespace zq::test
