#include "game/frame/startup/DebugConsole.h"

#include <mutex>

#include "base/Log.h"
#include "base/Text.h"
#include "engine/scene/Schema.h"
#include "engine/ui/widgets/Label.h"

namespace zq {

/// Hears the log on whichever thread writes it.
class DebugConsole::Tail {
public:
    std::string Text() {
        const std::lock_guard lock(m_mutex);
        return Join(m_lines, "\n");
    }

private:
    static constexpr std::size_t kLineCount = 24;
    static constexpr int kLineLength = 56;

    void Append(std::string_view line) {
        const std::lock_guard lock(m_mutex);
        if (m_lines.size() == kLineCount) m_lines.erase(m_lines.begin());
        m_lines.push_back(Utf16Prefix(line.substr(0, line.find('\n')), kLineLength));
    }

    std::mutex m_mutex;
    std::vector<std::string> m_lines;
    Log::Listener m_listener{[this](Log::Level /*level*/, std::string_view line) { Append(line); }};
};

ZQ_BEHAVIOUR(DebugConsole);

void DebugConsole::Describe(Schema<DebugConsole>& schema) {
    schema.Field(ZQ_MEMBER(m_window));
    schema.Field(ZQ_MEMBER(m_lines));
    schema.Handler(ZQ_MEMBER(Toggle));
}

void DebugConsole::OnCreate() {
    m_tail = std::make_shared<Tail>();
}

void DebugConsole::OnFrame() {
    if (m_window->IsActive()) m_lines->SetText(m_tail->Text());
}

void DebugConsole::Toggle() {
    m_window->SetActive(!m_window->IsActive());
}

}  // namespace zq
