#pragma once

#include <deque>
#include <span>
#include <string>
#include <vector>

#include "base/ProcessWide.h"
#include "engine/scene/Handler.h"
#include "engine/scene/Math.h"

namespace zq {

enum class Key { None, Back, Enter, Backspace, Delete, Left, Right, Up, Down, Home, End };

struct InputEvent {
    enum class Kind {
        PointerMove,
        PointerDown,
        PointerUp,
        /// The pointer left the window, so nothing is hovered any more.
        PointerLeave,
        /// The press ends without a release, as when the application is paused.
        PointerCancel,
        Wheel,
        KeyDown,
        KeyUp,
        /// Typed, committed by an input method, or pasted.
        Text,
        /// What an input method has composed so far; it replaces the previous composition.
        Composition,
    };

    Kind kind;
    /// In screen units, for a move, a press and a release.
    Vec2 position{0};
    /// Notches away from the player.
    float wheel = 0;
    Key key = Key::None;
    std::string text;
};

/// The pointer and the keys as one frame sees them. Events queue up and are let in so that every edge can be polled in
/// exactly one frame, and a press never shares a frame with its release.
class Input : public ProcessWide<Input> {
public:
    static Vec2 PointerPosition() { return Current().m_position; }
    static bool PointerHeld() { return Current().m_isHeld; }
    static bool PointerPressed() { return Happened(InputEvent::Kind::PointerDown); }
    static bool PointerReleased() { return Happened(InputEvent::Kind::PointerUp); }
    static bool KeyPressed(Key key) { return Happened(InputEvent::Kind::KeyDown, key); }
    static bool KeyReleased(Key key) { return Happened(InputEvent::Kind::KeyUp, key); }

    /// Everything let in this frame, in order.
    static std::span<const InputEvent> Events() { return Current().m_thisFrame; }

    static void Post(InputEvent event) { Current().m_queue.push_back(std::move(event)); }

    /// For a screen of the system: while the handler's target exists, a release of the back key goes to the handler
    /// alone. The newest capture wins.
    static void CaptureBackKey(Handler handler) { Current().m_backCaptures.push_back(std::move(handler)); }

    void BeginFrame();

private:
    static bool Happened(InputEvent::Kind kind, Key key = Key::None);
    /// Answers whether the frame can take more after this event.
    bool Admit(InputEvent event);

    std::deque<InputEvent> m_queue;
    std::vector<InputEvent> m_thisFrame;
    std::vector<Handler> m_backCaptures;
    Vec2 m_position{0};
    bool m_isHeld = false;
};

}  // namespace zq
