#pragma once

#include "game/frame/popups/Popup.h"
#include "game/frame/popups/RowList.h"
#include "game/net/MSG_paser.h"

namespace zq {

class Label;

/// A ranking's reward schedule, a row for each rule.
class ScriptPopupRanking_Detail : public Popup {
public:
    static void Describe(Schema<ScriptPopupRanking_Detail>& schema);

    /// `info` is the server's schedule reply; empty when none has come.
    void Init(std::string title, std::string_view info);

private:
    void OnClosing() override;
    void AddRule(int index, MSG_paser& schedule);

    Ref<Label> m_titleLabel;
    /// Each row stands for its rule's index.
    RowList<int> m_row_info;
    Ref<SceneObject> m_empty;
};

}  // namespace zq
