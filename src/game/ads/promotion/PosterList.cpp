/*
 * Manages rows that pair a link with a downloaded picture. Add makes a hidden row, Load fetches
 * its picture, and Show reveals the row and has the list laid out again. A row whose picture did
 * not come stays in the list but is left out of ShownRows.
 */
#include "game/ads/promotion/PosterList.h"

#include "engine/scene/FieldSource.h"
#include "engine/ui/widgets/Picture.h"
#include "game/frame/STM.h"

namespace zq {

void ReadField(const FieldSource& source, PosterList& field) {
    field.m_template = source.Object();
    ReadField(source, field.m_rows);
}

void PosterList::Reset() {
    m_rows.Clear();
    m_template->SetActive(false);
    m_rows.Rewind();
}

Ref<SceneObject> PosterList::Add(std::string link) {
    const Ref<SceneObject> row = m_rows.Add(std::move(link));
    row->SetActive(false);
    PartOf(row, "Blank")->SetActive(false);
    return row;
}

void PosterList::Show(Ref<SceneObject> row, TexturePtr picture) const {
    // The test has to come before the move below, which empties the pointer.
    row->SetActive(picture != nullptr);
    PosterOf(row).SetImage(std::move(picture));
    m_rows.Rewind();
}

Routine PosterList::Load(Ref<SceneObject> row, std::string imageUrl) const {
    if (imageUrl.empty()) co_return;
    TexturePtr picture;
    // The callback writes into a local of this routine, so the wait must be over before the
    // picture is used.
    co_await STM::I().Load_Texture(imageUrl, [&picture](const auto& result) { picture = result.m_texture; });
    Show(row, picture);
    co_await EndOfFrame();
}

std::string PosterList::LinkOf(Ref<SceneObject> row) {
    const std::string* link = m_rows.RecordOf(row);
    // The template has no record in the list, hence the null check.
    return link ? *link : "";
}

Picture& PosterList::PosterOf(Ref<SceneObject> row) {
    return *PartOf<Picture>(row, "poster");
}

std::vector<Ref<SceneObject>> PosterList::ShownRows() const {
    std::vector<Ref<SceneObject>> rows{m_template};
    for (const auto& entry : m_rows) rows.push_back(entry.row);
    std::erase_if(rows, [](const Ref<SceneObject>& row) { return !row->IsActive(); });
    return rows;
}

}  // namespace zq
