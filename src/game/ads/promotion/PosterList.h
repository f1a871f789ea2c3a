#pragma once

#include <string>
#include <vector>

#include "engine/graphics/Texture.h"
#include "engine/scene/Routine.h"
#include "game/frame/popups/RowList.h"

namespace zq {

class Picture;

/// Rows that each show a downloaded picture in their child "poster" and stand for a link. The row template stays hidden
/// unless its owner shows it, as the first row, with what its child "Blank" shows instead of a picture.
class PosterList {
public:
    /// Removes the rows, and hides the template.
    void Reset();
    /// The row stays hidden until it has a picture.
    Ref<SceneObject> Add(std::string link);
    /// Without a picture the row is hidden. Lays the list out again.
    void Show(Ref<SceneObject> row, TexturePtr picture) const;
    /// From the disk cache or else the network. An empty address leaves the row hidden.
    Routine Load(Ref<SceneObject> row, std::string imageUrl) const;

    /// Empty for the template.
    std::string LinkOf(Ref<SceneObject> row);
    static Picture& PosterOf(Ref<SceneObject> row);
    SceneObject& Template() const { return *m_template; }
    /// The template among them, while it shows.
    std::vector<Ref<SceneObject>> ShownRows() const;

private:
    friend void ReadField(const FieldSource& source, PosterList& field);

    Ref<SceneObject> m_template;
    RowList<std::string> m_rows;
};

/// In content, the name of the row template.
void ReadField(const FieldSource& source, PosterList& field);

}  // namespace zq
