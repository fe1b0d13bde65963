/*
 * Declares the component that other code asks to play the sound of a game event. The clips are
 * public shared pointers that start out null, and a static table describes clip fields by name,
 * resource path and pointer to member, so a loop can fill or check them without naming them one by
 * one. Two const lookups choose a clip from game values, and the private helpers take a clip and a
 * volume. Callers reach the shared object through getInstance.
 */
#pragma once
// The game's named clips and one play operation per game sound. Clips come from the template
// "Prefabs/Manager/SoundConfig"; a missing one is looked up again (bundle, then built-in resources) by
// CheckReloadSounds. A missing clip plays nothing.
#include <array>
#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class AudioSource;

class SoundConfig : public engine::Component {
public:
    // A row holds no clip of its own. Its two strings are bare pointers, so they must live as long
    // as the table does, as string literals do.
    struct ClipEntry {
        const char* field;
        const char* path;  // built-in resource path; the bundle asset is its last part
        // A pointer to member is applied to an instance, as in config.*entry.member, to read or
        // assign that one field. Renaming or retyping a field therefore also touches its row.
        std::shared_ptr<engine::AudioClip> SoundConfig::*member;
    };
    // The size is part of the type and equals the number of sfx_ fields below, 65. A new clip
    // needs its field, its row and a larger count here. With too few rows the remaining ones would
    // hold null pointers, and with too many the array would not compile.
    static const std::array<ClipEntry, 65>& ClipTable();

    // SoundManager recognises a running loop by comparing clip pointers, not names. A loop has to
    // be stopped with the same clip object that started it, so giving a field a newly loaded
    // object while its old clip loops breaks that match.
    std::shared_ptr<engine::AudioClip> sfx_bgm_ingame;
    std::shared_ptr<engine::AudioClip> sfx_bgm_home;
    std::shared_ptr<engine::AudioClip> sfx_mission_complete;
    std::shared_ptr<engine::AudioClip> sfx_star_fx;
    std::shared_ptr<engine::AudioClip> sfx_mission_fail;
    std::shared_ptr<engine::AudioClip> sfx_level_up_account;
    std::shared_ptr<engine::AudioClip> sfx_power_up;
    std::shared_ptr<engine::AudioClip> sfx_claim_reward;
    std::shared_ptr<engine::AudioClip> sfx_unlock_new_hero;
    std::shared_ptr<engine::AudioClip> sfx_open_chest;
    std::shared_ptr<engine::AudioClip> sfx_click;
    std::shared_ptr<engine::AudioClip> sfx_build_done;
    std::shared_ptr<engine::AudioClip> sfx_btn_buy;
    std::shared_ptr<engine::AudioClip> sfx_spin_slot;
    std::shared_ptr<engine::AudioClip> sfx_check_point;
    std::shared_ptr<engine::AudioClip> sfx_warning_boss;
    std::shared_ptr<engine::AudioClip> sfx_reload;
    std::shared_ptr<engine::AudioClip> sfx_hit_hero;
    std::shared_ptr<engine::AudioClip> sfx_hit_hero_female;
    std::shared_ptr<engine::AudioClip> sfx_coin_collect;
    std::shared_ptr<engine::AudioClip> sfx_hero_land;
    std::shared_ptr<engine::AudioClip> sfx_hero_jump;
    std::shared_ptr<engine::AudioClip> sfx_skill_mega_bullet;
    std::shared_ptr<engine::AudioClip> sfx_skill_blink;
    std::shared_ptr<engine::AudioClip> sfx_skill_slash;
    std::shared_ptr<engine::AudioClip> sfx_skill_dash;
    std::shared_ptr<engine::AudioClip> sfx_skill_kirin;
    std::shared_ptr<engine::AudioClip> sfx_skill_melt_start;
    std::shared_ptr<engine::AudioClip> sfx_skill_melt_end;
    std::shared_ptr<engine::AudioClip> sfx_skill_rocket_fly;
    std::shared_ptr<engine::AudioClip> sfx_skill_rocket_expl;
    std::shared_ptr<engine::AudioClip> sfx_skill_shield_end;
    std::shared_ptr<engine::AudioClip> sfx_skill_shield_start;
    std::shared_ptr<engine::AudioClip> sfx_skill_SmashingSolo;
    std::shared_ptr<engine::AudioClip> sfx_skill_EnterSandman;
    std::shared_ptr<engine::AudioClip> sfx_auto_big_1;
    std::shared_ptr<engine::AudioClip> sfx_auto_big_2;
    std::shared_ptr<engine::AudioClip> sfx_auto_small_1;
    std::shared_ptr<engine::AudioClip> sfx_auto_small_2;
    std::shared_ptr<engine::AudioClip> sfx_wp_hitman_1;
    std::shared_ptr<engine::AudioClip> sfx_wp_hitman_2;
    std::shared_ptr<engine::AudioClip> sfx_wp_sniper;
    std::shared_ptr<engine::AudioClip> sfx_evilmech_machine_gun;
    std::shared_ptr<engine::AudioClip> sfx_electric;
    std::shared_ptr<engine::AudioClip> sfx_bullet_hit_ground;
    std::shared_ptr<engine::AudioClip> sfx_exp;
    std::shared_ptr<engine::AudioClip> sfx_flame_start;
    std::shared_ptr<engine::AudioClip> sfx_flame_loop;
    std::shared_ptr<engine::AudioClip> sfx_flame_end;
    std::shared_ptr<engine::AudioClip> sfx_open_gate;
    std::shared_ptr<engine::AudioClip> sfx_wood_break;
    std::shared_ptr<engine::AudioClip> sfx_enemy_ticky_attack;
    std::shared_ptr<engine::AudioClip> sfx_enemy_fire_default;
    std::shared_ptr<engine::AudioClip> sfx_enemy_fire_rifle;
    std::shared_ptr<engine::AudioClip> sfx_enemy_fire_sniper;
    std::shared_ptr<engine::AudioClip> sfx_enemy_fire_rocket;
    std::shared_ptr<engine::AudioClip> sfx_enemy_hit;
    std::shared_ptr<engine::AudioClip> sfx_enemy_melee_attack_1;
    std::shared_ptr<engine::AudioClip> sfx_enemy_melee_attack_2;
    std::shared_ptr<engine::AudioClip> sfx_enemy_shot_small;
    std::shared_ptr<engine::AudioClip> sfx_enemy_die_normal;
    std::shared_ptr<engine::AudioClip> sfx_enemy_die_liquid;
    std::shared_ptr<engine::AudioClip> sfx_enemy_die_boom;
    std::shared_ptr<engine::AudioClip> sfx_smash_storm_1;
    std::shared_ptr<engine::AudioClip> sfx_smash_storm_2;

    // Sits outside the 65 sfx_ fields. While set, it shares ownership, so its clip stays alive
    // even if the field that held it is reassigned.
    std::shared_ptr<engine::AudioClip> currentMusic;

    // SoundButton tests the result for null before playing a click; new callers should do the
    // same.
    static SoundConfig* getInstance();

    void CheckReloadSounds();

    void PlayMusicHome();
    void PlayMusicInGame();
    void StopAllMusic();

    void PlaySoundClick();
    void PlaySoundMissionComplete();
    void PlaySoundMissionFail();
    void PlaySoundStarFX();
    void PlaySoundOpenChest();
    void PlaySoundBossIntroAppear();
    void PlaySoundCheckPointSurvival();
    void PlaySoundClaimReward();
    void PlaySoundLevelUpAccount();
    void PlaySoundPowerUp();
    void BuildDone();
    void PlaySoundBuy();
    void PlaySoundSpinSlot();
    void PlaySoundUnlockNewHero();
    void PlaySoundReloadBullet();
    void PlaySoundHeroJump();
    void PlaySoundHeroLand();
    void PlaySoundOpenGate();
    void PlaySoundCoinCollect();
    void PlaySoundElectric();
    void PlaySoundWoodBreak();
    void PlaySoundHitHero(bool isFemale);
    void PlaySoundRocketFly();
    void PlaySoundRocketBoom();
    void PlaySoundSkillDash();
    void PlaySoundSkillTrickKnife();
    void PlaySoundSkillMeltStart();
    void PlaySoundSkillMeltEnd();
    void PlaySoundSkillMegaBullet();
    void PlaySoundSkillBlink();
    void PlaySoundSkillShieldStart();
    void PlaySoundSkillShieldEnd();
    void PlaySoundSkillSmashingSolo();
    void PlaySoundSkillEnterSandman();
    void PlaySoundSkillSlash();
    void PlaySoundSkillKirinFist();
    void PlaySoundEnemyBoom();
    void PlaySoundEnemyBoomWarning();
    // A boss always booms; other enemies by name code: 7..13 normal, 14..16 liquid, any other boom.
    void PlaySoundEnemyDie(bool isBoss, int enemyNameCode);
    void PlaySoundEnemyAttack(int attackType);  // melee (0) only
    void PlaySoundEnemyMeleeAttack(int type);
    void PlaySoundEnemyFire(int gunType);
    void PlaySoundEnemyHitted();
    void PlaySoundEnemyShot(int type);
    void PlaySoundEvilMechMachineGun();
    void PlaySoundBossFootStep();
    void PlaySoundWeapon(const std::string& weaponNameCode, int heroClass, int pose);

    // Hero classes: Tanker 0, Hitman 1, Sniper 2, Assault 3; "Weapon_0.4.2" is always the sniper shot.
    std::shared_ptr<engine::AudioClip> GetSoundWeapon(const std::string& weaponNameCode, int heroClass,
                                                      int pose) const;
    // Returns a reference to a stored pointer, unlike GetSoundWeapon, which returns its own copy.
    // Copy the shared pointer to keep the clip past a reload or the life of this component.
    const std::shared_ptr<engine::AudioClip>& GetSoundEnemyDie(bool isBoss, int enemyNameCode) const;

    void Awake() override;
    void OnDestroy() override;

private:
    // The returned pointer owns nothing. A source from SoundManager::PlaySound may be null, and a
    // one-shot's object goes back to the pool after the clip's length, so it should not be kept
    // for later use.
    AudioSource* Play(const std::shared_ptr<engine::AudioClip>& clip, float volume = 1.0f);
    // Volume has no default here, unlike in Play, so a caller must choose the level for its track.
    void PlayMusic(const std::shared_ptr<engine::AudioClip>& track, float volume);
    static inline engine::Handle<SoundConfig> instance;
};
