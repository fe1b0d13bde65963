#pragma once
// Capturing the finished frame into a texture, and the share layout that previews it and saves it as
// "ScreenShot.png" in the folder "CachedImages" of the data folder (the local stand-in of the share sheet:
// the saved file's path is handed to an installed share handler and logged).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

struct CapturedTexture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // tightly packed, top row first; alpha is always 255 (an RGB capture)
};

class ScreenCapture : public engine::Component {
public:
    using Callback = std::function<void(std::shared_ptr<CapturedTexture>)>;
    Callback OnCaptureFinish;

    static ScreenCapture& getInstance();
    // Captures at the end of the current frame; the callback gets the texture (none without a frame).
    void CaptureScreen(Callback callback);

    void Awake() override;

private:
    void Capture();
    static inline engine::Handle<ScreenCapture> instance;
    int m_PhaseHandler = -1;
};

// Writes the texture as PNG into "CachedImages" of the data folder (made when missing); the file's path,
// or "" (logged) when it could not be written.
std::string SaveTextureToFile(const CapturedTexture& texture, const std::string& fileName);

class LayoutShareImage : public engine::Component {
public:
    static constexpr const char* kTemplate = "Prefabs/UI/LayoutShareImage";

    engine::Handle<engine::GameObject> mImageShare;
    engine::Handle<engine::GameObject> btnShare;
    engine::Handle<engine::GameObject> btnCancel;
    std::shared_ptr<CapturedTexture> mTex;
    std::function<void()> mOnClickShare;
    std::function<void()> mOnClickCancel;

    static LayoutShareImage* showLayoutShare(std::shared_ptr<CapturedTexture> texture,
                                             std::function<void()> onShare, std::function<void()> onCancel);
    void Show();
    void OnClickShare();
    void OnClickCancel();
    void AnimShow();
    void AnimHide();

    // Where a share goes: receives the saved file's path. Empty: the share is only logged.
    static void SetShareHandler(std::function<void(const std::string&)> handler);
    const std::string& LastSavedPath() const { return m_SavedPath; }

private:
    std::string m_SavedPath;
};
