/*
 * Sets an orthographic camera's size from the pixel shape of the screen and records the world
 * width and height it shows; the sprite then takes these two as its scale, so it has to be fitted
 * after the camera.
 */
#include "run_ui/FitCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

void FitCamera::Fit() {
    engine::Camera* camera = cam.Get();
    if (!camera) camera = GetGameObject()->GetComponent<engine::Camera>();
    if (!camera) return;
    Fit(camera->pixelWidth(), camera->pixelHeight());
}

void FitCamera::Fit(int screenWidth, int screenHeight) {
    // Both start from the constants again, since an earlier fit may have changed either one.
    widthToBeSeen = kWidthToBeSeen;
    heightToBeSeen = kHeightToBeSeen;
    engine::Camera* camera = cam.Get();
    if (!camera) camera = GetGameObject()->GetComponent<engine::Camera>();
    if (!camera || screenWidth <= 0 || screenHeight <= 0) return;
    const float ratio = static_cast<float>(screenHeight) / static_cast<float>(screenWidth);
    const float aspect = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    const bool tall = ratio >= kTallRatio;
    if (tall) {
        // For 1000 by 2000 pixels the aspect is 0.5, so the height becomes about 17.94 and the
        // size, half of that, about 8.97.
        heightToBeSeen = widthToBeSeen / aspect;
        camera->SetOrthographicSize(heightToBeSeen / 2);
    } else {
        camera->SetOrthographicSize(kHeightToBeSeen / 2);
        widthToBeSeen = heightToBeSeen * aspect;
    }
    engine::LogInfo("Fit camera : screen w: {} h: {} ratio: {} 16:9={}", screenWidth, screenHeight, ratio, tall);
    engine::LogInfo("Fit camera : w: {} h: {} camSize: {}", widthToBeSeen, heightToBeSeen,
                    camera->GetOrthographicSize());
    const engine::Vec3 p = camera->GetTransform()->GetPosition();
    engine::LogInfo("Cam pos x {} y {} z {}", p.x, p.y, p.z);
}

void SpriteFitCamera::DoFitToCamSize() {
    const FitCamera* fit = mFitCam.Get();
    if (!fit) return;
    // A sprite one unit square fills the view exactly when no parent scales it.
    GetTransform()->SetLocalScale({fit->widthToBeSeen, fit->heightToBeSeen, 1});
    engine::LogInfo("Fit to cam size: {} {}", fit->widthToBeSeen, fit->heightToBeSeen);
}
