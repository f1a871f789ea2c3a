#include "device/services/Sheet.h"

#include "device/Application.h"
#include "engine/scene/Input.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Schema.h"
#include "engine/ui/widgets/Label.h"

namespace zq::device {

ZQ_BEHAVIOUR(Sheet);

void Sheet::Describe(Schema<Sheet>& schema) {
    schema.Field("title", &Sheet::m_title);
    schema.Field("text", &Sheet::m_text);
    schema.Field("buttons", &Sheet::m_buttons);
    schema.Handler(ZQ_MEMBER(Answer));
}

Ref<Sheet> Sheet::Show(Content content) {
    const Ref<SceneObject> root = LoadTemplate("device/Sheet")->Instantiate();
    root->SurviveSceneLoads();
    const Ref<Sheet> sheet = root->Get<Sheet>();
    sheet->m_title->SetText(content.title);
    sheet->m_text->SetText(content.text);
    for (std::size_t index = 0; const Ref<SceneObject>& button : sheet->m_buttons) {
        button->SetActive(index < content.buttons.size());
        if (button->IsActive()) button->GetBelow<Label>()->SetText(content.buttons[index++]);
    }

    const int last = static_cast<int>(content.buttons.size()) - 1;
    Input::CaptureBackKey({sheet, [sheet, last] { sheet->Answer(last); }});
    if (content.pausesGame) Application::Leave(Application::Absence::Covered);
    sheet->m_content = std::move(content);
    return sheet;
}

void Sheet::Answer(int button) {
    if (Object().IsDoomed()) return;
    Object().Destroy();
    if (m_content.pausesGame) Application::Return(Application::Absence::Covered);
    if (m_content.onAnswer) m_content.onAnswer(button);
}

}  // namespace zq::device
