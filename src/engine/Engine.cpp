/*
 * Owns the engine's services for as long as the engine lives and advances them one frame per Step,
 * in a fixed order.
 */
#include "engine/Engine.h"

#include "engine/audio/Mixer.h"
#include "engine/graphics/Fonts.h"
#include "engine/graphics/PictureCache.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Calendar.h"
#include "engine/scene/Dice.h"
#include "engine/scene/Input.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Screen.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/PointerRouter.h"

namespace zq {

// Members are built from the top down and destroyed from the bottom up, so the world comes last
// and goes first.
struct Engine::Services {
    explicit Services(std::string resourceFolder) : resources(std::move(resourceFolder)) {}

    Resources resources;
    Time time;
    Calendar calendar;
    Dice dice;
    Screen screen;
    Input input;
    PictureCache pictures;
    Fonts fonts;
    Mixer mixer;
    Physics physics;
    PointerRouter pointer;
    World world;
};

Engine::Engine(std::string resourceFolder) : m_services(std::make_unique<Services>(std::move(resourceFolder))) {}

Engine::~Engine() {
    // Shuts the world down while the other services still exist.
    m_services->world.Shutdown();
}

void Engine::Step() {
    Services& services = *m_services;
    services.time.BeginFrame();
    services.input.BeginFrame();
    // Routes the pointer after input has begun its frame and before the world steps.
    services.pointer.Route();
    services.physics.Step();
    services.world.Step();
    services.mixer.Step();
}

}  // namespace zq
