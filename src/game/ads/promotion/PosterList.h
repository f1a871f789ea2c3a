#pragma once

#include <string>
#include <vector>

#include "engine/graphics/Texture.h"
#include "engine/scene/Routine.h"
#include "game/frame/popups/RowList.h"

namespace zq {

class Picture;

/// Rows that each show a downloaded picture in their child "poster" and stand for a link. The row template stands among
/// them, as the first; its child "Blank" is what it shows instead of a picture.
class PosterList {
public:
    /// Removes the rows. The template shows only if there are going to be others.
    void Reset(bool showsTemplate);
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
    std::vector<Ref<SceneObject>> ShownRows() const;

private:
    friend void ReadField(const FieldSource& source, PosterList& field);

    Ref<SceneObject> m_template;
    RowList<std::string> m_rows;
};

/// In content, the name of the row template.
void ReadField(const FieldSource& source, PosterList& field);

}  // namespace zq
