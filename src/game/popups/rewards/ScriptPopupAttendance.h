#pragma once

#include "game/frame/popups/NetPopup.h"

namespace zq {

/// Shows the gifts of a week of visits and stamps the days collected. The gifts themselves come by mail.
class ScriptPopupAttendance : public NetPopup {
public:
    static void Describe(Schema<ScriptPopupAttendance>& schema);

    void Event(MSG_TYPE type, MSG_paser& reply) override;

private:
    void OnStart() override;
    void OnClosing() override;
    void ReadGifts(MSG_paser& reply);
    void ShowStreak(int streak);
    /// Absent for a day that the template lacks.
    Ref<SceneObject> DayBox(int day) const;

    Ref<SceneObject> m_panel;
    /// The first day's box, after which the others are named.
    Ref<SceneObject> m_day_zero_name;
};

/// Grows by one in every frame.
class AttendanceStarFly : public Behaviour {
    void OnFrame() override { Object().SetLocalScale(Object().LocalScale() + Vec3(1, 1, 0)); }
};

class AttendanceStarParent : public Behaviour {};

}  // namespace zq
