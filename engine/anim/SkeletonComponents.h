#pragma once
// Components that put an animated skeleton on a GameObject.
//
// SkeletonAnimation lives in the world: it follows game time (or real time with unscaled time on), and
// its skeleton space is the object's local space, so the object's position, rotation and scale place
// it and a negative x scale mirrors it. SkeletonGraphic is the variant for canvases: the same skeleton
// and state, placed like any UI graphic. Its skeleton space is the object's local space in UI units
// (y up) at pixelsPerUnit local units per skeleton unit, so the skeleton origin sits on the
// RectTransform's pivot, the canvas scale factor scales it and the result lands where an Image on the
// same rectangle is drawn. An object outside any canvas is read the same way: world position in UI
// pixels, origin bottom-left, y up.
//
// Both advance in the late-update hook, after every Update hook and delayed call of the frame, so what
// game code set this frame shows this frame: the state runs by the frame's delta times the component's
// time scale, is applied, and the world transforms are refreshed. Game code that moves bones by hand
// calls UpdateNow() to see the result at once.
//
// Template fields (RegisterSkeletonComponents): "skeletonData" (resource path of the skeleton file,
// "Anim/DemoHumanoid"), "initialSkin", "initialAnimation", "loop", "timeScale", "unscaledTime",
// "sortingOrder", "color"; SkeletonGraphic also "pixelsPerUnit".
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/RenderDevice.h"

namespace engine::anim {

class SkeletonComponent : public Component {
public:
    void Awake() override;
    void LateUpdate() override;

    // Builds the skeleton and its state from the fields (a no-op when already built, unless
    // `overwrite`). A missing or broken skeleton file is logged and leaves the component invalid.
    bool Initialize(bool overwrite = false);
    // Builds from data already loaded (tests, tools, runtime-made skeletons).
    void SetSkeletonData(SkeletonDataPtr data);
    bool IsValid() const { return m_Skeleton != nullptr; }

    // Null while invalid; both are built on first use when the component has not woken yet.
    Skeleton* GetSkeleton();
    AnimationState* GetAnimationState();
    SkeletonDataPtr GetSkeletonData() const { return m_Data; }
    bool HasAnimation(const std::string& name) const { return m_Data && m_Data->HasAnimation(name); }

    // Advances the state by `deltaTime` (times the time scale), applies it and refreshes the bones.
    void Step(float deltaTime);
    // Applies the state and refreshes the bones without advancing time.
    void UpdateNow() { Step(0); }
    // Back to the setup pose with every track cleared.
    void ResetToSetupPose();
    bool SetSkin(const std::string& skinName);

    const std::string& SkeletonDataPath() const { return m_DataPath; }
    void SetSkeletonDataPath(std::string path) { m_DataPath = std::move(path); }
    const std::string& InitialSkin() const { return m_InitialSkin; }
    void SetInitialSkin(std::string skin) { m_InitialSkin = std::move(skin); }
    const std::string& InitialAnimation() const { return m_InitialAnimation; }
    void SetInitialAnimation(std::string name) { m_InitialAnimation = std::move(name); }
    bool Loop() const { return m_Loop; }
    void SetLoop(bool loop) { m_Loop = loop; }
    float TimeScale() const { return m_TimeScale; }
    void SetTimeScale(float scale) { m_TimeScale = scale; }
    bool UseUnscaledTime() const { return m_UnscaledTime; }
    void SetUseUnscaledTime(bool unscaled) { m_UnscaledTime = unscaled; }
    // Switches for every skeleton at once, whatever its own "unscaledTime": force unscaled time makes all
    // run on real time (a slowed-down world with animations at full speed); force scaled time makes all
    // follow game time (slow motion slows every animation). Force unscaled wins when both are on. Both
    // start off and stay as set until changed (Engine::Reset does not touch them).
    static void SetForceUnscaledTime(bool on) { s_ForceUnscaledTime = on; }
    static void SetForceScaledTime(bool on) { s_ForceScaledTime = on; }
    static bool ForceUnscaledTime() { return s_ForceUnscaledTime; }
    static bool ForceScaledTime() { return s_ForceScaledTime; }
    // The clock this skeleton advances on now, the switches included.
    bool RunsOnUnscaledTime() const;
    int SortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) { m_SortingOrder = order; }
    Color GetColor() const { return m_Color; }
    void SetColor(Color color) { m_Color = color; }

private:
    friend void RegisterSkeletonComponents();
    friend struct SkeletonLists;

    // Place in the list of existing skeletons of its kind, and when it was made among all of them.
    size_t m_ListPlace = 0;
    std::uint64_t m_MadeSerial = 0;

    std::string m_DataPath;
    std::string m_InitialSkin;
    std::string m_InitialAnimation;
    bool m_Loop = true;
    float m_TimeScale = 1;
    bool m_UnscaledTime = false;
    int m_SortingOrder = 0;
    Color m_Color;

    static bool s_ForceScaledTime;
    static bool s_ForceUnscaledTime;

    SkeletonDataPtr m_Data;
    std::unique_ptr<Skeleton> m_Skeleton;
    std::unique_ptr<AnimationState> m_State;
    bool m_Tried = false;  // a skeleton was loaded or its loading failed
};

// Maps a world point to screen pixels: the camera of whoever renders the frame.
using WorldToScreen = std::function<Vec2(Vec2)>;

class SkeletonAnimation : public SkeletonComponent {
public:
    SkeletonAnimation();
    ~SkeletonAnimation() override;
    // Skeleton space to world through the object's transform (and back).
    Vec2 SkeletonToWorld(Vec2 point) const;
    Vec2 WorldToSkeleton(Vec2 point) const;
    // World position of a bone; the object's position when the bone is missing.
    Vec2 BoneWorldPosition(const std::string& boneName);

    int Draw(RenderDevice& device, const WorldToScreen& toScreen);
    // Every active and enabled one, in ascending sorting order. Returns the quads drawn.
    static int DrawAll(RenderDevice& device, const WorldToScreen& toScreen);
};

class SkeletonGraphic : public SkeletonComponent {
public:
    SkeletonGraphic();
    ~SkeletonGraphic() override;
    float PixelsPerUnit() const { return m_PixelsPerUnit; }
    void SetPixelsPerUnit(float ppu) { m_PixelsPerUnit = ppu; }
    // Skeleton space to device screen pixels (top-left origin, y down), through the object's transform
    // as it stands (Draw brings the RectTransform up to date first).
    Vec2 SkeletonToScreen(Vec2 point) const;

    int Draw(RenderDevice& device);
    static int DrawAll(RenderDevice& device);

private:
    friend void RegisterSkeletonComponents();
    float m_PixelsPerUnit = 100;
};

// Registers both components with their template fields. Call once at start-up (repeat calls are
// harmless).
void RegisterSkeletonComponents();

}  // namespace engine::anim
