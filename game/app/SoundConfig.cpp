/*
 * Holds the game's audio clips in one shared component and chooses which clip, at which volume,
 * answers each game event. Sound effects go from a PlaySound method through Play to SoundManager;
 * music goes through PlayMusic, which keeps one current track and stops the old one before
 * starting the next. Clips can be filled from ClipTable by CheckReloadSounds, which getInstance
 * does itself when it has to build the component without a template. The Get methods only select a
 * clip, and the matching Play methods pass their answer on.
 */
#include "app/SoundConfig.h"

#include <random>

#include "app/Singleton.h"
#include "app/SoundManager.h"
#include "content/GameUtils.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Resources.h"

// Ties each clip member to its resource path, so that loading can loop over the members. The size
// 65 is the exact number of entries: a new clip needs its row and a larger size here and in the
// declaration. Too many rows do not compile, while too few leave blank entries at the end that
// CheckReloadSounds would still walk through. Two members may share a path, as
// sfx_level_up_account and sfx_unlock_new_hero do.
const std::array<SoundConfig::ClipEntry, 65>& SoundConfig::ClipTable() {
    static const std::array<ClipEntry, 65> table = {
        {{"sfx_bgm_ingame", "Audio/music/ingame", &SoundConfig::sfx_bgm_ingame},
         {"sfx_bgm_home", "Audio/music/home", &SoundConfig::sfx_bgm_home},
         {"sfx_mission_complete", "Audio/UI/result_win", &SoundConfig::sfx_mission_complete},
         {"sfx_star_fx", "Audio/UI/result_star", &SoundConfig::sfx_star_fx},
         {"sfx_mission_fail", "Audio/UI/result_lose", &SoundConfig::sfx_mission_fail},
         {"sfx_level_up_account", "Audio/UI/unlock_hero", &SoundConfig::sfx_level_up_account},
         {"sfx_power_up", "Audio/UI/UI_power_up", &SoundConfig::sfx_power_up},
         {"sfx_claim_reward", "Audio/UI/quest_claim", &SoundConfig::sfx_claim_reward},
         {"sfx_unlock_new_hero", "Audio/UI/unlock_hero", &SoundConfig::sfx_unlock_new_hero},
         {"sfx_open_chest", "Audio/UI/open_chest", &SoundConfig::sfx_open_chest},
         {"sfx_click", "Audio/UI/click", &SoundConfig::sfx_click},
         {"sfx_build_done", "Audio/UI/build_done", &SoundConfig::sfx_build_done},
         {"sfx_btn_buy", "Audio/UI/btn_buy", &SoundConfig::sfx_btn_buy},
         {"sfx_spin_slot", "Audio/UI/spin_slot", &SoundConfig::sfx_spin_slot},
         {"sfx_check_point", "Audio/UI/check_point", &SoundConfig::sfx_check_point},
         {"sfx_warning_boss", "Audio/UI/ui_boss_appear", &SoundConfig::sfx_warning_boss},
         {"sfx_reload", "Audio/Character/Hero/reload", &SoundConfig::sfx_reload},
         {"sfx_hit_hero", "Audio/Character/Hero/hit_hero", &SoundConfig::sfx_hit_hero},
         {"sfx_hit_hero_female", "Audio/Character/Hero/hit_hero_female", &SoundConfig::sfx_hit_hero_female},
         {"sfx_coin_collect", "Audio/Character/Hero/coin_collect", &SoundConfig::sfx_coin_collect},
         {"sfx_hero_land", "Audio/Character/Hero/hero_land", &SoundConfig::sfx_hero_land},
         {"sfx_hero_jump", "Audio/Character/Hero/hero_jump", &SoundConfig::sfx_hero_jump},
         {"sfx_skill_mega_bullet", "Audio/Character/Hero/skill/mega_bullet",
          &SoundConfig::sfx_skill_mega_bullet},
         {"sfx_skill_blink", "Audio/Character/Hero/skill/blink", &SoundConfig::sfx_skill_blink},
         {"sfx_skill_slash", "Audio/Character/Hero/skill/slash", &SoundConfig::sfx_skill_slash},
         {"sfx_skill_dash", "Audio/Character/Hero/skill/dash", &SoundConfig::sfx_skill_dash},
         {"sfx_skill_kirin", "Audio/Character/Hero/skill/kirin", &SoundConfig::sfx_skill_kirin},
         {"sfx_skill_melt_start", "Audio/Character/Hero/skill/melt_start",
          &SoundConfig::sfx_skill_melt_start},
         {"sfx_skill_melt_end", "Audio/Character/Hero/skill/melt_end", &SoundConfig::sfx_skill_melt_end},
         {"sfx_skill_rocket_fly", "Audio/Character/Hero/skill/rocket_fly",
          &SoundConfig::sfx_skill_rocket_fly},
         {"sfx_skill_rocket_expl", "Audio/Character/Hero/skill/rocket_expl",
          &SoundConfig::sfx_skill_rocket_expl},
         {"sfx_skill_shield_end", "Audio/Character/Hero/skill/shield_end",
          &SoundConfig::sfx_skill_shield_end},
         {"sfx_skill_shield_start", "Audio/Character/Hero/skill/shield_start",
          &SoundConfig::sfx_skill_shield_start},
         {"sfx_skill_SmashingSolo", "Audio/Character/Hero/skill/skill_SmashingSolo",
          &SoundConfig::sfx_skill_SmashingSolo},
         {"sfx_skill_EnterSandman", "Audio/Character/Hero/skill/skill_EnterSandman",
          &SoundConfig::sfx_skill_EnterSandman},
         {"sfx_auto_big_1", "Audio/weapon/gun/gun_auto_big1", &SoundConfig::sfx_auto_big_1},
         {"sfx_auto_big_2", "Audio/weapon/gun/gun_auto_big2", &SoundConfig::sfx_auto_big_2},
         {"sfx_auto_small_1", "Audio/weapon/gun/gun_auto_small1", &SoundConfig::sfx_auto_small_1},
         {"sfx_auto_small_2", "Audio/weapon/gun/gun_auto_small2", &SoundConfig::sfx_auto_small_2},
         {"sfx_wp_hitman_1", "Audio/weapon/gun/hitman_1", &SoundConfig::sfx_wp_hitman_1},
         {"sfx_wp_hitman_2", "Audio/weapon/gun/hitman_2", &SoundConfig::sfx_wp_hitman_2},
         {"sfx_wp_sniper", "Audio/weapon/gun/sniper", &SoundConfig::sfx_wp_sniper},
         {"sfx_evilmech_machine_gun", "Audio/weapon/gun/tanker", &SoundConfig::sfx_evilmech_machine_gun},
         {"sfx_electric", "Audio/weapon/electric", &SoundConfig::sfx_electric},
         {"sfx_bullet_hit_ground", "Audio/weapon/effect_bullet_hit_ground",
          &SoundConfig::sfx_bullet_hit_ground},
         {"sfx_exp", "Audio/weapon/effect_explode", &SoundConfig::sfx_exp},
         {"sfx_flame_start", "Audio/weapon/flamethrower_start", &SoundConfig::sfx_flame_start},
         {"sfx_flame_loop", "Audio/weapon/flamethrower_loop", &SoundConfig::sfx_flame_loop},
         {"sfx_flame_end", "Audio/weapon/flamethrower_end", &SoundConfig::sfx_flame_end},
         {"sfx_open_gate", "Audio/ingame/open_gate", &SoundConfig::sfx_open_gate},
         {"sfx_wood_break", "Audio/Character/enemy/wood_keg_break", &SoundConfig::sfx_wood_break},
         {"sfx_enemy_ticky_attack", "Audio/Character/enemy/ticky", &SoundConfig::sfx_enemy_ticky_attack},
         {"sfx_enemy_fire_default", "Audio/Character/enemy/enemy_fire_default",
          &SoundConfig::sfx_enemy_fire_default},
         {"sfx_enemy_fire_rifle", "Audio/Character/enemy/enemy_fire_rifle",
          &SoundConfig::sfx_enemy_fire_rifle},
         {"sfx_enemy_fire_sniper", "Audio/Character/enemy/enemy_fire_sniper",
          &SoundConfig::sfx_enemy_fire_sniper},
         {"sfx_enemy_fire_rocket", "Audio/Character/enemy/enemy_fire_rocket",
          &SoundConfig::sfx_enemy_fire_rocket},
         {"sfx_enemy_hit", "Audio/Character/enemy/enemy_hit", &SoundConfig::sfx_enemy_hit},
         {"sfx_enemy_melee_attack_1", "Audio/Character/enemy/zombie_melee_attack_1",
          &SoundConfig::sfx_enemy_melee_attack_1},
         {"sfx_enemy_melee_attack_2", "Audio/Character/enemy/zombie_melee_attack_2",
          &SoundConfig::sfx_enemy_melee_attack_2},
         {"sfx_enemy_shot_small", "Audio/Character/enemy/zombie_small_shot",
          &SoundConfig::sfx_enemy_shot_small},
         {"sfx_enemy_die_normal", "Audio/Character/enemy/zombie_die_normal",
          &SoundConfig::sfx_enemy_die_normal},
         {"sfx_enemy_die_liquid", "Audio/Character/enemy/zombie_die_liquid",
          &SoundConfig::sfx_enemy_die_liquid},
         {"sfx_enemy_die_boom", "Audio/Character/enemy/zombie_die_boom", &SoundConfig::sfx_enemy_die_boom},
         {"sfx_smash_storm_1", "Audio/Character/enemy/smash_storm_1", &SoundConfig::sfx_smash_storm_1},
         {"sfx_smash_storm_2", "Audio/Character/enemy/smash_storm_2", &SoundConfig::sfx_smash_storm_2}}};
    return table;
}

// Looks for a registered or existing component first, inactive ones included, and builds one only
// when there is none. A template that cannot be loaded or instantiated leads to a bare object
// whose clips are loaded by path at once; on the template route no clip is loaded here, so the
// object keeps what the template gave it.
SoundConfig* SoundConfig::getInstance() {
    if (SoundConfig* existing = singleton_detail::Adopt<SoundConfig>(instance, true)) return existing;
    auto source = engine::Resources::Load<engine::ObjectTemplate>("Prefabs/Manager/SoundConfig");
    engine::GameObject* object = source ? engine::Instantiate(source) : nullptr;
    if (!object) {
        engine::LogError("SoundConfig: template Prefabs/Manager/SoundConfig missing; loading clips by path");
        object = engine::GameObject::Create("SoundConfig");
        object->AddComponent<SoundConfig>()->CheckReloadSounds();
    }
    // Awake may have registered the component already; this covers the case where it has not.
    if (!instance) instance = object->GetComponent<SoundConfig>();
    return instance.Get();
}

// The first component registers and survives scene loads; a later copy has its own object
// destroyed.
void SoundConfig::Awake() {
    singleton_detail::Register<SoundConfig>(instance, this);
}

void SoundConfig::OnDestroy() {
    // Only the registered component clears the handle, so the end of a surplus copy leaves the
    // real instance reachable.
    if (instance.Get() == this) instance.Reset();
}

// Fills only the empty clip members, so it can be called repeatedly: clips already set are kept,
// and one that failed to load is tried again on the next call.
void SoundConfig::CheckReloadSounds() {
    for (const ClipEntry& entry : ClipTable()) {
        std::shared_ptr<engine::AudioClip>& clip = this->*(entry.member);
        if (clip) continue;
        const std::string path = entry.path;
        // The loader gets both the bare name and the full path: "Audio/UI/click" has its last
        // slash at index 8, so the name is "click". Without a slash rfind gives npos, npos + 1
        // wraps to 0, and the whole path is the name.
        clip = GameUtils::LoadAudio(path.substr(path.rfind('/') + 1), path);
    }
}

// Plays a clip once, without looping, and returns the source SoundManager answers with. The
// PlaySound methods below drop that source, so their callers have nothing to stop or adjust the
// sound with.
AudioSource* SoundConfig::Play(const std::shared_ptr<engine::AudioClip>& clip, float volume) {
    return SoundManager::getInstance()->PlaySound(clip, false, volume);
}

void SoundConfig::PlayMusic(const std::shared_ptr<engine::AudioClip>& track, float volume) {
    // Asking for the track already set leaves it running instead of restarting it, and a different
    // volume is ignored too. A null track never matches, so it goes on to stop the current music.
    if (track && currentMusic == track) return;
    StopAllMusic();
    // Has to follow StopAllMusic, which resets currentMusic; set earlier, the track would be
    // forgotten and the next request for it would restart the music.
    currentMusic = track;
    SoundManager::getInstance()->PlaySound(track, true, volume);
}

void SoundConfig::PlayMusicHome() {
    PlayMusic(sfx_bgm_home, 0.7f);
}

void SoundConfig::PlayMusicInGame() {
    PlayMusic(sfx_bgm_ingame, 0.5f);
}

// Mutes the loop sound, then stops the home and in-game tracks by clip; those two are the only
// ones stopped by name. Resetting currentMusic lets the same track be started again afterwards,
// since PlayMusic would otherwise return early.
void SoundConfig::StopAllMusic() {
    SoundManager* manager = SoundManager::getInstance();
    manager->MuteLoopSound();
    currentMusic.reset();
    manager->StopSoundLoop(sfx_bgm_home);
    manager->StopSoundLoop(sfx_bgm_ingame);
}

void SoundConfig::PlaySoundClick() {
    Play(sfx_click);
}
void SoundConfig::PlaySoundMissionComplete() {
    Play(sfx_mission_complete);
}
void SoundConfig::PlaySoundMissionFail() {
    Play(sfx_mission_fail);
}
void SoundConfig::PlaySoundStarFX() {
    Play(sfx_star_fx);
}
void SoundConfig::PlaySoundOpenChest() {
    Play(sfx_open_chest);
}
void SoundConfig::PlaySoundBossIntroAppear() {
    Play(sfx_open_chest);
}
void SoundConfig::PlaySoundCheckPointSurvival() {
    Play(sfx_check_point);
}
void SoundConfig::PlaySoundClaimReward() {
    Play(sfx_claim_reward);
}
void SoundConfig::PlaySoundLevelUpAccount() {
    Play(sfx_level_up_account);
}
void SoundConfig::PlaySoundPowerUp() {
    Play(sfx_power_up);
}
void SoundConfig::BuildDone() {
    Play(sfx_build_done);
}
void SoundConfig::PlaySoundBuy() {
    Play(sfx_btn_buy);
}
void SoundConfig::PlaySoundSpinSlot() {
    Play(sfx_spin_slot);
}
void SoundConfig::PlaySoundUnlockNewHero() {
    Play(sfx_unlock_new_hero);
}
void SoundConfig::PlaySoundReloadBullet() {
    Play(sfx_reload);
}
void SoundConfig::PlaySoundHeroJump() {
    Play(sfx_hero_jump);
}
void SoundConfig::PlaySoundHeroLand() {
    Play(sfx_hero_land);
}
void SoundConfig::PlaySoundOpenGate() {
    Play(sfx_open_gate);
}
void SoundConfig::PlaySoundCoinCollect() {
    Play(sfx_coin_collect);
}
void SoundConfig::PlaySoundElectric() {
    Play(sfx_electric);
}
void SoundConfig::PlaySoundWoodBreak() {
    Play(sfx_wood_break);
}
// Both hit clips play at 0.5 rather than at Play's default volume.
void SoundConfig::PlaySoundHitHero(bool isFemale) {
    Play(isFemale ? sfx_hit_hero_female : sfx_hit_hero, 0.5f);
}
void SoundConfig::PlaySoundRocketFly() {
    Play(sfx_skill_rocket_fly);
}
void SoundConfig::PlaySoundRocketBoom() {
    Play(sfx_skill_rocket_expl);
}
void SoundConfig::PlaySoundSkillDash() {
    Play(sfx_skill_dash);
}
// Shares the dash clip, so replacing sfx_skill_dash changes both skills.
void SoundConfig::PlaySoundSkillTrickKnife() {
    Play(sfx_skill_dash);
}
// Start and end are separate one-shot sounds, and nothing here links them: the caller has to ask
// for the end sound itself. The shield pair works the same way.
void SoundConfig::PlaySoundSkillMeltStart() {
    Play(sfx_skill_melt_start);
}
void SoundConfig::PlaySoundSkillMeltEnd() {
    Play(sfx_skill_melt_end);
}
void SoundConfig::PlaySoundSkillMegaBullet() {
    Play(sfx_skill_mega_bullet);
}
void SoundConfig::PlaySoundSkillBlink() {
    Play(sfx_skill_blink);
}
void SoundConfig::PlaySoundSkillShieldStart() {
    Play(sfx_skill_shield_start);
}
void SoundConfig::PlaySoundSkillShieldEnd() {
    Play(sfx_skill_shield_end);
}
void SoundConfig::PlaySoundSkillSmashingSolo() {
    Play(sfx_skill_SmashingSolo);
}
void SoundConfig::PlaySoundSkillEnterSandman() {
    Play(sfx_skill_EnterSandman);
}
void SoundConfig::PlaySoundSkillSlash() {
    Play(sfx_skill_slash);
}
void SoundConfig::PlaySoundSkillKirinFist() {
    Play(sfx_skill_kirin);
}
// Uses the same clip that GetSoundEnemyDie gives for bosses.
void SoundConfig::PlaySoundEnemyBoom() {
    Play(sfx_enemy_die_boom);
}
void SoundConfig::PlaySoundEnemyBoomWarning() {
    Play(sfx_enemy_ticky_attack);
}

// The boss flag wins over the code: code 10 gives the normal clip, but the boom clip for a boss.
// Codes 7 to 13 are normal and 14 to 16 liquid, both ends included; any other code, negative ones
// too, gets the boom clip. The result refers to a member, so it must not be used after this
// component is gone.
const std::shared_ptr<engine::AudioClip>& SoundConfig::GetSoundEnemyDie(bool isBoss,
                                                                        int enemyNameCode) const {
    if (isBoss) return sfx_enemy_die_boom;
    if (enemyNameCode >= 7 && enemyNameCode <= 13) return sfx_enemy_die_normal;
    if (enemyNameCode >= 14 && enemyNameCode <= 16) return sfx_enemy_die_liquid;
    return sfx_enemy_die_boom;
}

void SoundConfig::PlaySoundEnemyDie(bool isBoss, int enemyNameCode) {
    Play(GetSoundEnemyDie(isBoss, enemyNameCode));
}

// Only type 0 makes a sound; other types are silent.
void SoundConfig::PlaySoundEnemyAttack(int attackType) {
    if (attackType == 0) Play(sfx_enemy_melee_attack_1);
}

// Numbered differently from PlaySoundEnemyAttack: the first melee clip is type 1 here and type 0
// there. Every value other than 1, including 0, plays the second clip.
void SoundConfig::PlaySoundEnemyMeleeAttack(int type) {
    Play(type == 1 ? sfx_enemy_melee_attack_1 : sfx_enemy_melee_attack_2);
}

void SoundConfig::PlaySoundEnemyFire(int gunType) {
    // The position is the gun type, so the order matters: 0 default, 1 rifle, 2 sniper, 3 rocket.
    // Pointers avoid copying four shared_ptrs on each shot.
    const std::shared_ptr<engine::AudioClip>* clips[] = {&sfx_enemy_fire_default, &sfx_enemy_fire_rifle,
                                                         &sfx_enemy_fire_sniper, &sfx_enemy_fire_rocket};
    // The bound 4 must match the array's length; a type outside 0 to 3 plays nothing.
    if (gunType >= 0 && gunType < 4) Play(*clips[gunType], 0.25f);
}

void SoundConfig::PlaySoundEnemyHitted() {
    Play(sfx_enemy_hit, 0.25f);
}

// Type 1 is the only one with a sound; others are ignored.
void SoundConfig::PlaySoundEnemyShot(int type) {
    if (type == 1) Play(sfx_enemy_shot_small);
}

void SoundConfig::PlaySoundEvilMechMachineGun() {
    Play(sfx_evilmech_machine_gun);
}

void SoundConfig::PlaySoundBossFootStep() {
    // Both ends are included, so the draw is one of nine numbers. Five are odd and four even,
    // which makes the first clip slightly more frequent, about 56% to 44%. The steps are drawn
    // independently, so the same clip can repeat.
    const int draw = std::uniform_int_distribution<int>(1, 9)(GameUtils::Random());
    Play(draw % 2 == 1 ? sfx_smash_storm_1 : sfx_smash_storm_2);
}

std::shared_ptr<engine::AudioClip> SoundConfig::GetSoundWeapon(const std::string& weaponNameCode,
                                                               int heroClass, int pose) const {
    // Tested before the class, so this weapon has the sniper sound whatever hero class and pose
    // are passed.
    if (weaponNameCode == "Weapon_0.4.2") return sfx_wp_sniper;
    // Pose 1 takes the first clip of a pair and any other pose the second: class 3 with pose 2
    // gives sfx_auto_small_2. Class 2 has a single clip and ignores the pose. So does an unknown
    // class, which gets sfx_auto_small_1 even with pose 2.
    switch (heroClass) {
        case 0:
            return pose == 1 ? sfx_auto_big_1 : sfx_auto_big_2;
        case 1:
            return pose == 1 ? sfx_wp_hitman_1 : sfx_wp_hitman_2;
        case 2:
            return sfx_wp_sniper;
        case 3:
            return pose == 1 ? sfx_auto_small_1 : sfx_auto_small_2;
        default:
            return sfx_auto_small_1;
    }
}

void SoundConfig::PlaySoundWeapon(const std::string& weaponNameCode, int heroClass, int pose) {
    // The clip is returned by value, and the temporary shared_ptr keeps it alive until Play
    // returns.
    Play(GetSoundWeapon(weaponNameCode, heroClass, pose));
}
