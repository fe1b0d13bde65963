/*
 * Calls the registration function of each subsystem in turn, so that one call makes the whole
 * game's component names known. It holds no component itself: a new type belongs in its
 * subsystem's function, and only a new subsystem needs a line here. Since registering a name again
 * replaces its fields, two subsystems that used the same name would leave the later one's
 * registration in force.
 */
#include "GameComponents.h"

#include "app/AppComponents.h"
#include "arena/ArenaComponents.h"
#include "app/BootComponents.h"
#include "bosses/BossComponents.h"
#include "economy/EconomyComponents.h"
#include "enemies/EnemyComponents.h"
#include "enemies_e/EnemiesEComponents.h"
#include "hero/HeroComponents.h"
#include "hero/HeroControlComponents.h"
#include "home/HomeComponents.h"
#include "level/LevelComponents.h"
#include "liveops/LiveOpsComponents.h"
#include "net/NetComponents.h"
#include "perks/PerkComponents.h"
#include "progression/ItemStat.h"
#include "progression/ProgressionComponents.h"
#include "roster/RosterComponents.h"
#include "run/RunComponents.h"
#include "run_ui/HudWidgets.h"
#include "run_ui/RunUiComponents.h"
#include "tutorial/TutorialComponents.h"
#include "weapons/WeaponsComponents.h"

void RegisterGameComponents() {
    // Does more than register: it also connects currency changes to the notification that money
    // screens listen for.
    RegisterAppComponents();
    RegisterNetComponents();
    RegisterBootComponents();
    RegisterEquipmentWidgets();
    RegisterProgressionComponents();
    RegisterRunComponents();
    RegisterHeroControlComponents();
    RegisterHeroComponents();
    RegisterWeaponsComponents();
    RegisterRosterComponents();
    RegisterLevelComponents();
    RegisterEnemyComponents();
    RegisterEnemiesEComponents();
    RegisterBossComponents();
    RegisterRunUiComponents();
    RegisterHudWidgets();
    RegisterPerkComponents();
    RegisterInRunTutorialComponents();
    RegisterHomeComponents();
    RegisterLiveOpsComponents();
    RegisterEconomyComponents();
    RegisterArenaComponents();
}
