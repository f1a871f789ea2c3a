/*
 * Lets queued events into frames so that a pointer or key edge is the last event its frame takes.
 * BeginFrame empties the previous frame and feeds the queue to Admit until an edge ends it,
 * leaving the rest for later. With move, down, move, up queued, one frame gets move and down, the
 * next move and up.
 */
#include "engine/scene/Input.h"

#include <algorithm>

#include "engine/scene/Behaviour.h"

namespace zq {

void Input::BeginFrame() {
    m_thisFrame.clear();
    for (bool hasRoom = true; hasRoom && !m_queue.empty();) {
        InputEvent event = std::move(m_queue.front());
        m_queue.pop_front();
        hasRoom = Admit(std::move(event));
    }
}

bool Input::Admit(InputEvent event) {
    using enum InputEvent::Kind;
    const bool isPointerEdge = event.kind == PointerDown || event.kind == PointerUp || event.kind == PointerCancel;
    const bool isKeyEdge = event.kind == KeyDown || event.kind == KeyUp;

    std::erase_if(m_backCaptures, [](const Handler& handler) { return !handler; });
    if (isKeyEdge && event.key == Key::Back && !m_backCaptures.empty()) {
        // Calls a copy, as the handler may capture the back key again and so reallocate the list.
        if (event.kind == KeyUp) Guarded(nullptr, "the back key", Handler(m_backCaptures.back()));
        return false;
    }
    if (isPointerEdge) {
        // Drops a press while held, and a release or cancel while not held; the frame can still
        // take more.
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
