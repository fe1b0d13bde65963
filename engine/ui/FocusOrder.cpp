#include "engine/ui/FocusOrder.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutVersion.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {

bool IsFocusable(Selectable* s) {
    if (!s->isActiveAndEnabled() || !s->IsInteractable()) return false;
    return dynamic_cast<InputField*>(s) || dynamic_cast<Button*>(s);
}

// Hands `visit` each focusable widget under `object`, in tree order, until it returns false; false when
// it was stopped.
template <typename Visit>
bool ForEachFocusable(GameObject* object, Visit& visit) {
    if (!object->activeInHierarchy()) return true;
    for (const auto& c : object->GetAllComponents()) {
        if (c->IsDestroyed()) continue;
        if (auto* s = ComponentCast<Selectable>(c.get()); s && IsFocusable(s) && !visit(s)) return false;
    }
    Transform* t = object->GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i)
        if (!ForEachFocusable(t->GetChild(i)->GetGameObject(), visit)) return false;
    return true;
}

void Collect(GameObject* object, std::vector<Selectable*>& out) {
    auto add = [&out](Selectable* s) {
        out.push_back(s);
        return true;
    };
    ForEachFocusable(object, add);
}

Rect ScreenRectOf(Selectable* s) {
    auto* rect = s->GetGameObject()->GetComponent<RectTransform>();
    return rect ? rect->GetScreenRect() : Rect{};
}

// Rows from the top of the screen, each row from the left. A widget joins the row started above it when
// its middle lies within that row's first widget's height; a widget without a rectangle keeps its place.
void SortInReadingOrder(std::vector<Selectable*>& list) {
    struct Placed {
        Selectable* widget;
        Rect rect;
        int row = 0;
    };
    std::vector<Placed> placed;
    placed.reserve(list.size());
    for (Selectable* s : list) placed.push_back({s, ScreenRectOf(s)});
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.rect.y < b.rect.y; });
    float rowTop = 0, rowBottom = 0;
    int row = -1;
    for (Placed& p : placed) {
        const float middle = p.rect.y + p.rect.h / 2;
        if (row < 0 || middle < rowTop || middle > rowBottom) {
            ++row;
            rowTop = p.rect.y;
            rowBottom = p.rect.y + p.rect.h;
        }
        p.row = row;
    }
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        return a.row != b.row ? a.row < b.row : a.rect.x < b.rect.x;
    });
    for (size_t i = 0; i < list.size(); ++i) list[i] = placed[i].widget;
}

// Whether the canvas has a focusable widget at all: the first one found answers, unsorted.
bool HasFocusable(GameObject* object) {
    auto stop = [](Selectable*) { return false; };
    return !ForEachFocusable(object, stop);
}

std::vector<Selectable*> InCanvas(Canvas* canvas) {
    std::vector<Selectable*> out;
    if (canvas) Collect(canvas->GetGameObject(), out);
    SortInReadingOrder(out);
    return out;
}

Canvas* RootCanvasOf(GameObject* object) {
    for (GameObject* o = object; o;) {
        if (auto* canvas = o->GetComponent<Canvas>(); canvas && canvas->isActiveAndEnabled())
            return canvas->GetRootCanvas();
        Transform* parent = o->GetTransform()->GetParent();
        o = parent ? parent->GetGameObject() : nullptr;
    }
    return nullptr;
}

// The top-most root canvas that takes the keys and has a focusable widget.
Canvas* TopCanvas() {
    // Kept from call to call: this runs whenever the UI changed, many frames of a fight.
    static std::vector<Canvas*> roots;
    Canvas::SortRoots(roots);
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        if ((*it)->m_TakesFocus && HasFocusable((*it)->GetGameObject())) return *it;
    }
    return nullptr;
}

// Whether a play screen (a canvas that does not take the keys) with widgets lies beneath `top`: a page
// or a choice opened over the play is answered as one opened over another canvas.
bool OverAPlayScreen(Canvas* top) {
    if (!top) return false;
    std::vector<Canvas*> roots;
    Canvas::SortRoots(roots);
    bool beneath = false;
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        if (*it == top) {
            beneath = true;
            continue;
        }
        if (beneath && !(*it)->m_TakesFocus && HasFocusable((*it)->GetGameObject())) return true;
    }
    return false;
}

int IndexOf(const std::vector<Selectable*>& list, GameObject* object) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]->GetGameObject() == object) return static_cast<int>(i);
    return -1;
}

void Select(Selectable* target) {
    EventSystem::Instance().SetSelectedGameObject(target ? target->GetGameObject() : nullptr);
}

Button* SubmitButtonOf(const std::vector<Selectable*>& list) {
    for (Selectable* s : list)
        if (auto* button = dynamic_cast<Button*>(s); button && button->m_Submit) return button;
    return nullptr;
}

Button* CancelButtonOf(const std::vector<Selectable*>& list) {
    for (Selectable* s : list)
        if (auto* button = dynamic_cast<Button*>(s); button && button->m_Cancel) return button;
    return nullptr;
}

// Where the keys land on a canvas that opens: its first field to type in, else its submit button, else its
// first widget.
Selectable* FirstChoiceOf(const std::vector<Selectable*>& list) {
    for (Selectable* s : list)
        if (dynamic_cast<InputField*>(s)) return s;
    if (Button* submit = SubmitButtonOf(list)) return submit;
    return list.front();
}

// What Enter presses with nothing selected: the form's submit button, or the only button of a canvas
// opened over another (a message, a "tap to continue"); a screen's lone button is not pressed by chance.
Button* DefaultButtonOf(const std::vector<Selectable*>& list, bool overAnother) {
    if (Button* submit = SubmitButtonOf(list)) return submit;
    if (!overAnother) return nullptr;
    Button* only = nullptr;
    for (Selectable* s : list) {
        if (auto* button = dynamic_cast<Button*>(s)) {
            if (only) return nullptr;
            only = button;
        }
    }
    return only;
}

// Enter: press the selected button; in an input field, the form's submit button, else the first button
// after the field.
void Submit(GameObject* current, bool overAnother) {
    if (!current) {
        if (Button* button = DefaultButtonOf(FocusOrder::Candidates(nullptr), overAnother)) {
            LogInfo("keys: Enter presses {}", button->GetGameObject()->GetName());
            button->Click();
        }
        return;
    }
    if (auto* button = current->GetComponent<Button>()) {
        LogInfo("keys: Enter presses {}", current->GetName());
        button->Click();
        return;
    }
    if (!current->GetComponent<InputField>()) return;
    std::vector<Selectable*> list = FocusOrder::Candidates(current);
    if (Button* submit = SubmitButtonOf(list)) {
        submit->Click();
        return;
    }
    int index = IndexOf(list, current);
    for (size_t i = static_cast<size_t>(index + 1); index >= 0 && i < list.size(); ++i) {
        if (auto* button = dynamic_cast<Button*>(list[i])) {
            button->Click();
            return;
        }
    }
}

}  // namespace

void FocusOrder::Cancel() {
    std::vector<Canvas*> roots;
    Canvas::SortRoots(roots);
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        std::vector<Selectable*> list = InCanvas(*it);
        if (list.empty()) continue;
        if (Button* cancel = CancelButtonOf(list)) {
            cancel->Click();
            return;
        }
        // A canvas opened over another answers Escape itself or not at all: the screen beneath stays.
        if (!s_Beneath.empty() || OverAPlayScreen(*it)) return;
    }
}

std::vector<Selectable*> FocusOrder::Candidates(GameObject* current) {
    Canvas* own = current ? RootCanvasOf(current) : nullptr;
    if (own && own->m_TakesFocus) return InCanvas(own);
    Canvas* top = TopCanvas();
    return top ? InCanvas(top) : std::vector<Selectable*>{};
}

Selectable* FocusOrder::Neighbour(GameObject* current, int step) {
    std::vector<Selectable*> list = Candidates(current);
    if (list.empty()) return nullptr;
    int count = static_cast<int>(list.size());
    int index = IndexOf(list, current);
    if (index < 0) return step > 0 ? list.front() : list.back();
    return list[static_cast<size_t>(((index + step) % count + count) % count)];
}

void FocusOrder::Reset() {
    s_ShowFocus = false;
    s_CheckedVersion = 0;
    s_CheckedFocusVersion = 0;
    s_HadTop = false;
    s_TopCanvas.Reset();
    s_Beneath.clear();
}

void FocusOrder::FollowTopCanvas() {
    // Which canvas is on top changes only with the hierarchy and activation, which move the layout version,
    // and with which widgets can be focused, which move the focus version.
    const uint64_t version = UiLayoutVersion::Current();
    const uint64_t focusVersion = UiFocusVersion::Current();
    const bool topGone = s_TopCanvas.Get() ? !Object::IsAlive(s_TopCanvas.Get()) : s_HadTop;
    if (version == s_CheckedVersion && focusVersion == s_CheckedFocusVersion && !topGone) return;
    s_CheckedVersion = version;
    s_CheckedFocusVersion = focusVersion;
    Canvas* top = TopCanvas();
    GameObject* topObject = top ? top->GetGameObject() : nullptr;
    GameObject* previous = s_TopCanvas.Get();
    if (topObject == previous) return;
    // Sorted only when the keys move to another canvas: the version moves on far more often than that.
    const std::vector<Selectable*> widgets = top ? InCanvas(top) : std::vector<Selectable*>{};
    const bool previousStillOpen = previous && previous->activeInHierarchy();
    s_TopCanvas = topObject;
    s_HadTop = topObject != nullptr;
    EventSystem& events = EventSystem::Instance();
    if (previousStillOpen) {
        // Opened over the canvas that had the keys: it takes them.
        s_Beneath.emplace_back(events.GetCurrentSelectedGameObject());
        if (!top) return;
        Select(FirstChoiceOf(widgets));
        return;
    }
    // The canvas over this one closed: the selection it took comes back, when it still stands here.
    GameObject* restored = nullptr;
    if (!s_Beneath.empty()) {
        restored = s_Beneath.back().Get();
        s_Beneath.pop_back();
    }
    const int restoredAt = restored && top ? IndexOf(widgets, restored) : -1;
    // A selection already standing on the new top canvas (a press on it) stays.
    if (top && IndexOf(widgets, events.GetCurrentSelectedGameObject()) >= 0) return;
    if (!s_ShowFocus || !top) {
        events.SetSelectedGameObject(nullptr);
        return;
    }
    // The keyboard is in use: it lands where it was, else in the first field of a form that replaced the
    // one it was on. A screen's buttons wait for Tab: Enter must not press one by chance.
    Selectable* target = restoredAt >= 0 ? widgets[static_cast<size_t>(restoredAt)] : FirstChoiceOf(widgets);
    Select(restoredAt >= 0 || dynamic_cast<InputField*>(target) ? target : nullptr);
}

void FocusOrder::ProcessKeys() {
    FollowTopCanvas();
    Input& input = Input::Instance();
    EventSystem& events = EventSystem::Instance();
    GameObject* current = events.GetCurrentSelectedGameObject();
    // A selection left under a canvas that opened over it no longer takes keys.
    if (current && RootCanvasOf(current) != RootCanvasOf(s_TopCanvas.Get())) current = nullptr;
    const bool inTextField = current && current->GetComponent<InputField>();
    // Asked only when a key needs the answer: it walks the canvases beneath, and most frames press nothing.
    auto overAnother = [] {
        return !s_Beneath.empty() || OverAPlayScreen(s_TopCanvas.Get() ? s_TopCanvas->GetComponent<Canvas>() : nullptr);
    };
    const int arrow = input.GetKeyDown(KeyCode::Right) || input.GetKeyDown(KeyCode::Down) ? 1
                      : input.GetKeyDown(KeyCode::Left) || input.GetKeyDown(KeyCode::Up) ? -1
                                                                                           : 0;
    int step = 0;
    if (input.GetKeyDown(KeyCode::Tab)) step = input.GetKey(KeyCode::Shift) ? -1 : 1;
    // The arrows steer the hero in a run; they move the focus only once the keyboard is on the menus.
    else if (arrow != 0 && !inTextField && (s_ShowFocus || overAnother())) step = arrow;
    if (step != 0) {
        s_ShowFocus = true;
        Select(Neighbour(current, step));
    } else if (input.GetKeyDown(KeyCode::Enter)) {
        s_ShowFocus = true;
        Submit(current, overAnother());
    } else if (input.GetKeyDown(KeyCode::Escape) && !inTextField) {
        Cancel();
    }
}

}  // namespace engine
