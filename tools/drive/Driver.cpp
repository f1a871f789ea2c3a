/*
 * Drives a game that has no window by posting input events and running steps itself. Presses,
 * moves, lifts, keys and text go through `Send`, which posts the event and runs a step, so the
 * game has handled the frame before the call returns; the waits are loops over the same `Step`.
 * `Step` decides whether the game runs, only its clock moves on, or nothing happens, and it holds
 * the pace when a network peer is involved. The constructor prepares the shared phone, network,
 * dice and calendar, and belongs before `Launch`.
 */
#include "drive/Driver.h"

#include <thread>

#include <fmt/core.h>

#include "base/Files.h"
#include "base/Numbers.h"
#include "device/Application.h"
#include "device/network/Network.h"
#include "engine/scene/Calendar.h"
#include "engine/scene/Dice.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "engine/ui/Painter.h"
#include "engine/ui/controls/TextField.h"
#include "engine/ui/layout/UiRoot.h"
#include "engine/ui/widgets/Panel.h"

namespace zq::drive {
namespace {

using device::Application;
using device::Network;
using Absence = Application::Absence;
using Kind = InputEvent::Kind;
using Clock = std::chrono::steady_clock;

/// Where a scene keeps its popups, if it has an object of this name.
constexpr std::string_view kPopupRoot = "PopupRoot";
// Only for a root built here; a scene's own `PopupRoot` keeps its depth.
constexpr int kDepthOfOpenedPopups = 100;

// At 60 steps a second, 1.5 seconds make 90 steps. Less than half a step rounds to 0, so a wait
// that short runs none.
int StepsIn(double seconds) {
    return RoundToInt(seconds * Time::kStepsPerSecond);
}

// The root is created under the name searched for, so the next popup in the scene finds it instead
// of building a second one.
Ref<SceneObject> PopupRoot() {
    if (const Ref<SceneObject> root = SceneObject::Find(kPopupRoot)) return root;
    const Ref<SceneObject> screen = SceneObject::Create("UI");
    screen->Add<UiRoot>();
    const Ref<SceneObject> root = SceneObject::Create(std::string(kPopupRoot), screen);
    root->Add<Panel>()->SetDepth(kDepthOfOpenedPopups);
    return root;
}

}  // namespace

Driver::Driver(const Options& options) : m_game(options.dataFolder), m_hasServer(!options.server.empty()) {
    device::Phone& phone = device::Phone::Current();
    phone.locale = options.locale;
    phone.edition = options.edition;
    phone.platform = options.platform;
    phone.isDevelopmentBuild = options.isTestBuild;

    // The override is read back to learn whether the address could be parsed. Going without a
    // server is allowed; only an address that was given and yields no override throws.
    Network::SetServerOverride(device::Endpoint::Parse(options.server));
    if (m_hasServer && !Network::ServerOverride()) throw std::invalid_argument("not HOST:PORT: " + options.server);
    Network::SetReachable(m_hasServer);
    if (options.seed) Dice::Seed(*options.seed);
    Calendar::Set(options.now.value_or(DateTime::SystemUtcNow()));
}

void Driver::Launch() {
    m_game.Launch();
}

void Driver::LoadScene(std::string_view name) {
    // Unqualified, the name would find this method and call it again without end.
    zq::LoadScene(name);
    Step();
}

Ref<SceneObject> Driver::Open(std::string_view templatePath) {
    const Ref<SceneObject> original = LoadTemplate(templatePath);
    const Ref<SceneObject> root = PopupRoot();
    const Ref<SceneObject> popup = original->Instantiate(root);
    popup->SetActive(true);
    if (const Ref<Panel> panel = popup->Get<Panel>()) {
        // The popup may keep a higher depth of its own. Otherwise it is lifted by 10 for each
        // child of the root: at a root depth of 100 with three children it gets 130.
        panel->SetDepth(std::max(panel->Depth(), Panel::DepthAt(*root) + 10 * root->ChildCount()));
    }
    Step();
    return popup;
}

// After an exit this returns at once, so waits still run out. While minimised the clock moves on
// but the game does not run, and there is no pacing.
void Driver::Step() {
    if (Application::ExitCode()) return;
    if (Application::IsAway(Absence::Minimised)) return Time::Skip(Time::kStep);
    KeepPaceWithPeers();
    m_game.Step();
}

void Driver::KeepPaceWithPeers() {
    // A step waits out its sixtieth of a second, unless the peer answers sooner and is no opponent.
    const auto due = m_stepStart + std::chrono::duration<double>(Time::kStep);
    if (Network::IsReachable() && Game::IsDuellingLive()) {
        std::this_thread::sleep_until(due);
    } else if (Network::IsReachable() && Game::IsAwaitingPeer()) {
        // The count was taken when the last step began, so an answer that came during that step
        // ends the wait at once.
        while (Clock::now() < due && Network::Arrivals() == m_arrivalsAtStepStart) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    // Taken after the wait, so a late step is not made up for by shorter ones.
    m_stepStart = Clock::now();
    m_arrivalsAtStepStart = Network::Arrivals();
}

void Driver::Wait(double seconds) {
    for (int steps = StepsIn(seconds); steps > 0; --steps) Step();
}

// The condition is tested before the first step and after the last. A limit of 0 tests it once and
// runs no step.
bool Driver::WaitUntil(const std::function<bool()>& condition, double limitSeconds) {
    for (int steps = StepsIn(limitSeconds); !condition(); --steps) {
        if (steps <= 0) return false;
        Step();
    }
    return true;
}

void Driver::Send(InputEvent event) {
    if (Application::IsAway(Absence::Minimised)) throw std::logic_error("the application is in the background");
    const bool isPress = event.kind == Kind::PointerDown || event.kind == Kind::KeyDown;
    // Only a press brings the player back from the browser; a move, a release or text does not.
    if (isPress) Application::Return(Absence::InBrowser);
    Input::Post(std::move(event));
    Step();
}

void Driver::Tap(Vec2 point) {
    Down(point);
    Up();
}

void Driver::Tap(std::string_view target) {
    const View view = Look();
    const View::Control* control = view.FindControl(target);
    if (!control) throw std::runtime_error(fmt::format("no control \"{}\" can be reached", target));
    Tap(control->rect.Centre());
}

void Driver::Down(Vec2 point) {
    Send({Kind::PointerDown, Flipped(point)});
}

void Driver::Move(Vec2 point) {
    Send({Kind::PointerMove, Flipped(point)});
}

void Driver::Up() {
    // A finger does not hover once it is lifted.
    Input::Post({Kind::PointerLeave});
    // The position is already in the screen's units, so it is not flipped as the points of `Down`
    // and `Move` are.
    Send({Kind::PointerUp, Input::PointerPosition()});
}

void Driver::Back() {
    Send({.kind = Kind::KeyDown, .key = Key::Back});
    Send({.kind = Kind::KeyUp, .key = Key::Back});
    // The game hands the key to its popups a frame late.
    Step();
}

void Driver::Type(std::string text) {
    if (!TextField::Focused()) throw std::runtime_error("no text field has the focus");
    Send({.kind = Kind::Text, .text = std::move(text)});
}

void Driver::Background() {
    Application::Leave(Absence::Minimised);
}

void Driver::Foreground() {
    Application::Return(Absence::Minimised);
    Application::Return(Absence::InBrowser);
}

void Driver::SetNetwork(bool on) {
    // Without a server in the options the network stays unreachable, even when switched on.
    Network::SetReachable(on && m_hasServer);
}

void Driver::Shot(const std::filesystem::path& file) const {
    WriteFile(file, CaptureScreen()->EncodePng(), Durability::Cached);
}

}  // namespace zq::drive
