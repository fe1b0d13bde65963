#pragma once
// Things a canvas draws: the Graphic base (colour, raycast target) and the image kinds. A graphic draws
// its RectTransform's screen rectangle, in hierarchy order inside its canvas; the alpha of the canvas
// groups above it multiplies its colour.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class RenderDevice;
class RectTransform;
struct Sprite;

struct UiDrawContext {
    RenderDevice& device;
    float alpha = 1.0f;  // product of the canvas groups above
};

class Graphic : public Component {
public:
    void Awake() override;
    // An enabled graphic gives its object a natural size for layouts.
    void OnEnable() override;
    void OnDisable() override;

    Color GetColor() const { return m_Color; }
    void SetColor(Color color) { m_Color = color; }
    float GetAlpha() const { return m_Color.a; }
    void SetAlpha(float alpha) { m_Color.a = alpha; }
    bool GetRaycastTarget() const { return m_RaycastTarget; }
    void SetRaycastTarget(bool value) { m_RaycastTarget = value; }
    RectTransform* GetRectTransform();
    // A multiplier set by a widget's state (pressed, disabled), kept apart from the colour game code sets.
    Color GetTint() const { return m_Tint; }
    void SetTint(Color tint) { m_Tint = tint; }
    // Colour times tint.
    Color EffectiveColor() const {
        return {m_Color.r * m_Tint.r, m_Color.g * m_Tint.g, m_Color.b * m_Tint.b, m_Color.a * m_Tint.a};
    }

    virtual void DrawGraphic(UiDrawContext& context) = 0;
    // Whether a point in screen pixels (top-left origin) hits this graphic. The default: inside the rect
    // and outside any unmask hole cut into it.
    virtual bool HitTest(Vec2 screenPoint);
    // Natural size in canvas units for layouts, or -1 on an axis without one.
    virtual Vec2 GetPreferredSize() { return {-1, -1}; }

    Color m_Color = Color::White();
    bool m_RaycastTarget = true;

protected:
    // After the natural size may have changed (a new text, font size, sprite or texture): moves the
    // layout version on when a layout reads it.
    void NaturalSizeChanged();

private:
    Color m_Tint = Color::White();
};

// A sprite (or a plain colour rectangle without one), drawn simple, nine-sliced by the sprite's border,
// or filled: cut horizontally, vertically or as a pie (radial) by m_FillAmount 0..1.
class Image : public Graphic {
public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    // Radial90 and Radial180 fill like Radial360.
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right, 2 top, 3 left.
    enum class FillOrigin { Origin0 = 0, Origin1 = 1, Origin2 = 2, Origin3 = 3 };

    const std::shared_ptr<Sprite>& GetSprite() const { return m_Sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    Type GetType() const { return m_Type; }
    void SetType(Type type) { m_Type = type; }
    float GetFillAmount() const { return m_FillAmount; }
    void SetFillAmount(float amount) { m_FillAmount = Clamp01(amount); }
    FillMethod GetFillMethod() const { return m_FillMethod; }
    void SetFillMethod(FillMethod method) { m_FillMethod = method; }
    bool GetPreserveAspect() const { return m_PreserveAspect; }
    void SetPreserveAspect(bool value) { m_PreserveAspect = value; }
    // Sizes the rectangle to the sprite's own size.
    void SetNativeSize();

    void DrawGraphic(UiDrawContext& context) override;
    Vec2 GetPreferredSize() override;

    std::shared_ptr<Sprite> m_Sprite;
    Type m_Type = Type::Simple;
    FillMethod m_FillMethod = FillMethod::Radial360;
    int m_FillOrigin = 0;
    float m_FillAmount = 1.0f;
    bool m_FillClockwise = true;
    bool m_PreserveAspect = false;

private:
    void DrawSimple(UiDrawContext& context, Rect dst, Color tint);
    void DrawSliced(UiDrawContext& context, Rect dst, Color tint);
    void DrawFilled(UiDrawContext& context, Rect dst, Color tint);
    void DrawRadial(UiDrawContext& context, Rect dst, Color tint);
    Rect FitAspect(Rect dst) const;
};

// A texture drawn as it is: loaded from m_TexturePath (an image under the assets folder, without
// extension) or given at run time (a downloaded picture). m_UvPosition and m_UvSize pick the part of it,
// in fractions of the texture from its top-left corner.
class RawImage : public Graphic {
public:
    TextureId GetTexture();
    void SetTexture(TextureId texture);
    void DrawGraphic(UiDrawContext& context) override;
    Vec2 GetPreferredSize() override;

    std::string m_TexturePath;
    Vec2 m_UvPosition{0, 0};
    Vec2 m_UvSize{1, 1};

private:
    TextureId m_Texture = kNoTexture;
    RenderDevice* m_LoadedOn = nullptr;
};

}  // namespace engine
