#pragma once
// The hero models built from the hero rows, and the two caches of them: the owned heroes' models by
// player-hero uid (kept fresh by the repository's writes of those rows) and the configured heroes' models.
// Every build makes new objects; a null row answers null.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/DBHelper.h"
#include "hero/HeroModel.h"

namespace DBHelper {

// Points the repository's owned-hero hooks (DataEvents) at the owned-hero model cache. Done at start-up
// by this unit itself; tests that replaced the hooks call it again.
void InstallModelMappers();

std::shared_ptr<HeroModel> GetHeroFromConfig(const std::shared_ptr<DBHeroConfig>& row);
// Null also when the hero's config row is missing or its star tables are too short (logged).
std::shared_ptr<HeroModel> GetHeroFromPlayerHero(const std::shared_ptr<DBPlayerHero>& row);
HeroSkill GetHeroSkillFromDB(const DBHeroSkill& row);

// Models of the owned heroes by DBPlayerHero uid, refreshed by the repository's writes of those rows.
std::map<std::string, std::shared_ptr<HeroModel>>& HeroModelCache();
// Models of every configured hero, built on first use.
std::vector<std::shared_ptr<HeroModel>>& ConfigHeroModels();
// Fills the owned-hero model cache from the owned-hero rows.
void ReloadHeroCache();

// The owned heroes' cached models, then the configured heroes the player does not own.
std::vector<std::shared_ptr<HeroModel>> GetAllPlayersHeroModels();
// The chosen hero, else the first owned one (then saved as the choice); null without an owned hero.
std::shared_ptr<HeroModel> GetCurrentHero();
std::shared_ptr<HeroModel> GetHeroFromPlayerHeroId(const std::string& uid);
std::vector<std::shared_ptr<HeroModel>> GetListUnlockedHero();
// The owned heroes, then the configured heroes the player does not own.
std::vector<std::shared_ptr<HeroModel>> GetListHero();
std::shared_ptr<HeroModel> GetHeroByNameCode(const std::string& nameCode);

}  // namespace DBHelper
