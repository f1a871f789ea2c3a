/*
 * Makes and removes list rows by copying one hidden template that stays in its place under the
 * holder. ReadField must run first, since the other RowListBase methods reach the holder through
 * the template it stores. Adding or dropping a row only asks for a later layout, so many changes
 * can be made in a row, whereas Rewind lays out at once.
 */
#include "game/frame/popups/RowList.h"

#include <deque>

#include <fmt/core.h>

#include "engine/scene/FieldSource.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/layout/Grid.h"
#include "engine/ui/layout/Table.h"

namespace zq {
namespace {

void LayOutLater(const SceneObject& holder) {
    if (const Ref<Table> table = holder.Get<Table>()) table->RepositionLater();
    if (const Ref<Grid> grid = holder.Get<Grid>()) grid->RepositionLater();
}

}  // namespace

void ReadField(const FieldSource& source, RowListBase& field) {
    field.m_template = source.Object();
    field.m_template->SetActive(false);
}

Ref<SceneObject> RowListBase::MakeRow(std::string_view id) const {
    const Ref<SceneObject> holder = m_template->Parent();
    const Ref<SceneObject> row = m_template->Instantiate(holder);
    row->SetName(fmt::format("Item_{}", id));
    // ReadField switched the template off, so its copy has to be switched on.
    row->SetActive(true);
    LayOutLater(*holder);
    return row;
}

void RowListBase::DropRow(Ref<SceneObject> row) const {
    if (!row) return;
    // Hidden at once, so that it takes no room in a layout of this frame.
    row->SetActive(false);
    row->Destroy();
    LayOutLater(*m_template->Parent());
}

void RowListBase::Rewind() const {
    const SceneObject& holder = *m_template->Parent();
    // The layout comes before the scroll reset, so that the view goes back to the start with the
    // rows already in place.
    if (const Ref<Table> table = holder.Get<Table>()) table->Reposition();
    if (const Ref<Grid> grid = holder.Get<Grid>()) grid->Reposition();
    if (const Ref<ScrollView> view = holder.GetAbove<ScrollView>()) view->ResetPosition();
}

Ref<SceneObject> PartOf(Ref<SceneObject> row, std::string_view name) {
    // Searches level by level, so a direct child wins over a deeper object of the same name. The
    // row's own name is not tested.
    for (std::deque<const SceneObject*> open{&*row}; !open.empty(); open.pop_front()) {
        for (const auto& child : open.front()->ChildList()) {
            if (child->Name() == name) return child.get();
            open.push_back(child.get());
        }
    }
    throw std::out_of_range(fmt::format("{} has no part named {}", row->Path(), name));
}

}  // namespace zq
