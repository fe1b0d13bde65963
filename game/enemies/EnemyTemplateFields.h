#pragma once
// The records enemy templates carry inline, read from a JSON object in the template file: the stat
// record (name code as text, the enumerations as numbers), the gun record and the bullet record.
// Cloning a live enemy deep-copies them, so two enemies never share one record.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "enemies/EnemyGunModel.h"
#include "enemies/ZombieBullet.h"
#include "enemies/ZombieModel.h"
#include "engine/core/ComponentRegistry.h"

namespace EnemyTemplateFields {
bool ReadZombieModel(const nlohmann::json& j, ZombieModel& out, std::string& error);
bool ReadGunModel(const nlohmann::json& j, EnemyGunModel& out, std::string& error);
bool ReadBulletModel(const nlohmann::json& j, ZombieBulletModel& out, std::string& error);
}  // namespace EnemyTemplateFields

namespace engine {

template <>
struct FieldCodec<std::shared_ptr<ZombieModel>> {
    static bool Check(const nlohmann::json& j, std::string& e) {
        ZombieModel probe;
        return j.is_null() || EnemyTemplateFields::ReadZombieModel(j, probe, e);
    }
    static bool Read(const nlohmann::json& j, std::shared_ptr<ZombieModel>& out, FieldReadContext&, std::string& e) {
        if (j.is_null()) {
            out = nullptr;
            return true;
        }
        auto model = std::make_shared<ZombieModel>();
        if (!EnemyTemplateFields::ReadZombieModel(j, *model, e)) return false;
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
        return j.is_null() || EnemyTemplateFields::ReadGunModel(j, probe, e);
    }
    static bool Read(const nlohmann::json& j, std::shared_ptr<EnemyGunModel>& out, FieldReadContext&,
                     std::string& e) {
        if (j.is_null()) {
            out = nullptr;
            return true;
        }
        auto gun = std::make_shared<EnemyGunModel>();
        if (!EnemyTemplateFields::ReadGunModel(j, *gun, e)) return false;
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
        return EnemyTemplateFields::ReadBulletModel(j, probe, e);
    }
    static bool Read(const nlohmann::json& j, ZombieBulletModel& out, FieldReadContext&, std::string& e) {
        return EnemyTemplateFields::ReadBulletModel(j, out, e);
    }
};

}  // namespace engine
