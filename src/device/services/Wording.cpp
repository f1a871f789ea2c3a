#include "device/services/Wording.h"

#include "base/Text.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/widgets/Label.h"

namespace zq::device {

std::string Wording::Of(std::string_view korean) {
    if (!Exists() || !Current().translation || korean.empty()) return std::string(korean);
    return Current().translation(korean);
}

std::string Wording::Of(std::string_view korean, std::string_view value) {
    return Replace(Of(korean), "{0}", value);
}

void Wording::Translate(SceneObject& root) {
    for (const Ref<Label>& label : root.GetAllBelow<Label>(SceneObject::Inactive::Include)) {
        if (std::string text = Of(label->Text()); text != label->Text()) label->SetText(std::move(text));
    }
}

}  // namespace zq::device
