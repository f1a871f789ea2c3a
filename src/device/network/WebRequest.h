#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace zq::device {

/// The address of the folder of packaged files that can be read like downloads.
inline constexpr std::string_view kStreamingAssetsAddress = "packaged:/";

/// One download, with limits on its time and size. It advances whenever it is asked whether it is done, and is
/// abandoned by destroying it.
class WebRequest {
public:
    /// For any address that comes from outside. Whatever is not http or https fails at once, redirects included.
    static WebRequest Get(const std::string& url);
    /// For an address that the game has made itself, which may also be under `kStreamingAssetsAddress`: such a request
    /// is done at once.
    static WebRequest GetTrusted(const std::string& url);

    WebRequest(WebRequest&&) noexcept;
    WebRequest& operator=(WebRequest&&) noexcept;
    ~WebRequest();

    bool IsDone();
    /// Empty unless the request has failed.
    const std::string& Error() const { return m_error; }
    const std::string& Bytes() const { return m_bytes; }

private:
    class Transfer;

    WebRequest();

    std::unique_ptr<Transfer> m_transfer;
    std::string m_bytes;
    std::string m_error;
};

}  // namespace zq::device
