#pragma once

#include "engine/physics/Contact.h"
#include "game/screens/scenery/Game_Obj.h"

namespace zq {

/// A collectible. A ball knocks it away, and it then swings into its place on the HUD and bursts.
class Obj_Item : public Game_Obj, public ContactListener {
public:
    static void Describe(Schema<Obj_Item>& schema);

    void Init(OBJ_TYPE type, float widthGap, Vec3 start, Ref<SceneObject> target, float worldBottom);
    void Position_Reset() { m_isEnd = m_isAppendUi = true; }

    void OnCollision(const Contact& contact) override { OnSensorEnter(contact.other); }
    void OnSensorEnter(SceneObject& other) override;

    float m_world_bottom = -900;
    bool m_isEnd = false;
    /// A ball has touched it.
    bool m_isAppendUi = false;

private:
    void OnFrame() override;
    void Calk_Crashing(Vec2 ballInWorld);
    void Swing();
    void Animate(int id, bool loops);

    Ref<SceneObject> m_target_ui;
    /// Where the ball was, which may be gone by the next frame.
    Vec2 m_ballPosition{0};
};

}  // namespace zq
