/*
 * Runs a download on the caller's thread by giving each curl transfer a multi handle of its own.
 * Get and GetTrusted either settle a request at once, with bytes or an error, or leave it a
 * Transfer; IsDone then drives that transfer one step per call, takes over its result and deletes
 * it. A transfer that nobody polls makes no progress.
 */
#include "device/network/WebRequest.h"

#include <optional>

#include <curl/curl.h>

#include "base/Text.h"
#include "device/network/Network.h"
#include "engine/scene/Resources.h"

namespace zq::device {
namespace {

constexpr long kConnectSeconds = 7;
constexpr long kTotalSeconds = 20;
constexpr long kMostRedirects = 5;
constexpr std::size_t kMostBytes = std::size_t{8} << 20;
constexpr const char* kUnreachable = "the network is unreachable";

std::size_t Append(const char* bytes, std::size_t /*one*/, std::size_t count, void* target) {
    auto& body = *static_cast<std::string*>(target);
    // A count short of what curl offered makes it abort the transfer with a write error, so the
    // body never grows beyond 8,388,608 bytes.
    if (body.size() + count > kMostBytes) return 0;
    body.append(bytes, count);
    return count;
}

}  // namespace

class WebRequest::Transfer {
public:
    explicit Transfer(const std::string& url) {
        CURL* easy = m_easy.get();
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMostRedirects);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT, kTotalSeconds);
        // A status of 400 or above becomes an error instead of a body.
        curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        // The game's socket takes no proxy either, and its pictures come from the same host.
        curl_easy_setopt(easy, CURLOPT_PROXY, "");
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Append);
        // Curl keeps this pointer. The Transfer lives on the heap behind a unique_ptr, so moving a
        // WebRequest leaves the address valid.
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
        curl_multi_add_handle(m_multi.get(), easy);
        ++Network::Current().m_downloads;
    }

    // NOLINTNEXTLINE(bugprone-exception-escape): the network is asked for only while it exists, which cannot throw.
    ~Transfer() {
        // The handles have to be parted before the members clean them up, which happens to the
        // multi handle first.
        curl_multi_remove_handle(m_multi.get(), m_easy.get());
        if (Network::Exists()) --Network::Current().m_downloads;
    }

    /// Once it has ended: its error, or an empty text.
    std::optional<std::string> Advance() {
        if (!Network::IsReachable()) return kUnreachable;
        int count = 0;
        if (const CURLMcode code = curl_multi_perform(m_multi.get(), &count)) return curl_multi_strerror(code);
        const CURLMsg* end = curl_multi_info_read(m_multi.get(), &count);
        // No message means still running, whereas an empty text means success.
        if (!end) return std::nullopt;
        return end->data.result == CURLE_OK ? "" : curl_easy_strerror(end->data.result);
    }

    std::string body;

private:
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> m_easy{curl_easy_init(), curl_easy_cleanup};
    std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> m_multi{curl_multi_init(), curl_multi_cleanup};
};

// Defaulted here, where Transfer is complete, because its unique_ptr must be able to delete it.
WebRequest::WebRequest() = default;
WebRequest::WebRequest(WebRequest&&) noexcept = default;
WebRequest& WebRequest::operator=(WebRequest&&) noexcept = default;
WebRequest::~WebRequest() = default;

WebRequest WebRequest::Get(const std::string& url) {
    WebRequest request;
    const std::string start = ToLower(url.substr(0, 8));
    if (!start.starts_with("http://") && !start.starts_with("https://")) {
        request.m_error = "not a web address";
    } else if (!Network::IsReachable()) {
        request.m_error = kUnreachable;
    } else if (const auto& hosted = Network::Current().m_hosted; hosted.contains(url)) {
        request.m_bytes = Resources::Read(hosted.at(url));
    } else {
        request.m_transfer = std::make_unique<Transfer>(url);
    }
    return request;
}

WebRequest WebRequest::GetTrusted(const std::string& url) {
    const std::size_t scheme = url.starts_with("file://") ? 7 : 0;
    std::string_view path = std::string_view(url).substr(scheme);
    if (!path.starts_with(kStreamingAssetsAddress)) return Get(url);
    path.remove_prefix(std::min(path.find_first_not_of('/', kStreamingAssetsAddress.size()), path.size()));

    WebRequest request;
    std::optional<std::string> bytes = Resources::TryRead(path);
    if (!bytes) request.m_error = "no such packaged file";
    request.m_bytes = std::move(bytes).value_or("");
    return request;
}

bool WebRequest::IsDone() {
    if (!m_transfer) return true;
    std::optional<std::string> error = m_transfer->Advance();
    if (!error) return false;
    m_error = std::move(*error);
    // After a failure the partial body is dropped with the transfer.
    if (m_error.empty()) m_bytes = std::move(m_transfer->body);
    m_transfer.reset();
    return true;
}

}  // namespace zq::device
