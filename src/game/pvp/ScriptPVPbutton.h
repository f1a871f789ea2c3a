#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "game/net/NetEventReceiver.h"

namespace zq {

class AF_SPRITE_ANI;
class Label;

/// The developer's panel, which drives the duel protocol by hand in a scene of its own. It takes the duel pushes away
/// from the game's endpoint, and its "M" and "D" carry free text.
class ScriptPVPbutton : public Behaviour, public NetEventReceiver {
public:
    static void Describe(Schema<ScriptPVPbutton>& schema);

    /// The next step: the room list, then into matching or out of it, and in a match a message.
    void Sample_PVP_TOGGLE();

    // These work only in a match.
    void Sample_SEND_MESSAGE();
    void Sample_SEND_DATA();
    void Sample_PVP_WIN() { Report(PVP_RESULT::win); }
    void Sample_PVP_LOST() { Report(PVP_RESULT::lost); }
    void Sample_PVP_DRAW() { Report(PVP_RESULT::draw); }
    void Sample_PVP_CANCEL() { Report(PVP_RESULT::cancel); }
    /// The button is named by anything, "," and the emoticon's number from 0.
    void Sample_PVP_EMOTION(Ref<SceneObject> button);
    void CallBack(const std::string& answer);

    void Event(MSG_TYPE type, MSG_paser& reply) override;

private:
    void OnStart() override;
    void OnFrame() override;

    void Report(PVP_RESULT result);
    void Relay(const std::string& payload);
    void Prompt(std::string title, std::string hint, std::string key);
    void Show(std::string title, std::string text);

    void ReceiveRooms(const std::string& list);
    void ReceiveEntry(MSG_paser& reply);
    void ReceivePush(MSG_paser& push);
    void ReceiveText(MSG_paser& push);
    void ReceiveResult(MSG_paser& push);
    std::string RatingChanges(const std::string& newRatings) const;

    Ref<SceneObject> m_PopupParent;
    /// Shown while matching.
    Ref<SceneObject> m_Ani_pvp;
    Ref<Label> m_Text_Elo_me;
    Ref<Label> m_Text_Elo_enemy;
    Ref<Label> m_Text_Nick_enemy;
    Ref<SceneObject> m_Panel_Battle;
    Ref<AF_SPRITE_ANI> m_Ani_Emotion;
};

}  // namespace zq
