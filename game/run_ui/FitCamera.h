#pragma once
// Fitting an orthographic camera, and a background sprite, to the screen of screens outside the run: a
// screen of 16:9 or taller keeps the width to be seen and shows more height; a wider one keeps the
// height and shows more width.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
}

class FitCamera : public engine::Component {
public:
    static constexpr float kWidthToBeSeen = 8.971467f;
    static constexpr float kHeightToBeSeen = 15.975f;
    static constexpr float kTallRatio = 1.7777778f;

    float widthToBeSeen = kWidthToBeSeen;
    float heightToBeSeen = kHeightToBeSeen;
    bool IsKeepWidth = true;
    engine::Handle<engine::Camera> cam;

    void Awake() override { Fit(); }
    void Start() override { Fit(); }
    // Fits `cam` to a screen of the given pixels (the camera's own when not given).
    void Fit();
    void Fit(int screenWidth, int screenHeight);
};

class SpriteFitCamera : public engine::Component {
public:
    engine::Handle<FitCamera> mFitCam;

    void Awake() override { DoFitToCamSize(); }
    void Start() override { DoFitToCamSize(); }
    // The object's scale becomes the camera's width and height to be seen.
    void DoFitToCamSize();
};
