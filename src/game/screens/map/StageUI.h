#pragma once

#include <deque>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "game/gameplay/GlobalDefines.h"

namespace zq {

class LastUnClearedStageFlag;
class StageSlot;
class Widget;

/// The stage map: lines of slots that wind upwards. Only the lines around the view have slots, which are reused as the
/// map scrolls. It sits on the scroll view's panel, so its own position is the scroll position.
///
/// An order counts the positions from the bottom left, every line from left to right. An index counts the stages.
class StageUI final : public Behaviour {
public:
    static void Describe(Schema<StageUI>& schema);
    static int StageCount();

    /// Scrolls until the current stage is near the bottom of the view.
    void Init();
    /// Fills the lines around the view anew.
    void ResetState();
    void GoStage(int index);

    Ref<LastUnClearedStageFlag> stageFlag;

private:
    void OnStart() override;
    void OnFrame() override;

    void FocusOnStageMark();
    void ScrollToLine(int line);
    void waitCustomerAdd(int start, int end);
    void slotGridArrange(int start, int end);
    void SlotInit(int order, int index);
    /// The slot that shows the stage already, or else a new one, or else a free one; absent when there is none.
    Ref<StageSlot> TakeSlot(int index);

    Ref<StageSlot> slotSample;
    Ref<SceneObject> slotGrid;
    /// Stands for all the lines, with or without slots, and so tells the scroll view how far it can go.
    Ref<Widget> m_extent;
    Ref<SceneObject> popupParent;

    std::vector<Ref<StageSlot>> slotList;
    /// Free for reuse, oldest first.
    std::deque<Ref<StageSlot>> waitList;
    int seeingLine = GlobalDefines::g_MapScrollWatch;
};

}  // namespace zq
