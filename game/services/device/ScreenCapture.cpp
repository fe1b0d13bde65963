/*
 * Grabs the finished frame as RGBA pixels and offers it to the player in a share layout.
 * CaptureScreen stores the callback and registers an end-of-frame handler; Capture then reads the
 * frame back and passes on a texture, or null when there was none. That texture can go to
 * showLayoutShare, which builds the layout, fills its fields and plays the opening animation. A
 * click on share saves the texture as PNG and hands the path to the installed handler, while both
 * clicks hide the layout and destroy it a little later.
 */
#include "services/device/ScreenCapture.h"

#include "app/SimpleLog.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "engine/platform/Files.h"
#include "engine/render/MainDevice.h"
#include "engine/render/SdlImage.h"
#include "engine/tween/TweenShortcuts.h"

namespace {

std::function<void(const std::string&)>& ShareHandler() {
    // Built on first use, so a handler can be installed at any point of start-up.
    static std::function<void(const std::string&)> handler;
    return handler;
}

// Grows the object from nothing to a uniform scale. An unset or destroyed handle is skipped, which
// lets a layout without buttons run the same animation.
void ScaleTo(const engine::Handle<engine::GameObject>& object, float to, float seconds) {
    if (engine::GameObject* o = object.Get()) {
        o->GetTransform()->SetLocalScale({0, 0, 0});
        engine::DOScale(*o->GetTransform(), to, seconds);
    }
}

}  // namespace

// --- capture -------------------------------------------------------------------------------------------

ScreenCapture& ScreenCapture::getInstance() {
    if (instance) return *instance.Get();
    engine::GameObject* host = engine::GameObject::Create("ScreenCapture");
    return *host->AddComponent<ScreenCapture>();
}

void ScreenCapture::Awake() {
    // A second component removes its whole game object and leaves the first one registered.
    if (instance && instance.Get() != this) {
        engine::Destroy(GetGameObject());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(GetGameObject());
}

void ScreenCapture::CaptureScreen(Callback callback) {
    OnCaptureFinish = std::move(callback);
    // The handler id doubles as the pending flag: -1 means no capture is waiting.
    if (m_PhaseHandler >= 0) return;  // one capture at the end of this frame serves every request
    // The component can be destroyed before the frame ends; the handle then yields null and the
    // handler does nothing, where a captured "this" would dangle.
    engine::Handle<ScreenCapture> self(this);
    m_PhaseHandler =
        engine::Engine::Instance().AddPhaseHandler(engine::Phase::EndOfFrame, [self](float, float) {
            if (ScreenCapture* capture = self.Get()) capture->Capture();
        });
}

void ScreenCapture::Capture() {
    // Unregistering makes the capture run once, and the -1 lets the next CaptureScreen register
    // again.
    engine::Engine::Instance().RemovePhaseHandler(m_PhaseHandler);
    m_PhaseHandler = -1;
    auto texture = std::make_shared<CapturedTexture>();
    engine::RenderDevice* device = engine::MainRenderDevice();
    engine::Size2i size{};
    if (!device || !device->ReadLastFrame(texture->rgba, size)) {
        SimpleLog::LogWarning("ScreenCapture: no frame to capture");
        // The callback still runs, with null, so the requester learns that the capture failed.
        texture = nullptr;
    } else {
        texture->width = size.w;
        texture->height = size.h;
        // Alpha is the fourth byte of a pixel: a 2x1 image has 8 bytes, and indices 3 and 7 are
        // set. Without this, alpha left over from rendering could make the saved picture partly
        // transparent.
        for (size_t i = 3; i < texture->rgba.size(); i += 4) texture->rgba[i] = 255;
    }
    if (OnCaptureFinish) OnCaptureFinish(texture);
}

std::string SaveTextureToFile(const CapturedTexture& texture, const std::string& fileName) {
    std::string folder = engine::JoinPath(engine::DataPath(), "CachedImages");
    if (!engine::DirectoryExists(folder) && !engine::CreateDirectories(folder)) {
        SimpleLog::LogError("SaveTextureToFile: cannot create ", folder);
        return "";
    }
    std::string path = engine::JoinPath(folder, fileName);
    // Widening before multiplying avoids int overflow; 1920 x 1080 needs 8,294,400 bytes. A
    // negative side would turn into a huge number here, so the signs are tested separately below.
    size_t expected = size_t(texture.width) * size_t(texture.height) * 4;
    if (texture.width <= 0 || texture.height <= 0 || texture.rgba.size() != expected ||
        !engine::WritePng(path, {texture.width, texture.height}, texture.rgba)) {
        SimpleLog::LogError("SaveTextureToFile: cannot write ", path);
        return "";
    }
    return path;
}

// --- share layout --------------------------------------------------------------------------------------

void LayoutShareImage::SetShareHandler(std::function<void(const std::string&)> handler) {
    ShareHandler() = std::move(handler);
}

LayoutShareImage* LayoutShareImage::showLayoutShare(std::shared_ptr<CapturedTexture> texture,
                                                    std::function<void()> onShare,
                                                    std::function<void()> onCancel) {
    LayoutShareImage* layout = nullptr;
    if (auto templ = engine::Resources::Load<engine::ObjectTemplate>(kTemplate)) {
        if (engine::GameObject* object = engine::Instantiate(templ))
            layout = object->GetComponent<LayoutShareImage>();
    }
    // Without a usable template the layout is a bare object whose handles are unset; the animation
    // skips those parts.
    if (!layout) layout = engine::GameObject::Create("LayoutShareImage")->AddComponent<LayoutShareImage>();
    layout->mTex = std::move(texture);
    layout->mOnClickShare = std::move(onShare);
    layout->mOnClickCancel = std::move(onCancel);
    layout->Show();
    return layout;
}

void LayoutShareImage::Show() {
    // The preview shows the whole texture with its pivot at the centre; the image component draws it.
    AnimShow();
}

void LayoutShareImage::AnimShow() {
    // The image's own scale must be read before it is zeroed below, because it is the target the
    // tween grows back to.
    engine::Vec3 imageScale{1, 1, 1};
    if (engine::GameObject* image = mImageShare.Get()) imageScale = image->GetTransform()->GetLocalScale();
    GetGameObject()->SetActive(true);
    ScaleTo(btnShare, 1, 0.5f);
    ScaleTo(btnCancel, 1, 0.8f);
    if (engine::GameObject* image = mImageShare.Get()) {
        image->GetTransform()->SetLocalScale({0, 0, 0});
        engine::DOScale(*image->GetTransform(), imageScale, 0.4f);
    }
}

void LayoutShareImage::AnimHide() {
    GetGameObject()->SetActive(false);
    // The delay keeps this component alive after hiding: OnClickShare calls AnimHide first and
    // goes on to use mTex and m_SavedPath.
    engine::Destroy(GetGameObject(), 3.0f);
}

void LayoutShareImage::OnClickShare() {
    AnimHide();
    // Runs before the file is written and also when there is no texture, so it reports the click,
    // not a finished share.
    if (mOnClickShare) mOnClickShare();
    if (!mTex) {
        SimpleLog::LogWarning("LayoutShareImage: nothing to share");
        return;
    }
    m_SavedPath = SaveTextureToFile(*mTex, "ScreenShot.png");
    if (m_SavedPath.empty()) return;
    SimpleLog::Log("Share: ", m_SavedPath);
    if (ShareHandler()) ShareHandler()(m_SavedPath);
}

void LayoutShareImage::OnClickCancel() {
    AnimHide();
    if (mOnClickCancel) mOnClickCancel();
}
