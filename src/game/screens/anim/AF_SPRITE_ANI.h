#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/graphics/Mesh.h"
#include "engine/scene/Behaviour.h"
#include "game/screens/anim/AF_SPRITE_DATA.h"

namespace zq {

class MeshWidget;

/// Plays one animation of an animation file on its object, in scaled time. One pixel of the file is one unit there.
///
/// The public fields may be assigned at any time, and take effect at the next `Rendering`. Choosing an animation that
/// way keeps the clock, whereas `SetAnimation` restarts it. What the file lacks is replaced by its first animation.
class AF_SPRITE_ANI : public Behaviour {
public:
    using TICK = AF_SPRITE_DATA::TICK;

    /// The public settings below; handlers: SetAnimation (by name).
    static void Describe(Schema<AF_SPRITE_ANI>& schema);

    // The file.

    void SetSprite(std::string path);
    /// Does nothing while `m_mesh_name` is what was loaded last.
    void LoadSprite(const std::string& path);
    bool IsEmpty() const { return !m_ResData; }
    TexturePtr GetTexture() const { return m_ResTexture; }
    const std::vector<int>& Get_AniIDs() const { return aniIds; }
    const std::vector<std::string>& Get_AniNAMEs() const { return aniNames; }
    /// The file's text settings.
    std::vector<std::string> GetScript_List() const;
    std::optional<std::string> GetScript(std::string_view key) const;

    // The choice of animation.

    void SetAnimation(int id);
    void SetAnimation(std::string name);
    /// These keep the clock, and answer whether an animation is now selected.
    bool SetVisual(const std::string& name);
    bool SetVisualID(int id);
    bool HasAnimation() const { return m_nowAnimation != nullptr; }
    int GetAnimationID() const { return m_visual_id; }
    const std::string& GetAnimationName() const { return m_visual_name; }

    /// Only followed while `m_isNextAuto` is set. One that the loaded file lacks is never switched to.
    void SetNextAnimation(int id);
    void SetNextAnimation(std::string name);
    int GetNextAnimationID() const { return m_next_visual_id; }
    const std::string& GetNextAnimationName() const { return m_next_visual_name; }

    // The clock. Whatever needs the rate or the length throws while no animation is selected.

    /// Back to the start, unpaused.
    void Init();
    void SetFrame(float frame);
    int GetFrameNum() const;
    float GetFrameFloat() const;
    int GetMaxFrame() const { return Selected().MAX_FRAME; }
    int GetFps() const { return Selected().FPS; }
    /// For every player of the file.
    void SetFps(int fps) { Selected().FPS = fps; }
    /// Wraps into the length, also from below.
    bool SetTime(float seconds);
    float GetTime() const { return m_dt; }
    float GetMaxTime() const;

    // Drawing.

    /// Whether an `AF_NGUI` shows the mesh, or a bare `MeshWidget`.
    void SetNgui(bool isNgui);
    void SetDepth(int depth);
    /// Applies what has changed and builds the present frame. With `isDelta`, the clock then moves on by one frame.
    void Rendering(bool isDelta);
    /// Builds the mesh, unless neither the clock nor the tint has changed since the last build.
    void GetList_Render();
    void GetList_Render(float frame);
    /// Has the next build start from fresh layer states.
    void ForceBuild() { m_isMeshReset = true; }

    // The points of that id which the last build showed, in layer order.

    bool Get_EventPos(int id, TICK& tick) const;
    bool Get_SlotPos(int id, Vec2& position) const;
    std::vector<Vec2> Get_SlotPos(int id) const;

    /// Cuts a number to four decimals, forgiving a shortfall in the fifth.
    static float FLOAT(float value);

    /// With or without ".spb".
    std::string m_mesh_name;
    /// 0 is the file's first animation.
    int m_visual_id = 0;
    /// When a file is loaded, a name wins over the id.
    std::string m_visual_name;
    bool m_isLoop = true;
    /// Also set when an animation that does not loop has ended. Its clock then stays just short of the end.
    bool m_isPause = false;
    bool m_isAutoUpdate = true;
    /// Switches to the next animation at the end of this one, once.
    bool m_isNextAuto = false;
    int m_next_visual_id = 0;
    std::string m_next_visual_name;
    /// Hears of each end, with the name of the animation that is selected by then.
    std::function<void(const std::string&)> m_onAnimationLastFrame;
    Color m_Color;
    bool m_isNGUI = false;
    /// Without it, each keyframe holds until the next.
    bool m_FrameEasing = true;
    /// Modules to draw in place of others.
    std::map<int, int> m_Replace_Module;

    std::shared_ptr<AF_SPRITE_DATA> m_ResData;
    /// The keys under which `AF_STM` keeps the file and its texture.
    std::string m_path_spb;
    std::string m_path_png;
    /// The state of each layer at the last build.
    std::vector<TICK> m_RateTicks;

private:
    using ANIMATION = AF_SPRITE_DATA::ANIMATION;

    void OnCreate() override;
    void OnFrame() override { Rendering(true); }

    void ReadFileName(const FieldSource& source);
    void AdoptFile(const std::string& path);
    /// Tries again to load a file that was absent.
    bool NeedFile();
    ANIMATION& Selected() const;
    Mesh& OwnMesh();

    void StepClock(float seconds);
    void ReportEnd() const;

    void BuildLayer(std::size_t index, float frame, Mesh& mesh);
    /// The module that a flip-book shows `over` frames after its keyframe.
    int Check_FrameAni(const TICK& tick, int moduleId, std::int64_t over) const;
    std::vector<TICK> PointsOf(const std::vector<std::size_t>& shown, int id) const;

    TexturePtr m_ResTexture;
    /// Points into `m_ResData`, and shares it.
    std::shared_ptr<ANIMATION> m_nowAnimation;
    std::vector<int> aniIds;
    std::vector<std::string> aniNames;
    Ref<MeshWidget> m_holder;
    /// Seconds since frame 0.
    float m_dt = 0;
    bool m_dtChange = false;
    bool m_isMeshReset = true;
    std::vector<std::size_t> m_NowSlots;
    std::vector<std::size_t> m_NowEvents;

    // The settings as they were last applied.
    std::string m_mesh_name_back;
    int m_visual_id_back = 0;
    std::string m_visual_name_back;
    bool m_isNGUI_back = false;
    Color m_Color_back;
};

}  // namespace zq
