#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/graphics/Texture.h"
#include "engine/scene/Behaviour.h"
#include "game/net/MSG_paser.h"

namespace zq {

class DataTable;
class NetSocket;
struct SoundClip;
enum class MSG_TYPE;
enum class POPUP_TYPE;

/// The toolkit of every screen: the popup factory, the back key, data tables, translation and web images.
/// It is made on first use and lives as long as the process. Main thread only.
class STM {
public:
    using Sender = Ref<Behaviour>;
    using Parent = Ref<SceneObject>;

    static STM& I();

    // The popup factory. Each answers the new popup's object. A method is a handler in the schema of `sender`, as a
    // rule "CallBack", which is called with the key; without a sender or a method nobody is answered. Titles and texts
    // are given in Korean, and the popup translates them.

    /// `type` picks the icon: "Check" (or empty), "Reward", "AdReward" or "Offline".
    Ref<SceneObject> PopupOk(Sender sender, Parent parent, std::string title, std::string text,
                             const std::string& okMethod = {}, std::string okKey = {}, std::string_view type = {},
                             bool isReward = false);
    Ref<SceneObject> PopupOk(Sender sender, Parent parent, std::string title, std::string text,
                             std::function<void()> action);
    /// Tells the player that what was asked for needs the network.
    Ref<SceneObject> PopupOffline(Sender sender, Parent parent, const std::string& okMethod = {},
                                  std::string okKey = {});
    Ref<SceneObject> PopupYesNo(Sender sender, Parent parent, std::string title, std::string text,
                                const std::string& okMethod, std::string okKey, const std::string& cancelMethod = {},
                                std::string cancelKey = {});
    /// The same, with a coral yes, for what cannot be undone.
    Ref<SceneObject> PopupYesNoDanger(Sender sender, Parent parent, std::string title, std::string text,
                                      const std::string& okMethod, std::string okKey);
    Ref<SceneObject> PopupGotoShop(Sender sender, Parent parent, std::string title, std::string text,
                                   const std::string& okMethod, std::string okKey, const std::string& cancelMethod = {},
                                   std::string cancelKey = {});
    Ref<SceneObject> PopupPatch(Sender sender, Parent parent, std::string title, std::string text,
                                const std::string& okMethod, std::string okKey, const std::string& noMethod,
                                std::string noKey);
    /// Answers the key, "|" and what was typed. `order` is the hint of the empty field.
    Ref<SceneObject> PopupText(Sender sender, Parent parent, const std::string& okMethod, std::string okKey,
                               std::string title, std::string text, std::string order, bool isMultiLine = false,
                               bool isNotice = false);
    Ref<SceneObject> PopupCatraOk(Sender sender, Parent parent, std::string title, std::string text, int catra,
                                  const std::string& okMethod, std::string okKey);
    Ref<SceneObject> PopupStatusInfo(Parent parent, std::string title);
    Ref<SceneObject> PopupExit(Sender sender, Parent parent, std::string title, const std::string& text,
                               const std::string& okMethod, std::string okKey, const std::string& cancelMethod,
                               std::string cancelKey, POPUP_TYPE viewType);
    Ref<SceneObject> PopupOtherGame(Sender sender, Parent parent, std::string title, const std::string& text,
                                    const std::string& okMethod, std::string okKey, const std::string& cancelMethod,
                                    std::string cancelKey, POPUP_TYPE viewType);
    Ref<SceneObject> PopupPause(Sender sender, Parent parent, std::string title, std::string text,
                                const std::string& okMethod, std::string okKey, const std::string& cancelMethod,
                                std::string cancelKey, POPUP_TYPE viewType, const std::string& retryMethod,
                                std::string retryKey);
    Ref<SceneObject> PopupPauseOk(Sender sender, Parent parent, std::string title, const std::string& okMethod,
                                  const std::string& okKey);
    Ref<SceneObject> PopupStarRating(Sender sender, Parent parent, int depth);
    /// Blocks the screen until the caller destroys it.
    Ref<SceneObject> PopupLoading(Parent parent);
    /// The curtain between scenes.
    Ref<SceneObject> PopupEyecatch(Parent parent, bool isFadeOut, std::string moveScene = {});
    /// An item's icon that flies between two world positions, inside `sender`.
    Ref<SceneObject> FlyItem(Sender sender, Vec3 start, Vec3 end, const std::string& itemId,
                             std::function<void()> endAction);

    /// Shows the error box of a server error, and does nothing for any other type. A receiver calls it with every
    /// message that it does not handle itself.
    void Default_Event(Sender sender, Parent parent, MSG_TYPE type, MSG_paser& reply);
    /// Loads the start-up scene, without a curtain.
    void MoveCi();

    /// Polled every frame. A press goes to the last caller of the frame in which the key went up, on its next poll.
    bool Is_PRESS_BACK(Ref<Behaviour> caller);

    /// In the system's toast, which shows a Korean message in the player's language. The title is only logged.
    void ShowToast(std::string_view message, std::string_view title = {});

    // Data tables, by name without folder or extension; see TableColumns.h. These throw when the table cannot be read
    // or has no such cell.

    const std::string& Table_Text(std::string_view table, int x, int y);
    int Table_Num(std::string_view table, int x, int y);
    /// -1 when no row has that value.
    int Table_FindRow(std::string_view table, int targetX, std::string_view value);
    /// Throws when a key stands twice.
    std::map<std::string, int> Table_Make_RowKey(std::string_view table, int keyColumn);

    /// A Korean text in the player's language. A text that "lang" lacks comes back as it is.
    std::string Trans(std::string_view text);
    /// The same for a text that holds "{0}", which the value then takes the place of, so that each language orders the
    /// sentence in its own way.
    std::string Trans(std::string_view text, std::string_view value);
    /// An amount with its digits grouped as the player's language writes them: "1,000", or "1.000" in Portuguese. Every
    /// figure that the game groups goes through this.
    std::string GroupDigits(std::int64_t amount);
    /// The `TABLE_LANG_X` column of the player's language.
    int Lang_X();
    /// -1 has the column chosen anew from `Net_ST::m_LANG`.
    void SetLang_X(int column);

    /// The address under which the web loader finds a packaged file.
    static std::string PATH_SA(std::string_view filePath);

    // Web images.

    struct Texture2DResult {
        /// Null when there is no image.
        TexturePtr m_texture;
    };

    /// Calls `completeAction` once, with the cached image or else the downloaded one. Cached images never expire.
    Routine Load_Texture(std::string url, std::function<void(const Texture2DResult&)> completeAction);
    /// Names a URL's file in the cache, so it must never change.
    static std::int32_t UrlHash(std::string_view url);

    // Local notifications.

    void Local_PUSH(const std::string& id, const std::string& title, const std::string& message, int seconds);
    void Local_PUSH_CancelAll();
    void RequestLocalNotificationPermissions();

    // Odds and ends.

    /// These two take a `PATH_SA` address, and throw when it names nothing.
    std::string GetResource_String(const std::string& address);
    SoundClip GetResource_Sound(const std::string& address);
    /// Plain entries of the device's preference store, neither scrambled nor checked.
    void SaveString(const std::string& key, const std::string& value);
    std::string LoadString(const std::string& key);
    Ref<NetSocket> GetSOCKET() const { return NET_SOCKET; }

    static std::string ReplaceHtmlTag(std::string_view text, std::string_view replacement);
    static float VecToDeg(Vec3 vector);
    static Vec3 DegToVec(float degrees);

private:
    STM();

    /// Logs its failure, and then throws. The next call tries again.
    const DataTable& Table_Load(std::string_view name);

    std::map<std::string, std::shared_ptr<const DataTable>, std::less<>> Dic_DataTable;
    Ref<NetSocket> NET_SOCKET;
    /// Whose turn it is to hear of the back key.
    Ref<Behaviour> m_last_press_popup;
    int m_lang_x = -1;
};

}  // namespace zq
