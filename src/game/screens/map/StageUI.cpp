/*
 * Shows a long map with a small pool of slots. OnFrame turns the panel's position into a line, and
 * when that line changes, ResetState first puts the slots outside the new window on the wait list
 * and then gives each stage inside it a slot. That order matters, because once the pool is full,
 * TakeSlot can only draw on the wait list.
 */
#include "game/screens/map/StageUI.h"

#include <algorithm>

#include "base/Log.h"
#include "engine/scene/Schema.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/Widget.h"
#include "game/frame/main/StartGame.h"
#include "game/gameplay/tables/MapDataManager.h"
#include "game/player/DataManager.h"
#include "game/player/PlayerManager.h"
#include "game/screens/map/LastUnClearedStageFlag.h"
#include "game/screens/map/StageSlot.h"

namespace zq {
namespace {

constexpr int kPerLine = GlobalDefines::g_MapSlotPerLine;
constexpr int kLinesAround = GlobalDefines::g_MapScrollWatch;
constexpr float kLineHeight = -GlobalDefines::g_MapSlotTermY;
// Exactly one window of slots: the middle line and kLinesAround lines on either side.
constexpr std::size_t kPoolSize = kPerLine * (2 * kLinesAround + 1);
/// From the bottom line of the view to its middle.
constexpr int kLinesToMiddle = 2;

/// Odd lines run from right to left.
int IndexAt(int order) {
    // With 5 to a line, order 5 holds index 5 + (4 - 0) = 9 and order 9 holds index 5. The mapping
    // is its own inverse.
    const int line = order / kPerLine;
    return line % 2 == 0 ? order : kPerLine * line + (kPerLine - 1 - order % kPerLine);
}

Vec3 PositionOf(int order) {
    const int column = order % kPerLine - kPerLine / 2;
    const int line = order / kPerLine;
    return Vec3(GlobalDefines::g_MapSlotTermX * column, kLineHeight * line, 0);
}

int LinesFor(int stages) {
    // Rounds up, so a partly filled line counts: 11 stages at 5 to a line need 3 lines.
    return (stages + kPerLine - 1) / kPerLine;
}

}  // namespace

ZQ_BEHAVIOUR(StageUI);

void StageUI::Describe(Schema<StageUI>& schema) {
    schema.Field(ZQ_MEMBER(stageFlag));
    schema.Field(ZQ_MEMBER(slotSample));
    schema.Field(ZQ_MEMBER(slotGrid));
    schema.Field(ZQ_MEMBER(m_extent));
    schema.Field(ZQ_MEMBER(popupParent));
}

int StageUI::StageCount() {
    return static_cast<int>(MapDataManager::Instance()->data.size());
}

void StageUI::OnStart() {
    DataManager::Instance()->Table_Load();
    // Adds the height of every line but the first, so the extent's initial height has to cover one
    // line itself.
    m_extent->SetHeight(m_extent->Height() + kLineHeight * static_cast<float>(LinesFor(StageCount()) - 1));
    ResetState();
    FocusOnStageMark();
    // Applies the new scroll position at once instead of on the next frame.
    OnFrame();
}

void StageUI::OnFrame() {
    // ScrollToLine puts the panel at minus one line height per line, so this division gives back
    // the bottom line.
    int line = TruncateToInt(Object().LocalPosition().y / -kLineHeight) + kLinesToMiddle;
    line = line < kLinesAround ? kLinesAround : std::min(line, StageCount() - kLinesAround);
    // The slots are rebuilt only when the line differs from the last one; scrolling within a line
    // changes nothing.
    if (std::exchange(seeingLine, line) != line) ResetState();
}

void StageUI::Init() {
    ScrollToLine(std::max(0, (PlayerManager::Instance()->stageMark - kPerLine) / kPerLine));
    OnFrame();
}

void StageUI::FocusOnStageMark() {
    constexpr int kLastStageInFirstView = 10;
    constexpr int kFarthestStage = 485;
    const int stage = std::min(PlayerManager::Instance()->stageMark, kFarthestStage);
    // Marks up to 10 leave the scroll position alone, and marks beyond 485 scroll as far as 485
    // does.
    if (stage > kLastStageInFirstView) ScrollToLine((stage - 1) / kPerLine - 1);
}

void StageUI::ScrollToLine(int line) {
    const float height = kLineHeight * static_cast<float>(line);
    Object().SetLocalPosition(0, -height);
    // The clip offset cancels the panel's own movement, so the clipped area stays in place while
    // the content moves.
    Get<Panel>()->SetClipOffset({0, height});
}

void StageUI::ResetState() {
    const int start = kPerLine * (seeingLine - kLinesAround);
    const int end = kPerLine * (seeingLine + kLinesAround + 1);
    // It shows again if the current stage is among the slots.
    stageFlag->Object().SetActive(false);
    waitCustomerAdd(start, end);
    // Only the stages that exist get slots, while the window itself may reach past either end of
    // the map.
    slotGridArrange(std::max(start, 0), std::min(end, StageCount()));
}

void StageUI::waitCustomerAdd(int start, int end) {
    const auto isInside = [&](const Ref<StageSlot>& slot) { return slot->id >= start && slot->id < end; };
    // A slot whose stage is back in the window must leave the list, or it could be handed to
    // another stage while it is still showing this one.
    std::erase_if(waitList, isInside);
    for (const Ref<StageSlot>& slot : slotList) {
        if (!isInside(slot) && std::count(waitList.begin(), waitList.end(), slot) == 0) waitList.push_back(slot);
    }
}

void StageUI::slotGridArrange(int start, int end) {
    // Runs to the end of the last line, since an odd line fills from the right. With 7 stages at 5
    // to a line, orders 5 to 7 map to 9, 8 and 7 and are skipped, while orders 8 and 9 hold stages
    // 6 and 5.
    for (int order = start; order < kPerLine * LinesFor(end); ++order) {
        if (IndexAt(order) < end) SlotInit(order, IndexAt(order));
    }
}

void StageUI::SlotInit(int order, int index) {
    const Ref<StageSlot> slot = TakeSlot(index);
    if (!slot) return Log::Error("Something Lack");

    using enum StageSlot::State;
    const int current = PlayerManager::Instance()->stageMark;
    slot->Object().SetName("Slot_" + std::to_string(order));
    slot->Object().SetLocalPosition(PositionOf(order));
    slot->Init(index, index < current ? Cleared : index > current ? Closed : Current);
    if (index != current) return;
    stageFlag->Object().SetParent(slot->Object());
    stageFlag->Object().SetLocalPosition(Vec3(0));
    stageFlag->Object().SetActive(true);
}

Ref<StageSlot> StageUI::TakeSlot(int index) {
    for (const Ref<StageSlot>& slot : slotList) {
        if (slot->id == index) return slot;
    }
    if (slotList.size() < kPoolSize) return slotList.emplace_back(InstantiateWith(slotSample, slotGrid));
    if (waitList.empty()) return {};
    const Ref<StageSlot> oldest = waitList.front();
    waitList.pop_front();
    // It still carries the id of its former stage until SlotInit calls Init on it.
    return oldest;
}

void StageUI::GoStage(int index) {
    StartGame(BlockManager::GameMode::STAGE, index, popupParent);
}

}  // namespace zq
