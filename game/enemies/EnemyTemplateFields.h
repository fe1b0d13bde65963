#pragma once
// The records enemy templates carry inline, read from a JSON object in the template file: the stat
// record (name code as text, the enumerations as numbers), the gun record and the bullet record.
// A member of the wrong type keeps its default and is noted in `problems` (the template reader logs it);
// only a record that is no object, or names no enemy, is refused. Cloning a live enemy deep-copies them,
// so two enemies never share one record.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "enemies/EnemyGunModel.h"
#include "enemies/ZombieBullet.h"
#include "enemies/ZombieModel.h"
#include "engine/core/ComponentRegistry.h"

namespace EnemyTemplateFields {
// Logs the members a record read from a template left at their defaults.
void LogProblems(const char* record, const std::string& problems);
bool ReadZombieModel(const nlohmann::json& j, ZombieModel& out, std::string& error, std::string& problems);
bool ReadGunModel(const nlohmann::json& j, EnemyGunModel& out, std::string& error, std::string& problems);
bool ReadBulletModel(const nlohmann::json& j, ZombieBulletModel& out, std::string& error, std::string& problems);
}  // namespace EnemyTemplateFields

namespace engine {

template <>
struct FieldCodec<std::shared_ptr<ZombieModel>> {
    static bool Check(const nlohmann::json& j, std::string& e) {
        ZombieModel probe;
        std::string ignored;
        return j.is_null() || EnemyTemplateFields::ReadZombieModel(j, probe, e, ignored);
    }
    static bool Read(const nlohmann::json& j, std::shared_ptr<ZombieModel>& out, FieldReadContext&, std::string& e) {
        if (j.is_null()) {
            out = nullptr;
            return true;
        }
        auto model = std::make_shared<ZombieModel>();
        std::string problems;
        if (!EnemyTemplateFields::ReadZombieModel(j, *model, e, problems)) return false;
        EnemyTemplateFields::LogProblems("stat record", problems);
        out = model;
        return true;
    }
    static void Copy(const std::shared_ptr<ZombieModel>& src, std::shared_ptr<ZombieModel>& dst, const CloneMap&) {
        dst = src ? std::make_shared<ZombieModel>(*src) : nullptr;
    }
};

template <>
struct FieldCodec<std::shared_ptr<EnemyGunModel>> {
    static bool Check(const nlohmann::json& j, std::string& e) {
        EnemyGunModel probe;
        std::string ignored;
        return j.is_null() || EnemyTemplateFields::ReadGunModel(j, probe, e, ignored);
    }
    static bool Read(const nlohmann::json& j, std::shared_ptr<EnemyGunModel>& out, FieldReadContext&,
                     std::string& e) {
        if (j.is_null()) {
            out = nullptr;
            return true;
        }
        auto gun = std::make_shared<EnemyGunModel>();
        std::string problems;
        if (!EnemyTemplateFields::ReadGunModel(j, *gun, e, problems)) return false;
        EnemyTemplateFields::LogProblems("gun record", problems);
        out = gun;
        return true;
    }
    static void Copy(const std::shared_ptr<EnemyGunModel>& src, std::shared_ptr<EnemyGunModel>& dst,
                     const CloneMap&) {
        dst = src ? src->Clone() : nullptr;
    }
};

template <>
struct FieldCodec<ZombieBulletModel> : FieldCodecBase<ZombieBulletModel> {
    static bool Check(const nlohmann::json& j, std::string& e) {
        ZombieBulletModel probe;
        std::string ignored;
        return EnemyTemplateFields::ReadBulletModel(j, probe, e, ignored);
    }
    static bool Read(const nlohmann::json& j, ZombieBulletModel& out, FieldReadContext&, std::string& e) {
        std::string problems;
        if (!EnemyTemplateFields::ReadBulletModel(j, out, e, problems)) return false;
        EnemyTemplateFields::LogProblems("bullet record", problems);
        return true;
    }
};

}  // namespace engine
