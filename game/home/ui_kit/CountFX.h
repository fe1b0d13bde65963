#pragma once
// Reward feedback on the counters: CountFXManager flies bursts of coin, ruby, EXP, stamina, token and
// element icons from a reward cell to the header counter of their kind; CountingLabel counts its number
// from the shown value to a new one.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "run_ui/CoinMoveFX.h"

class ItemReward;
namespace engine {
class Transform;
}

enum class CountType {
    None = -1,
    EXP = 0,
    Gold = 1,
    Ruby = 2,
    Stamina = 3,
    BattlePassToken = 4,
    Element0 = 5,
    Element1 = 6,
    Element2 = 7,
    Element3 = 8,
    Element1000 = 9,
    Medal = 10,
};

// A flying icon whose picture is set in code (the element icons).
class CoinMoveFxImage : public engine::Component {
public:
    engine::Handle<engine::Image> imgIcon;
    engine::Handle<CoinMoveFX> coinMoveFX;

    void LoadImage(const std::string& fileName, const std::string& path);
};

class CountFXManager : public engine::Component {
public:
    static constexpr const char* kTemplatePath = "Prefabs/UI/Common/CountFXManager";
    static constexpr const char* kElementPath = "Images/Kestrun/Element/";
    static constexpr int kPoolSize = 30;
    static constexpr float kStartDelay = 0.05f;
    static constexpr float kIconSpacing = 0.01f;

    static inline engine::Handle<CountFXManager> instance;

    engine::Handle<CoinMoveFX> m_PrefGold, m_PrefEXP, m_PrefRuby, m_PrefStamina, m_PrefBattlePassToken;
    engine::Handle<CoinMoveFxImage> prefab_CoinMoveFxImage;
    engine::Handle<engine::GameObject> panelHolder;
    std::map<CountType, engine::Handle<engine::RectTransform>> lisRectTransform;
    engine::Handle<engine::RectTransform> m_AvaTransform;
    std::map<CountType, engine::Handle<CoinMoveFX>> listCoinFx;

    // The live manager, else one in the scene, else a new one from the template.
    static CountFXManager* getInstance();

    void Awake() override;
    void Start() override { InitPrefab(); }
    void OnDestroy() override;

    void InitPrefab();
    void SetTargetTransform(engine::RectTransform* target, CountType countType);
    void RegisterType(CountType countType, CoinMoveFX* icon);
    // Starts the burst 0.05 s of real time later, from where the start rectangle is now.
    void StartCountFX(engine::RectTransform* startTransform, CountType countType, int value);
    void DoCountFX(float startPos_x, float startPos_y, CountType countType, int value);

    // Flies the gold, exp, ruby, stamina and battle-pass token cells among the active reward cells under
    // the parent; true when at least one burst started.
    static bool ShowFXCountRewards(engine::Transform* itemParent);
    static bool ShowFXCountRewards(const std::vector<ItemReward*>& items);

    // How many icons a value flies as, and what each carries (the last one also the remainder).
    static int IconCount(int value);
    static std::vector<int> SplitValue(int value);

private:
    CoinMoveFX* TakeIcon(CoinMoveFX* iconTemplate);
    void CreatePool(CoinMoveFX* iconTemplate, int amount);
    CoinMoveFX* MakeCopy(CoinMoveFX* iconTemplate);
    std::map<engine::GameObject*, std::vector<engine::Handle<CoinMoveFX>>> m_Pools;
};

class CountingLabel : public engine::Component {
public:
    float totalCountTime = 1;
    float stepTime = 0.1f;
    int targetValue = 0;
    float countValue = 0;
    float countTime = 0;
    engine::Handle<engine::Text> lbCount;  // empty: the label on this object
    bool isGrow = true;
    std::function<void()> onCountFinish;
    engine::Vec3 originScale{1, 1, 1};

    void Awake() override;

    void SetValue(int value);
    // On a hidden label the number is set at once and the finish action does not run.
    void CountTo(int target, float timeCount, std::function<void()> onFinish);

private:
    engine::Routine CountRoutine();
    void ShowNumber();
};
