#pragma once
// The talent questions other scenes ask: the home scene's badge and the play scene's start perk.

class UpgradeUtils {
public:
    static constexpr const char* START_PERK = "StartPerk";

    static bool CanUpgrade();
    // On when a purchase is possible, and also when only gold is short (the level suffices).
    static bool ShouldShowNotiUpgrade();
    // The player owns the talent "StartPerk".
    static bool HasStartPerk();
};
