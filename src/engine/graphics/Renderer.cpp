#include "engine/graphics/Renderer.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <string>
#include <string_view>

#include <SDL.h>

#include "base/Log.h"
#include "base/Text.h"
#include "engine/graphics/Bitmap.h"
#include "engine/graphics/Damage.h"
#include "engine/graphics/DisplayErrors.h"
#include "engine/graphics/DrawList.h"
#include "engine/graphics/Rasteriser.h"

namespace zq {

class Renderer::Backend {
public:
    virtual ~Backend() = default;
    virtual Vec2 WindowPixels() const = 0;
    /// `shown` is what the window shows now, or an empty list where that is not known.
    virtual void Draw(const DrawList& list, const DrawList& shown, SDL_Rect viewport) = 0;
};

namespace {

using SdlRenderer = std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)>;
using SdlTexture = std::unique_ptr<SDL_Texture, decltype([](SDL_Texture* texture) { SDL_DestroyTexture(texture); })>;

std::atomic<std::int64_t> g_framesDrawn = 0;

/// Beside a screen that does not fill the window.
constexpr SDL_Color kMargin{7, 8, 26, 255};

/// Keeps something for each texture that was drawn lately, and lets go of the rest.
template <class Kept>
class RecentTextures {
public:
    Kept& Touch(const TexturePtr& texture) {
        Entry& entry = m_entries[texture];
        entry.lastDraw = m_draw;
        return entry.kept;
    }

    void EndDraw() {
        constexpr int kDrawsKept = 120;
        ++m_draw;
        std::erase_if(m_entries, [this](const auto& entry) {
            const TexturePtr texture = entry.first.lock();
            const bool isStale = !texture || m_draw - entry.second.lastDraw > kDrawsKept;
            if (texture && isStale) texture->ReleasePixels();
            return isStale;
        });
    }

private:
    struct Entry {
        Kept kept{};
        std::int64_t lastDraw = 0;
    };

    std::map<std::weak_ptr<const Texture>, Entry, std::owner_less<>> m_entries;
    std::int64_t m_draw = 0;
};

class HardwareBackend final : public Renderer::Backend {
public:
    /// Null where there is no accelerated drawing, or where OpenGL draws on the processor, unless it was asked for.
    static std::unique_ptr<Backend> Open(SDL_Window& window) {
        // A driver that cannot load may leave the X server an error to report, which would end the game.
        const DisplayErrors errors(window);
        SdlRenderer renderer(SDL_CreateRenderer(&window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC),
                             SDL_DestroyRenderer);
        if (!renderer || errors.Any() || SDL_SetRenderDrawBlendMode(renderer.get(), Premultiplied()) != 0) {
            Log::Info("No accelerated drawing: {}", errors.Any() ? "the display refused it" : SDL_GetError());
            return nullptr;
        }
        const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
        const std::string processor = ProcessorDriver(*renderer);
        if (!processor.empty() && !(asked && *asked)) {
            Log::Info("OpenGL draws on the processor here ({}), and the game's own drawing is quicker", processor);
            return nullptr;
        }
        return std::make_unique<HardwareBackend>(std::move(renderer));
    }

    explicit HardwareBackend(SdlRenderer renderer) : m_renderer(std::move(renderer)) {}

    Vec2 WindowPixels() const override {
        int width = 0;
        int height = 0;
        SDL_GetRendererOutputSize(m_renderer.get(), &width, &height);
        return {width, height};
    }

    void Draw(const DrawList& list, const DrawList& /*shown*/, SDL_Rect viewport) override {
        SDL_Renderer* renderer = m_renderer.get();
        SDL_SetRenderDrawColor(renderer, kMargin.r, kMargin.g, kMargin.b, kMargin.a);
        SDL_RenderClear(renderer);
        const Color background = list.background * 255;
        SDL_SetRenderDrawColor(renderer, Uint8(background.r), Uint8(background.g), Uint8(background.b), 255);
        SDL_RenderFillRect(renderer, &viewport);

        const Vec2 scale = Vec2(viewport.w, -viewport.h) / list.size;
        const Vec2 bottomLeft(viewport.x, viewport.y + viewport.h);
        m_vertices.clear();
        for (const auto& [position, uv, r, g, b, a] : list.vertices) {
            const Vec2 pixel = bottomLeft + position * scale;
            m_vertices.push_back(
                {{pixel.x, pixel.y}, {r, g, b, a}, {std::clamp(uv.x, 0.0F, 1.0F), std::clamp(uv.y, 0.0F, 1.0F)}});
        }
        for (const auto& [texture, first, count] : list.batches) {
            // A batch uses one run of vertices, and SDL checks every vertex that it is given.
            const int firstVertex = list.indices[first];
            m_indices.clear();
            for (int index = first; index < first + count; ++index)
                m_indices.push_back(list.indices[index] - firstVertex);
            SDL_RenderGeometry(renderer, texture ? Upload(texture) : nullptr, &m_vertices[firstVertex],
                               m_indices.back() + 1, m_indices.data(), count);
        }
        SDL_RenderPresent(renderer);
        m_uploads.EndDraw();
    }

private:
    struct Uploaded {
        SdlTexture texture;
        int resolution = 0;
    };

    /// The name of OpenGL's driver where it is one of Mesa's that draw on the processor, empty otherwise.
    static std::string ProcessorDriver(SDL_Renderer& renderer) {
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(&renderer, &info) != 0 || !std::string_view(info.name).starts_with("opengl")) return {};
        using GetString = const unsigned char* (*)(unsigned);
        const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        constexpr unsigned kRendererName = 0x1F01;
        const unsigned char* answer = getString ? getString(kRendererName) : nullptr;
        if (!answer) return {};
        std::string name(reinterpret_cast<const char*>(answer));
        const std::string lower = ToLower(name);
        for (const std::string_view driver : {"llvmpipe", "softpipe", "swrast", "software rasterizer"}) {
            if (lower.find(driver) != std::string::npos) return name;
        }
        return {};
    }

    static SDL_BlendMode Premultiplied() {
        return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                          SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                          SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    }

    SDL_Texture* Upload(const TexturePtr& texture) {
        Uploaded& uploaded = m_uploads.Touch(texture);
        if (uploaded.resolution != texture->Resolution()) {
            const std::shared_ptr<const Bitmap> bitmap = texture->Pixels();
            uploaded = {SdlTexture(SDL_CreateTexture(m_renderer.get(), SDL_PIXELFORMAT_ARGB8888,
                                                     SDL_TEXTUREACCESS_STATIC, bitmap->width, bitmap->height)),
                        texture->Resolution()};
            SDL_UpdateTexture(uploaded.texture.get(), nullptr, bitmap->pixels.data(), bitmap->width * 4);
            SDL_SetTextureBlendMode(uploaded.texture.get(), Premultiplied());
            SDL_SetTextureScaleMode(uploaded.texture.get(), SDL_ScaleModeLinear);
            texture->ReleasePixels();
        }
        return uploaded.texture.get();
    }

    SdlRenderer m_renderer;
    RecentTextures<Uploaded> m_uploads;
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
};

/// SDL's own software renderer neither filters nor blends premultiplied colour, so this one draws by itself.
class SoftwareBackend final : public Renderer::Backend {
public:
    explicit SoftwareBackend(SDL_Window& window) : m_window(window) {}

    Vec2 WindowPixels() const override {
        const SDL_Surface* surface = SDL_GetWindowSurface(&m_window);
        return surface ? Vec2(surface->w, surface->h) : Vec2(0);
    }

    /// Draws again only what changed since the frame shown, and shows only that.
    void Draw(const DrawList& list, const DrawList& shown, SDL_Rect viewport) override {
        SDL_Surface* surface = SDL_GetWindowSurface(&m_window);
        if (!surface) return;
        // A list that is not comparable is the sign of an invalidated window, whose margins must be drawn again too.
        const bool isWhole = m_frame.width != viewport.w || m_frame.height != viewport.h || surface != m_surface ||
                             viewport.x != m_viewport.x || viewport.y != m_viewport.y || shown.size != list.size ||
                             shown.background != list.background;
        if (m_frame.width != viewport.w || m_frame.height != viewport.h) m_frame = Bitmap(viewport.w, viewport.h);
        m_surface = surface;
        m_viewport = viewport;
        const std::vector<PixelArea> areas = isWhole ? std::vector{PixelArea{0, 0, viewport.w, viewport.h}}
                                                     : ChangedAreas(shown, list, viewport.w, viewport.h);
        KeepUnder(list, isWhole ? 0 : SameTriangles(shown, list));
        Rasterise(list, m_frame, areas, {.from = m_underCount, .under = m_underCount > 0 ? &m_under : nullptr});
        for (const DrawList::Batch& batch : list.batches) {
            if (batch.texture) m_drawn.Touch(batch.texture);
        }
        m_drawn.EndDraw();

        const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> frame(
            SDL_CreateRGBSurfaceWithFormatFrom(m_frame.pixels.data(), m_frame.width, m_frame.height, 32,
                                               m_frame.width * 4, SDL_PIXELFORMAT_RGB888),
            SDL_FreeSurface);
        if (!frame) return;
        if (isWhole) {
            SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, kMargin.r, kMargin.g, kMargin.b));
            SDL_BlitSurface(frame.get(), nullptr, surface, &viewport);
            SDL_UpdateWindowSurface(&m_window);
            return;
        }
        m_changed.clear();
        for (const PixelArea& area : areas) {
            SDL_Rect from{area.left, area.top, area.right - area.left, area.bottom - area.top};
            SDL_Rect to{viewport.x + area.left, viewport.y + area.top, from.w, from.h};
            m_changed.push_back(to);
            SDL_BlitSurface(frame.get(), &from, surface, &to);
        }
        if (!m_changed.empty())
            SDL_UpdateWindowSurfaceRects(&m_window, m_changed.data(), static_cast<int>(m_changed.size()));
    }

private:
    /// Keeps a picture of the triangles that every frame has begun with for a while, so that what changes over them
    /// is drawn on it, and they are not drawn again.
    void KeepUnder(const DrawList& list, std::size_t same) {
        constexpr int kSteadyFrames = 10;
        if (same < m_underCount) m_underCount = 0;
        m_steadyFrames = same == m_lastSame ? m_steadyFrames + 1 : 0;
        m_lastSame = same;
        if (same == m_underCount || m_steadyFrames < kSteadyFrames) return;
        if (m_under.width != m_frame.width || m_under.height != m_frame.height)
            m_under = Bitmap(m_frame.width, m_frame.height);
        const PixelArea whole{0, 0, m_under.width, m_under.height};
        Rasterise(list, m_under, std::span(&whole, 1), {.to = same});
        m_underCount = same;
    }

    SDL_Window& m_window;
    /// The first `m_underCount` triangles of the list shown, drawn on its background.
    Bitmap m_under;
    std::size_t m_underCount = 0;
    std::size_t m_lastSame = 0;
    int m_steadyFrames = 0;
    /// What the frame was last shown on, and where.
    const SDL_Surface* m_surface = nullptr;
    SDL_Rect m_viewport{};
    std::vector<SDL_Rect> m_changed;
    Bitmap m_frame;
    RecentTextures<bool> m_drawn;
};

}  // namespace

Renderer::Renderer(SDL_Window& window, Method method) : m_shown(std::make_unique<DrawList>()) {
    // Otherwise SDL may put the window's pixels through OpenGL on their way, however OpenGL draws. Set before any
    // renderer is tried, as one that fails may leave the window its surface.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool isSoftwareAsked = asked && std::string_view(asked) == "software";
    if (method == Method::Best && !isSoftwareAsked) m_backend = HardwareBackend::Open(window);
    if (!m_backend) {
        Log::Info("Drawing in software");
        m_backend = std::make_unique<SoftwareBackend>(window);
    }
}

Renderer::~Renderer() = default;

bool Renderer::Present(const DrawList& list) {
    if (list == *m_shown) return false;
    const Rect viewport = Viewport(list.size);
    // Asked this way round, so that a size that is not a number fails too.
    const bool isVisible = viewport.Size().x >= 1 && viewport.Size().y >= 1;
    if (!isVisible) return false;

    const auto whole = [](float pixels) { return static_cast<int>(pixels); };
    m_backend->Draw(list, *m_shown,
                    {whole(viewport.min.x), whole(viewport.min.y), whole(viewport.Size().x), whole(viewport.Size().y)});
    *m_shown = list;
    ++g_framesDrawn;
    return true;
}

std::int64_t Renderer::FramesDrawn() {
    return g_framesDrawn;
}

void Renderer::Invalidate() {
    *m_shown = {};
}

Rect Renderer::Viewport(Vec2 screenSize) const {
    const Vec2 window = WindowPixels();
    const Vec2 exact = screenSize * std::min(window.x / screenSize.x, window.y / screenSize.y);
    const Vec2 size(std::round(exact.x), std::round(exact.y));
    const Vec2 corner(std::floor((window.x - size.x) / 2), std::floor((window.y - size.y) / 2));
    return {corner, corner + size};
}

Vec2 Renderer::WindowPixels() const {
    return m_backend->WindowPixels();
}

}  // namespace zq
