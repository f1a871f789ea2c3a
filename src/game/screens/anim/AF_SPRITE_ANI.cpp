/*
 * Loads an animation file, selects one of its animations and runs the clock that decides which
 * frame is drawn. Rendering ties this together: it compares the public settings with their `_back`
 * copies, applies those that differ, builds the mesh and only then steps the clock. The file comes
 * before the animation because loading it selects one anew. The mesh lives in a widget on the same
 * object, which SetNgui exchanges for the other kind when asked.
 */
#include "game/screens/anim/AF_SPRITE_ANI.h"

#include "base/Log.h"
#include "engine/scene/Schema.h"
#include "engine/scene/Time.h"
#include "game/screens/anim/AF_NGUI.h"
#include "game/screens/anim/AF_STM.h"

namespace zq {
namespace {

void LogAbsent(std::string_view path) {
    Log::Error("Tirnel 바이너리 빌드 파일이 없음 : {}", path);
}

/// An animation without a length stays at its start.
float Wrapped(float seconds, float length) {
    if (length <= 0) return 0;
    // The remainder keeps the sign of `seconds`: with a length of 2, 2.5 gives 0.5, while -0.5
    // stays -0.5 and is lifted to 1.5.
    const float rest = std::fmod(seconds, length);
    return rest < 0 ? rest + length : rest;
}

}  // namespace

ZQ_BEHAVIOUR(AF_SPRITE_ANI);

void AF_SPRITE_ANI::Describe(Schema<AF_SPRITE_ANI>& schema) {
    schema.Field("m_mesh_name", &AF_SPRITE_ANI::ReadFileName);
    schema.Field(ZQ_MEMBER(m_visual_id));
    schema.Field(ZQ_MEMBER(m_visual_name));
    schema.Field(ZQ_MEMBER(m_isLoop));
    schema.Field(ZQ_MEMBER(m_isPause));
    schema.Field(ZQ_MEMBER(m_isAutoUpdate));
    schema.Field(ZQ_MEMBER(m_isNextAuto));
    schema.Field(ZQ_MEMBER(m_next_visual_id));
    schema.Field(ZQ_MEMBER(m_next_visual_name));
    schema.Field(ZQ_MEMBER(m_Color));
    schema.Field(ZQ_MEMBER(m_isNGUI));
    schema.Field(ZQ_MEMBER(m_FrameEasing));
    schema.Handler("SetAnimation", static_cast<void (AF_SPRITE_ANI::*)(std::string)>(&AF_SPRITE_ANI::SetAnimation));
}

void AF_SPRITE_ANI::ReadFileName(const FieldSource& source) {
    ReadField(source, m_mesh_name);
    // The name is looked up without its extension, so "a/b.spb" is sought as "a/b". An empty name
    // is accepted and means no file.
    if (!m_mesh_name.empty() && !AF_SPRITE_DATA::Exists(m_mesh_name.substr(0, m_mesh_name.find('.')))) {
        throw ContentError(source.Content(), "no such animation file");
    }
}

void AF_SPRITE_ANI::OnCreate() {
    // Called outright because Rendering reacts only to a difference, and a player with `m_isNGUI`
    // false starts out equal to its copy.
    SetNgui(m_isNGUI);
    Rendering(true);
}

void AF_SPRITE_ANI::Rendering(bool isDelta) {
    if (m_mesh_name != m_mesh_name_back) LoadSprite(m_mesh_name);
    if (m_isNGUI != m_isNGUI_back) SetNgui(m_isNGUI);
    // A successful SetVisual also rewrites the id and its copy, so if both name and id were
    // assigned since the last call, the name wins and the next test finds no difference.
    if (m_visual_name != m_visual_name_back) SetVisual(m_visual_name);
    if (m_visual_id != m_visual_id_back) SetVisualID(m_visual_id);
    if (IsEmpty() || !HasAnimation()) return;

    GetList_Render();
    if (isDelta && m_isAutoUpdate && !m_isPause) StepClock(Time::Delta());
}

// The file.

void AF_SPRITE_ANI::SetSprite(std::string path) {
    m_mesh_name = std::move(path);
    LoadSprite(m_mesh_name);
}

void AF_SPRITE_ANI::LoadSprite(const std::string& path) {
    // The guard looks at `m_mesh_name` and not at `path`, so the member has to be assigned first,
    // as SetSprite does.
    if (m_mesh_name_back == m_mesh_name) return;
    Init();
    if (path.empty()) return;

    // The mesh and the selection still belong to the former file. Dropping them first means that
    // an absent file leaves nothing on show.
    OwnMesh() = {};
    m_nowAnimation.reset();
    m_ResData = AF_STM::I().GetResource_Sprite(*this, path);
    if (m_ResData) {
        AdoptFile(path);
    } else {
        LogAbsent(path);
    }
    // Recorded after a failure too, so the same name is not loaded again until NeedFile clears the
    // record.
    m_mesh_name_back = m_mesh_name;
}

void AF_SPRITE_ANI::AdoptFile(const std::string& path) {
    // Without a slash, npos plus 1 wraps to 0 and the folder is empty; "a/b.spb" gives "a/".
    const std::string folder = path.substr(0, path.rfind('/') + 1);
    m_ResTexture = AF_STM::I().GetResource_Texture(*this, folder + m_ResData->img_Name);

    aniIds.clear();
    aniNames.clear();
    for (const auto& [id, animation] : m_ResData->animations_id) aniIds.push_back(id);
    for (const auto& [name, id] : m_ResData->animations_name) aniNames.push_back(name);

    if (m_visual_name.empty()) {
        SetVisualID(m_visual_id);
    } else {
        SetVisual(m_visual_name);
    }
}

bool AF_SPRITE_ANI::NeedFile() {
    if (IsEmpty()) {
        // Clearing the record gets a name that failed before past the guard in LoadSprite. An
        // empty name equals the cleared record, so nothing is loaded for it.
        m_mesh_name_back.clear();
        LoadSprite(m_mesh_name);
    }
    if (IsEmpty()) LogAbsent(m_mesh_name);
    return !IsEmpty();
}

std::vector<std::string> AF_SPRITE_ANI::GetScript_List() const {
    std::vector<std::string> keys;
    if (IsEmpty()) return keys;
    for (const auto& [key, value] : m_ResData->script_name) keys.push_back(key);
    return keys;
}

std::optional<std::string> AF_SPRITE_ANI::GetScript(std::string_view key) const {
    const std::string* value = IsEmpty() ? nullptr : m_ResData->script_name.Find(key);
    return value ? std::optional(*value) : std::nullopt;
}

// The choice of animation.

void AF_SPRITE_ANI::SetAnimation(int id) {
    Init();
    m_visual_id = id;
    Rendering(false);
}

void AF_SPRITE_ANI::SetAnimation(std::string name) {
    Init();
    m_visual_name = std::move(name);
    Rendering(false);
}

bool AF_SPRITE_ANI::SetVisual(const std::string& name) {
    if (!NeedFile() || m_ResData->animations_name.empty()) return false;
    const int* id = m_ResData->animations_name.Find(name);
    // An unknown name falls back to the first entry of the name table, and SetVisualID then
    // replaces `m_visual_name` with the name of what was really selected.
    return SetVisualID(id ? *id : m_ResData->animations_name.begin()->second);
}

bool AF_SPRITE_ANI::SetVisualID(int id) {
    if (!NeedFile() || m_ResData->animations_id.empty()) return false;
    ANIMATION* animation = m_ResData->animations_id.Find(id);
    m_nowAnimation = {m_ResData, animation ? animation : &m_ResData->animations_id.begin()->second};
    // Settings and copies both take the values of the animation found, so a missing id is
    // corrected once and Rendering does not select again for it.
    m_visual_name = m_visual_name_back = m_nowAnimation->DESC;
    m_visual_id = m_visual_id_back = m_nowAnimation->ID;
    m_NowSlots.clear();
    m_NowEvents.clear();
    m_isMeshReset = true;
    return true;
}

void AF_SPRITE_ANI::SetNextAnimation(int id) {
    m_next_visual_id = id;
    if (IsEmpty()) return;
    const ANIMATION* animation = m_ResData->animations_id.Find(id);
    // An unknown id leaves the name empty, and StepClock does not switch to it.
    m_next_visual_name = animation ? animation->DESC : "";
}

void AF_SPRITE_ANI::SetNextAnimation(std::string name) {
    m_next_visual_name = std::move(name);
    if (IsEmpty()) return;
    const int* id = m_ResData->animations_name.Find(m_next_visual_name);
    m_next_visual_id = id ? *id : 0;
}

AF_SPRITE_DATA::ANIMATION& AF_SPRITE_ANI::Selected() const {
    if (!m_nowAnimation) throw std::logic_error("no animation is selected");
    return *m_nowAnimation;
}

// The clock.

void AF_SPRITE_ANI::Init() {
    m_dt = 0;
    m_isPause = false;
    m_dtChange = true;
}

void AF_SPRITE_ANI::SetFrame(float frame) {
    // At 30 frames per second, frame 45 becomes 1.5 seconds. Unlike SetTime, this does not wrap
    // into the length; the build wraps the frame instead.
    const float seconds = GetFps() > 0 ? frame / static_cast<float>(GetFps()) : 0;
    // Added to the flag rather than assigned, so that repeating the same frame does not cancel a
    // change that is still to be built.
    m_dtChange |= seconds != m_dt;
    m_dt = seconds;
}

int AF_SPRITE_ANI::GetFrameNum() const {
    return TruncateToInt(GetFrameFloat());
}

float AF_SPRITE_ANI::GetFrameFloat() const {
    return m_dt * static_cast<float>(GetFps());
}

bool AF_SPRITE_ANI::SetTime(float seconds) {
    m_dt = Wrapped(seconds, GetMaxTime());
    m_dtChange = true;
    return true;
}

float AF_SPRITE_ANI::GetMaxTime() const {
    return GetFps() > 0 ? static_cast<float>(GetMaxFrame()) / static_cast<float>(GetFps()) : 0;
}

void AF_SPRITE_ANI::StepClock(float seconds) {
    const float length = GetMaxTime();
    if (length <= 0) return;

    // The end counts only when this step crosses it. With a length of 2, a clock at 1.9 and a step
    // of 0.2 reach 2.1, which ends the animation; a looping one goes on at 0.1. A clock that
    // SetFrame put past the end wraps without a report.
    if (m_dt < length && m_dt + seconds >= length) {
        if (m_isNextAuto) {
            // This restarts the clock at 0, so the time by which the step overshot is dropped.
            if (m_ResData->animations_id.Contains(m_next_visual_id)) SetAnimation(m_next_visual_id);
            // Cleared before the report, so that a listener can arrange a further animation
            // without having its request undone.
            m_isNextAuto = false;
            return ReportEnd();
        }
        if (!m_isLoop) {
            // Paused before the report, so that a listener that calls SetAnimation leaves the
            // player running.
            m_isPause = true;
            return ReportEnd();
        }
        ReportEnd();
    }
    m_dt = Wrapped(m_dt + seconds, length);
    m_dtChange = true;
}

void AF_SPRITE_ANI::ReportEnd() const {
    // Copies, since the listener may replace itself or choose another animation.
    if (const auto listener = m_onAnimationLastFrame) listener(std::string(m_visual_name));
}

// The widget.

void AF_SPRITE_ANI::SetNgui(bool isNgui) {
    m_isNGUI = m_isNGUI_back = isNgui;
    if (!m_holder) m_holder = Get<MeshWidget>();
    const Ref<MeshWidget> former = m_holder;
    // A widget of the right kind is kept. With none at all there is no early return, since one
    // must be made.
    if (former && static_cast<bool>(former.As<AF_NGUI>()) == isNgui) return;

    m_holder = isNgui ? Ref<MeshWidget>(Object().Add<AF_NGUI>()) : Object().Add<MeshWidget>();
    if (!former) return;
    // The mesh moves across before the old widget goes, because GetList_Render would not build it
    // again while clock and tint are unchanged.
    m_holder->mesh = std::move(former->mesh);
    former->SetEnabled(false);
    former->Remove();
}

void AF_SPRITE_ANI::SetDepth(int depth) {
    // With a plain MeshWidget the depth is dropped, and it is not remembered for a later change to
    // AF_NGUI.
    if (const Ref<AF_NGUI> bridge = Get<AF_NGUI>()) bridge->SetDepth(depth);
}

Mesh& AF_SPRITE_ANI::OwnMesh() {
    // An inactive player can be given its animation before it has been created.
    if (!m_holder) SetNgui(m_isNGUI);
    return m_holder->mesh;
}

}  // namespace zq
