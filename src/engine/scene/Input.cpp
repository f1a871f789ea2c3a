#include "engine/scene/Input.h"

#include <algorithm>

namespace zq {

void Input::BeginFrame() {
    m_thisFrame.clear();
    for (bool hasRoom = true; hasRoom && !m_queue.empty(); m_queue.pop_front()) {
        hasRoom = Admit(std::move(m_queue.front()));
    }
}

bool Input::Admit(InputEvent event) {
    using enum InputEvent::Kind;
    const bool isPointerEdge = event.kind == PointerDown || event.kind == PointerUp || event.kind == PointerCancel;
    const bool isKeyEdge = event.kind == KeyDown || event.kind == KeyUp;

    if (isPointerEdge) {
        if (m_isHeld == (event.kind == PointerDown)) return true;
        m_isHeld = !m_isHeld;
    }
    if (event.kind == PointerMove || event.kind == PointerDown || event.kind == PointerUp) m_position = event.position;

    m_thisFrame.push_back(std::move(event));
    return !isPointerEdge && !isKeyEdge;
}

bool Input::Happened(InputEvent::Kind kind, Key key) {
    return std::any_of(Events().begin(), Events().end(),
                       [&](const InputEvent& event) { return event.kind == kind && event.key == key; });
}

}  // namespace zq
