/*
 * Builds a card from a template, fills it and waits for one answer. Show translates the template's
 * own labels first, then writes the content, sets up the buttons and measures the card last,
 * because its height depends on all of them. A button or the back key ends in Answer, which
 * destroys the sheet, resumes a paused game and calls back.
 */
#include "device/services/Sheet.h"

#include "device/Application.h"
#include "device/services/Wording.h"
#include "engine/scene/Input.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Schema.h"
#include "engine/ui/layout/Bounds.h"
#include "engine/ui/layout/Layout.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Picture.h"

namespace zq::device {

ZQ_BEHAVIOUR(Sheet);

void Sheet::Describe(Schema<Sheet>& schema) {
    schema.Field("card", &Sheet::m_card);
    schema.Field("margin", &Sheet::m_margin);
    schema.Field("column", &Sheet::m_column);
    schema.Field("title", &Sheet::m_title);
    schema.Field("text", &Sheet::m_text);
    schema.Field("image", &Sheet::m_image);
    schema.Field("row", &Sheet::m_row);
    schema.Field("buttons", &Sheet::m_buttons);
    schema.Handler(ZQ_MEMBER(Answer));
}

Ref<Sheet> Sheet::Show(Content content) {
    const Ref<SceneObject> root = LoadTemplate("device/Sheet")->Instantiate();
    root->SurviveSceneLoads();
    Wording::Translate(*root);
    const Ref<Sheet> sheet = root->Get<Sheet>();
    // Counted before the content is moved away: with two buttons the back key answers 1, with one
    // it answers 0.
    const int last = static_cast<int>(content.buttons.size()) - 1;
    sheet->m_content = std::move(content);
    sheet->Fill();
    sheet->FillButtons();
    sheet->FitCard();

    Input::CaptureBackKey({sheet, [sheet, last] { sheet->Answer(last); }});
    if (sheet->m_content.pausesGame) Application::Leave(Application::Absence::Covered);
    return sheet;
}

void Sheet::Fill() {
    m_title->SetText(Wording::Of(m_content.title));
    m_text->SetText(Wording::Of(m_content.text));
    m_text->Object().SetActive(!m_content.text.empty());

    m_image->Object().SetActive(m_content.image != nullptr);
    if (m_content.image) {
        const Vec2 size(m_content.image->Width(), m_content.image->Height());
        // The smaller ratio keeps the image's shape within its room: 800x300 in a room of 400x300
        // gives 0.5 and 1, so it is shown at 400x150.
        const Vec2 room = m_image->Size() / size;
        m_image->SetImage(m_content.image);
        m_image->SetSize(size * std::min(room.x, room.y));
    }

    for (const auto& [name, value] : m_content.rows) {
        const Ref<SceneObject> row = m_row->Instantiate(m_row->Parent());
        // Each copy takes the place of the hidden row, which moves behind it, so the rows keep
        // their order.
        row->SetSiblingIndex(m_row->SiblingIndex());
        row->SetActive(true);
        row->Child("Name")->Get<Label>()->SetText(name);
        row->Child("Value")->Get<Label>()->SetText(value);
    }
}

void Sheet::FillButtons() {
    for (std::size_t index = 0; const Ref<SceneObject>& button : m_buttons) {
        button->SetActive(index < m_content.buttons.size());
        // The index moves on only for a button that is shown, so once the texts run out the
        // remaining buttons stay hidden.
        if (button->IsActive()) button->GetBelow<Label>()->SetText(Wording::Of(m_content.buttons[index++]));
    }
    m_buttons.at(0)->GetAbove<Layout>()->Reposition();
}

void Sheet::FitCard() {
    m_column->Reposition();
    const float height = BoundsOfChildren(m_column->Object()).value().Size().y;
    // With a height of 300 and a margin of 20, the column is raised by 150 and the card becomes
    // 340 high.
    m_column->Object().SetLocalPosition(0, height / 2);
    m_card->SetHeight(height + 2 * m_margin);
}

void Sheet::Answer(int button) {
    // A second press or back key on a sheet already answered does nothing, so the game is returned
    // to and the callback runs only once.
    if (Object().IsDoomed()) return;
    Object().Destroy();
    if (m_content.pausesGame) Application::Return(Application::Absence::Covered);
    if (m_content.onAnswer) m_content.onAnswer(button);
}

}  // namespace zq::device
