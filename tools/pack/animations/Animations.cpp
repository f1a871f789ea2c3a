// content/animations/ into ".spb" files and their textures; see docs/animations.md.

#include <algorithm>

#include "base/Numbers.h"
#include "pack/Art.h"
#include "pack/Packers.h"
#include "pack/animations/AnimationFile.h"

namespace zq::pack {
namespace {

// Used only when the first animation gives no `id`; a later one without an `id` takes the id
// before it plus 1. Entries with no id, id 50 and no id become 40001, 50 and 51.
constexpr int kFirstAnimationId = 40001;
constexpr int kDefaultFps = 60;
// Ten minutes at the default 60 frames a second. Baking samples the motion at each frame, so this
// also bounds the work for one layer.
constexpr int kMostFrames = 36'000;

// A source without sheets gives an empty list, so callers can loop over the result without asking
// first.
Value::List SheetsOf(const Value& source) {
    const Value* sheets = source.Find("sheets");
    return sheets ? sheets->Items() : Value::List();
}

/// One scope for each turn of the entry's `each`, with its `let` added.
std::vector<Scope> Turns(const Value& entry, const Scope& outer) {
    std::vector<Scope> turns = Variants(entry, outer);
    if (const Value* names = entry.Find("let")) {
        for (Scope& turn : turns) turn.SetAll(*names);
    }
    return turns;
}

/// The keys of a layer that tell how it moves, with their names filled in.
Value MotionOf(const Value& layer, const Scope& scope) {
    Value::Map entries;
    for (const auto& [key, value] : layer.Entries()) {
        if (Motion::IsKey(key)) {
            entries.emplace_back(key, scope.Fill(value));
        } else if (key != "picture" && key != "layers" && key != "each" && key != "let") {
            // The four keys named above are read by `AddLayers` and `Turns`. A new layer key has
            // to be known here or to `Motion::IsKey`, or sources that use it are refused.
            throw ContentError(Value(key, value.Where()), "a layer has no such key");
        }
    }
    return Value(std::move(entries), layer.Where());
}

/// Makes one packaged file from a source.
class Builder {
public:
    // The source and scope are kept by reference and must outlive the builder. The source's own
    // pictures are listed before those of its sheets, and `Use` takes the first match, so an own
    // picture hides a sheet's drawing of the same name, and an earlier sheet wins over a later
    // one.
    Builder(const Sources& sources, const Value& source, const Scope& scope) : m_source(source), m_scope(scope) {
        if (source.Find("pictures")) m_known = ReadSheet(source, scope);
        for (const Value& sheet : SheetsOf(source)) {
            const std::string folder = std::filesystem::path(sheet.Text()).parent_path();
            for (Drawing& drawing : ReadDrawings(sources, sheet.Text(), folder, scope)) {
                m_known.push_back(std::move(drawing));
            }
        }
    }

    // The animations have to come first: adding their layers fills `m_used`, which is then packed.
    // Call it once for each builder, since `m_file` and `m_used` only grow.
    Files Build(const std::string& name) {
        for (const auto& [key, entry] : m_source["animations"].Entries()) {
            for (const Scope& turn : Turns(entry, m_scope)) AddAnimation(Value(key, entry.Where()), entry, turn);
        }
        if (const Value* settings = m_source.Find("settings")) m_file.settings = m_scope.Fill(*settings).Entries();

        const PackedPages packed = PackPages(m_used);
        if (packed.pages.size() > 1) throw ContentError(m_source["animations"], "the pictures overflow one texture");
        // Relies on the places having the order of `m_used`. `AddModule` appends one module a
        // time, so the current size is the index of the next picture, and the indices that `Use`
        // gave to the layers stay right.
        for (const PackedPages::Place& place : packed.places) AddModule(m_used[m_file.modules.size()].name, place);
        const PackedPages::Page& page = packed.pages.front();
        // The file stores the texture's bare name: for the name "a/b" it is "b.png", while the
        // texture itself goes to "tirnel/a/b.png".
        m_file.imageName = std::filesystem::path(name).filename().string() + ".png";
        m_file.imageWidth = page.width;
        m_file.imageHeight = page.height;

        const std::string path = "tirnel/" + name;
        return {{path + ".spb", m_file.Encode()}, {path + ".png", page.png}, {path + "@2x.png", page.png2x}};
    }

private:
    void AddAnimation(const Value& name, const Value& entry, const Scope& scope) {
        const auto number = [&](std::string_view key, int fallback) {
            return entry.Find(key) ? scope.Fill(entry[key]).Int() : fallback;
        };
        std::vector<AnimationFile::Animation>& animations = m_file.animations;
        const int id = number("id", animations.empty() ? kFirstAnimationId : SaturatingAdd(animations.back().id, 1));
        // An entry that `each` repeats with a fixed `id` fails here on its second turn.
        if (std::any_of(animations.begin(), animations.end(), [id](const auto& other) { return other.id == id; })) {
            throw ContentError(name, "another animation has the same id");
        }
        const int fps = number("fps", kDefaultFps);
        const Value length = scope.Fill(entry["length"]);
        // The length is in seconds: 0.5 at 60 frames a second makes 30 the last frame. Frame 0
        // counts too, so 31 frames are sampled.
        const int lastFrame = RoundToInt(static_cast<double>(length.Float()) * fps);
        if (fps < 1 || lastFrame < 1 || lastFrame > kMostFrames)
            throw ContentError(length, "too few or too many frames");

        // Pushed before its layers are read, because `AddLayers` appends to the last animation.
        animations.push_back({id, scope.Fill(name).Text(), fps});
        AddLayers(entry["layers"], scope, nullptr, lastFrame);
    }

    // Flattens nested groups: a group leaves no entry of its own, but each picture inside is baked
    // with the group's motion applied. Layers are appended in source order, a layer's own picture
    // before its inner layers. The recursion adds no animations, so the reference to the last one
    // stays valid.
    void AddLayers(const Value& layers, const Scope& scope, const Motion* group, int lastFrame) {
        AnimationFile::Animation& animation = m_file.animations.back();
        for (const Value& layer : layers.Items()) {
            const Value* picture = layer.Find("picture");
            const Value* inner = layer.Find("layers");
            if (!picture && !inner) throw ContentError(layer, "a layer needs a picture or layers");
            for (const Scope& turn : Turns(layer, scope)) {
                // Inner motions point to this one. It lives until the recursion below has
                // returned, and by then they are baked into plain keyframes.
                const Motion motion(MotionOf(layer, turn), animation.fps, group);
                if (picture) animation.layers.push_back({Use(turn.Fill(*picture)), Bake(motion, lastFrame)});
                if (inner) AddLayers(*inner, turn, &motion, lastFrame);
            }
        }
    }

    /// The index of a picture's module. Pictures that no layer uses are not packed.
    int Use(const Value& name) {
        const auto isNamed = [&](const Drawing& drawing) { return drawing.name == name.Text(); };
        // For a picture not used yet this is the size of `m_used`, which is the index it gets when
        // pushed below. With two pictures in use, a third gets 2.
        const auto index = static_cast<int>(std::find_if(m_used.begin(), m_used.end(), isNamed) - m_used.begin());
        if (index < std::ssize(m_used)) return index;

        const auto known = std::find_if(m_known.begin(), m_known.end(), isNamed);
        if (known == m_known.end()) throw ContentError(name, "no such picture");
        m_used.push_back(*known);
        return index;
    }

    void AddModule(const std::string& name, const PackedPages::Place& place) {
        // Without a given pivot it is the middle, rounded down: a width of 5 gives 2. Given pivots
        // are filled from the file's scope, not from the turn of an animation or layer.
        AnimationFile::Module module{place.x, place.y, place.width, place.height, place.width / 2, place.height / 2};
        const Value* pivots = m_source.Find("pivots");
        if (const Value* given = pivots ? pivots->Find(name) : nullptr) {
            const Value pivot = m_scope.Fill(*given);
            if (pivot.Items().size() != 2) throw ContentError(pivot, "expected [x, y]");
            module.pivotX = pivot.Items()[0].Int();
            module.pivotY = pivot.Items()[1].Int();
        }
        m_file.modules.push_back(module);
    }

    const Value& m_source;
    const Scope& m_scope;
    std::vector<Drawing> m_known;
    std::vector<Drawing> m_used;
    AnimationFile m_file;
};

// A source with `each` makes one set of files for each turn and names them by its `name`; another
// takes its name from its path. Each turn needs a new `Builder`, as a builder gathers the content
// of one file.
Files MakeAnimations(const Sources& sources, const std::string& file) {
    const Value source = sources.ReadYaml(file);
    const Scope theme = Scope::Theme(sources);
    Files files;
    for (const Scope& turn : Turns(source, theme)) {
        const std::string name =
            source.Find("each") ? turn.Fill(source["name"]).Text() : NameWithin(file, "animations");
        files.merge(Builder(sources, source, turn).Build(name));
    }
    return files;
}

}  // namespace

void PlanAnimations(Plan& plan) {
    const Sources& sources = plan.sources;
    for (const std::string& file : sources.List("animations", ".yaml")) {
        std::vector<std::string> inputs{file, Scope::kThemeFile};
        // The sheets are listed as inputs because the job reads them as well. Their paths are
        // taken as written, here and in `Builder`, so they cannot depend on `each` or `let`.
        for (const Value& sheet : SheetsOf(sources.ReadYaml(file))) inputs.push_back(sheet.Text());
        // The job holds the sources by reference, so they must outlive the plan's jobs; the file
        // name is copied because the loop variable ends first.
        plan.jobs.push_back({file, inputs, [&sources, file] { return MakeAnimations(sources, file); }});
    }
}

}  // namespace zq::pack
