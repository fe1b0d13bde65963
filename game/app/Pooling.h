#pragma once
// A small pool of reusable scene objects keyed by name, made from the built-in template "Prefabs/" +
// name and parked inactive under one holder object per name. Used for the sound objects; the named
// pools of a run are the engine's object pool.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class Pooling : public engine::Component {
public:
    // The live pool on its persistent object "Pooling", made on first use.
    static Pooling* Instance();

    engine::GameObject* SpawnObject(const std::string& name);
    engine::GameObject* SpawnObject(const std::string& name, bool isEnable);
    engine::GameObject* SpawnObject(const std::string& name, bool isEnable, engine::Vec3 position);
    // Parks the object now (delay 0 or less) or after `delay` seconds of real time.
    void ReturnObject(const std::string& name, engine::GameObject* obj, float delay);
    void ReturnImmediately(const std::string& name, engine::GameObject* obj);

    // Makes sure `count` objects of the pool are parked, so that a fight takes them without making any,
    // and that as many delayed returns can wait at once without allocating.
    void Prefill(const std::string& name, int count);
    // Parked objects of a pool, for checks.
    int ParkedCount(const std::string& name);

    void Awake() override;
    void OnDestroy() override;

private:
    engine::GameObject* Holder(const std::string& name);
    engine::GameObject* Spawn(const std::string& name, bool isEnable, const engine::Vec3* position);
    // The holder is kept rather than the pool's name: a sound is returned late on every shot and hit,
    // and a copy of the name would cost a heap block each time.
    engine::Routine DelayReturn(engine::Handle<engine::GameObject> holder, engine::Handle<engine::GameObject> obj,
                                float delay);
    void ReserveDelayedReturns(int count);
    static void Park(engine::GameObject& holder, engine::GameObject* obj);

    static inline engine::Handle<Pooling> instance;
};
