/*
 * Gives the mask and the renderer the same sprite, found by the gun's name code.
 */
#include "weapons/WeaponHighlight.h"

#include "content/GameUtils.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "weapons/WeaponModel.h"

void WeaponHighlight::SetWeapon(const std::shared_ptr<WeaponModel>& weapon) {
    m_WeaponModel = weapon;
    LoadWeaponSprite();
}

void WeaponHighlight::LoadWeaponSprite() {
    // Without a gun the sprites already set stay; passing null doesn't clear them.
    if (!m_WeaponModel) return;
    auto sprite = GameUtils::LoadWeaponSprite(m_WeaponModel->m_NameCode, false);
    if (m_SpriteMask) m_SpriteMask->SetSprite(sprite);
    if (m_WeaponSprite) m_WeaponSprite->SetSprite(sprite);
}
