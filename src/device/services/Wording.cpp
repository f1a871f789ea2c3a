#include "device/services/Wording.h"

#include "base/Text.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/widgets/Label.h"

namespace zq::device {
namespace {

int LanguageNow() {
    return Wording::Exists() && Wording::Current().language ? Wording::Current().language() : 0;
}

/// Writes the labels of a stand-in's template again when the language changes, unless something else has written them
/// since, such as the file that the movie player names.
class WordedLabels : public Behaviour {
public:
    void Keep(const Ref<Label>& label, std::string korean) {
        m_labels.push_back({label, std::move(korean), label->Text()});
    }

private:
    struct Worded {
        Ref<Label> label;
        std::string korean;
        std::string shown;
    };

    void OnFrame() override {
        const int language = LanguageNow();
        if (std::exchange(m_language, language) == language) return;
        for (Worded& worded : m_labels) {
            if (!worded.label || worded.label->Text() != worded.shown) continue;
            worded.shown = Wording::Of(worded.korean);
            worded.label->SetText(worded.shown);
        }
    }

    std::vector<Worded> m_labels;
    int m_language = LanguageNow();
};

}  // namespace

std::string Wording::Of(std::string_view korean) {
    if (!Exists() || !Current().translation || korean.empty()) return std::string(korean);
    return Current().translation(korean);
}

std::string Wording::Of(std::string_view korean, std::string_view value) {
    return Replace(Of(korean), "{0}", value);
}

void Wording::Translate(SceneObject& root) {
    Ref<WordedLabels> worded;
    for (const Ref<Label>& label : root.GetAllBelow<Label>(SceneObject::Inactive::Include)) {
        std::string korean(label->Text());
        if (korean.empty()) continue;
        // Kept also when it reads the same now, as it does in Korean, for the next language to reach it.
        label->SetText(Of(korean));
        if (!worded) worded = root.Add<WordedLabels>();
        worded->Keep(label, std::move(korean));
    }
}

}  // namespace zq::device
