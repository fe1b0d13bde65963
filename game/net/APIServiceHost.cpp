/*
 * Keeps one registered host alive across scene loads, finding or creating it on demand. Awake
 * settles which copy stays, and the static handle is what the other methods consult.
 */
#include "net/APIServiceHost.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "net/APIService.h"

APIServiceHost* APIServiceHost::getInstance() {
    if (instance) return instance.Get();
    if (APIServiceHost* found = engine::FindObjectOfType<APIServiceHost>()) {
        instance = found;
        return found;
    }
    engine::GameObject* host = engine::GameObject::Create("APIServices");
    return host->AddComponent<APIServiceHost>();
}

void APIServiceHost::StartRoutine(engine::Routine routine) {
    getInstance()->StartCoroutine(std::move(routine));
}

void APIServiceHost::Awake() {
    if (instance && instance.Get() != this) {
        engine::Destroy(GetGameObject());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(GetGameObject());
    APIService::getInstance().DEBUG_SERVER_LOCAL = false;
}

void APIServiceHost::OnDestroy() {
    // A duplicate destroyed by Awake also ends up here and must not clear the survivor's
    // registration.
    if (instance.Get() == this) instance.Reset();
}
