/*
 * Composes two e-mails, a support form in plain text and a verification message in HTML. Each
 * function gathers its values from the stored account, the network state and the device or the
 * translations, and returns a finished Letter without sending it. The support form goes by the
 * device's language and the verification letter by the game's, so one player may get them in
 * different languages.
 */
#include "game/popups/account/Letters.h"

#include <fmt/core.h>

#include "base/Url.h"
#include "device/Phone.h"
#include "game/frame/STM.h"
#include "game/net/NetSocket.h"
#include "game/net/Net_ST.h"
#include "game/platform/signin/SocialAccount.h"

namespace zq {
namespace {

// Both forms take the user, the device model and the system in this order. fmt::runtime puts off
// the check of the placeholders until the letter is built, so a fourth one would throw there
// instead of failing to compile.
constexpr std::string_view kKoreanForm =
    "________\n\n유저 ID : {}\n\n유저 정보: 유저 닉네임 / 이용 국가\n\nDevice Model : {}\n\nDevice OS : {}\n\n"
    "요청 사항: \n\n________";
constexpr std::string_view kEnglishForm =
    "________\n\n※ Contents in only English writing\n\nUser ID : {}\n\nUser info: Nickname  / country \n\n"
    "Device Model : {}\n\nDevice OS : {}\n\nRequests : \n\n________";

const char* SystemName(device::Platform platform) {
    if (platform == device::Platform::Android) return "Android";
    return platform == device::Platform::Ios ? "iOS" : "Linux";
}

std::string GameTitle() {
    if (Net_ST::I().m_LANG == "ko") return "Zanquorim";
    return STM::I().Trans("벽돌깨기") + ":" + STM::I().Trans("잔쿼림");
}

}  // namespace

Letter SupportLetter() {
    const SocialAccount social = SocialAccount::Stored();
    std::string user = Net_ST::I().LOADTEXT("LOGIN_UID");
    if (user.empty()) user = social.type + " - " + social.id;

    const device::Phone& phone = device::Phone::Current();
    const bool isKorean = phone.Language() == "ko";
    return {isKorean ? "버그 리포트 / 기타 문의사항" : "Bug report / Other inquiry",
            fmt::format(fmt::runtime(isKorean ? kKoreanForm : kEnglishForm), user, phone.model,
                        SystemName(phone.platform))};
}

Letter VerificationLetter(const std::string& address) {
    const Net_ST& net = Net_ST::I();
    const SocialAccount social = SocialAccount::Stored();
    // The social account comes first here and the stored UID second, the reverse of SupportLetter.
    // Type "A" with id "7" gives "A_7".
    const std::string account = social.IsKnown() ? social.type + "_" + social.id : net.LOADTEXT("LOGIN_UID");
    const std::string site = NetSocket::WebAddress() + "/quarl3/graph";
    // Percent-encoding keeps a character such as "&" in the account from ending the uId parameter
    // early.
    const std::string link = fmt::format("{}/regist.aspx?type=mail&uId={}&hash={}&lang={}&title=Zanquorim", site,
                                         PercentEncode(account), Net_ST::GetHash(address), net.m_LANG);

    const std::string title = GameTitle();
    const std::string verify = STM::I().Trans("이메일 인증");
    return {title + " " + verify,
            fmt::format(R"(<div style="text-align:center">{0} <br/>{1}<br/>)"
                        R"(<img src="{2}/icon.png" width="180" height="180"><br>{3} <br/>)"
                        R"(<a href="{4}"><button>{1}</button></a>)",
                        title, verify, site, STM::I().Trans("아래 버튼을 눌러 이메일 인증을 완료하세요."), link)};
}

}  // namespace zq
