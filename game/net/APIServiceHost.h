#pragma once
// The scene object that carries the client across scene changes: a persistent object named
// "APIServices". It hosts routines other services step once per frame (StartCoroutine); the client's
// settings and requests live in APIService, which needs no scene to work.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class APIServiceHost : public engine::Component {
public:
    // The registered host, else one found among the live objects, else a new persistent one.
    static APIServiceHost* getInstance();
    // Runs a routine on the host, stepped once per frame for as long as the process lives.
    static void StartRoutine(engine::Routine routine);

    // The first host to become active registers itself, persists across scene loads and clears the
    // client's local-server switch; a later copy destroys its own object.
    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Handle<APIServiceHost> instance;
};
