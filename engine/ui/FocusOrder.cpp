#include "engine/ui/FocusOrder.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {

bool IsFocusable(Selectable* s) {
    if (!s->isActiveAndEnabled() || !s->IsInteractable()) return false;
    return dynamic_cast<InputField*>(s) || dynamic_cast<Button*>(s);
}

void Collect(GameObject* object, std::vector<Selectable*>& out) {
    if (!object->activeInHierarchy()) return;
    for (const auto& c : object->GetAllComponents()) {
        if (c->IsDestroyed()) continue;
        if (auto* s = ComponentCast<Selectable>(c.get()); s && IsFocusable(s)) out.push_back(s);
    }
    Transform* t = object->GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i) Collect(t->GetChild(i)->GetGameObject(), out);
}

std::vector<Selectable*> InCanvas(Canvas* canvas) {
    std::vector<Selectable*> out;
    if (canvas) Collect(canvas->GetGameObject(), out);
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

int IndexOf(const std::vector<Selectable*>& list, GameObject* object) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]->GetGameObject() == object) return static_cast<int>(i);
    return -1;
}

void Select(Selectable* target) {
    EventSystem::Instance().SetSelectedGameObject(target ? target->GetGameObject() : nullptr);
}

// Enter: press the selected button; in an input field, the form's submit button, else the first button
// after the field.
void Submit(GameObject* current) {
    if (!current) return;
    if (auto* button = current->GetComponent<Button>()) {
        button->Click();
        return;
    }
    if (!current->GetComponent<InputField>()) return;
    std::vector<Selectable*> list = FocusOrder::Candidates(current);
    for (Selectable* s : list) {
        if (auto* button = dynamic_cast<Button*>(s); button && button->m_Submit) {
            button->Click();
            return;
        }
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

std::vector<Selectable*> FocusOrder::Candidates(GameObject* current) {
    if (Canvas* own = current ? RootCanvasOf(current) : nullptr) return InCanvas(own);
    std::vector<Canvas*> roots;
    Canvas::SortRoots(roots);
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        std::vector<Selectable*> list = InCanvas(*it);
        if (!list.empty()) return list;
    }
    return {};
}

Selectable* FocusOrder::Neighbour(GameObject* current, int step) {
    std::vector<Selectable*> list = Candidates(current);
    if (list.empty()) return nullptr;
    int count = static_cast<int>(list.size());
    int index = IndexOf(list, current);
    if (index < 0) return step > 0 ? list.front() : list.back();
    return list[static_cast<size_t>(((index + step) % count + count) % count)];
}

void FocusOrder::ProcessKeys() {
    Input& input = Input::Instance();
    GameObject* current = EventSystem::Instance().GetCurrentSelectedGameObject();
    if (input.GetKeyDown(KeyCode::Tab)) {
        Select(Neighbour(current, input.GetKey(KeyCode::Shift) ? -1 : 1));
    } else if (input.GetKeyDown(KeyCode::Enter)) {
        Submit(current);
    }
}

}  // namespace engine
